#!/bin/sh
# Installs what is missing, builds the release program and starts it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORAK_TESTS=OFF -DVELMORAK_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)" --target velmorak
exec "$build/src/app/velmorak" "$@"
