#!/bin/sh
# Installs what is missing, builds the release program and starts it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# Compile jobs: VELMORAK_JOBS when set, else one per processor.
jobs=${VELMORAK_JOBS:-$(nproc)}
case $jobs in
''|*[!0-9]*|0*) echo "VELMORAK_JOBS must be a whole number above 0, not '$jobs'" >&2; exit 2 ;;
esac
"$root/scripts/install-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORAK_TESTS=OFF -DVELMORAK_BENCH=OFF
cmake --build "$build" --parallel "$jobs" --target velmorak
exec "$build/src/app/velmorak" "$@"
