#!/bin/sh
# Runs one window test program on the X display of its lane.
#
# Window tests take the keyboard focus and grabs, so two of them must never
# share a display at once. scripts/test.sh starts one virtual display per
# lane and names it in VELMORAK_EKRAN_<lane>; ctest runs one program per lane
# at a time (a resource lock per lane), so the lanes run beside each other.
# Without a display of its own a lane takes turns on $DISPLAY with the others
# (a lock per display).
#
# The English run of a window test (ctest's "en:" entries) passes
# --velmorak-dil=en and the lane it runs in (--velmorak-serit=N) after the
# program's own arguments; they are taken out here.
lane=$1
shift
n=$#
i=0
while [ "$i" -lt "$n" ]; do
    a=$1
    shift
    i=$((i + 1))
    case $a in
        --velmorak-dil=*) VELMORAK_DIL=${a#*=}; export VELMORAK_DIL ;;
        --velmorak-serit=*) lane=${a#*=} ;;
        *) set -- "$@" "$a" ;;
    esac
done
# Listing the tests (ctest's discovery, when it starts) opens no window: it
# does not wait for the display's turn, which a long test may hold.
for a in "$@"; do
    case $a in
        --gtest_list_tests) exec "$@" ;;
    esac
done
eval "ekran=\${VELMORAK_EKRAN_$lane:-}"
if [ -n "$ekran" ]; then
    DISPLAY=$ekran exec "$@"
fi
if [ -z "${DISPLAY:-}" ]; then
    exec "$@"
fi
kilit="${TMPDIR:-/tmp}/velmorak-ekran-$(id -u)-$(printf '%s' "$DISPLAY" | tr -c 'A-Za-z0-9' '_').lock"
exec flock "$kilit" "$@"
