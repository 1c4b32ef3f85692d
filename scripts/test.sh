#!/bin/sh
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test through ctest under one
# virtual X display.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build/sanitize"
# The folders' libraries are shared here: linked statically, each of the
# few hundred sanitizer test programs carried its own copy of every layer
# under it, and the build took close to 40 GB of disk.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORAK_SANITIZE=ON -DBUILD_SHARED_LIBS=ON
cmake --build "$build" --parallel "$(nproc)"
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
rc=0
xvfb-run -a -s "-screen 0 1600x1000x24" ctest -j"$(nproc)" --output-on-failure --timeout 600 || rc=$?
after=$(checkout_files)
if [ "$before" != "$after" ]; then
    echo "The tests wrote into the checkout:"
    printf '%s\n' "$after" | grep -vxF -e "$before" || true
    [ "$rc" -ne 0 ] || rc=1
fi
exit "$rc"
