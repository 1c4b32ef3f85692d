#!/bin/sh
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test through ctest on virtual X
# displays.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# Compile jobs and tests run at once: VELMORAK_JOBS when set, else one per
# processor.
jobs=${VELMORAK_JOBS:-$(nproc)}
case $jobs in
''|*[!0-9]*|0*) echo "VELMORAK_JOBS must be a whole number above 0, not '$jobs'" >&2; exit 2 ;;
esac
"$root/scripts/install-deps.sh"
build="$root/build/sanitize"
# The folders' libraries are shared here: linked statically, each of the
# few hundred sanitizer test programs carried its own copy of every layer
# under it, and the build took close to 40 GB of disk. Window tests run in
# this many lanes, each on a display of its own, and their English runs in
# as many more (lanes numbered after the Turkish ones).
tr_lanes=4
en_lanes=4
lanes=$((tr_lanes + en_lanes))
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORAK_SANITIZE=ON -DBUILD_SHARED_LIBS=ON \
    -DVELMORAK_WERROR=ON -DVELMORAK_EKRAN_SERITLERI="$tr_lanes" -DVELMORAK_INGILIZCE_SERITLERI="$en_lanes"
cmake --build "$build" --parallel "$jobs"
cd "$build"
# Files in the checkout that git does not track, the build folder aside:
# the tests may not add to them.
checkout_files() {
    git -C "$root" status --porcelain --ignored --untracked-files=all 2>/dev/null |
        grep -e '^??' -e '^!!' | grep -v '^.. build/' || true
}
before=$(checkout_files)
# The OpenCL compiler (LLVM, under pocl) gives the threads it runs on an
# alternate signal stack of its own; AddressSanitizer would then try to
# unmap that one as its own when the thread ends, and abort the program.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:use_sigaltstack=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# One virtual display per lane of window tests (cmake/velmorak.cmake); the
# server prints its display number on descriptor 3 once it takes clients.
ekranlar=$(mktemp -d)
sunucular=""
trap 'kill $sunucular 2>/dev/null || true; rm -rf "$ekranlar"' EXIT
serit=0
while [ "$serit" -lt "$lanes" ]; do
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$ekranlar/$serit" 2>"$ekranlar/$serit.log" &
    sunucular="$sunucular $!"
    serit=$((serit + 1))
done
serit=0
while [ "$serit" -lt "$lanes" ]; do
    bekle=0
    until [ -s "$ekranlar/$serit" ]; do
        bekle=$((bekle + 1))
        if [ "$bekle" -gt 300 ]; then
            echo "The virtual display of lane $serit did not start:"
            cat "$ekranlar/$serit.log"
            exit 1
        fi
        sleep 0.1
    done
    export "VELMORAK_EKRAN_$serit=:$(head -n1 "$ekranlar/$serit")"
    serit=$((serit + 1))
done
rc=0
xvfb-run -a -s "-screen 0 1600x1000x24" ctest -j"$jobs" --output-on-failure --timeout 600 || rc=$?
after=$(checkout_files)
if [ "$before" != "$after" ]; then
    echo "The tests wrote into the checkout:"
    printf '%s\n' "$after" | grep -vxF -e "$before" || true
    [ "$rc" -ne 0 ] || rc=1
fi
exit "$rc"
