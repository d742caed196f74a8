#!/usr/bin/env bash
# Builds a second tree with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite there (soak included); then a short valgrind
# memcheck run of velaridomo-still. Expects DISPLAY to be set (run-tests.sh
# starts Xvfb); any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-sanitized
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1 -g"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j"$(nproc)"

# Fast unwinding on malloc: the slow unwinder deadlocks when the JIT of
# Mesa's driver registers frames from inside an allocation.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The package test packs the sanitized binaries; it belongs to the plain tree.
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -E '^debian_package$'

bash tests/app/valgrind_still.sh build/velaridomo-still
