#!/usr/bin/env bash
# Builds a second tree with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite there (soak included); then a short valgrind
# memcheck run of velaridomo-still. Expects DISPLAY to be set (run-tests.sh
# starts Xvfb); any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-sanitized

# Mesa unloads its driver at exit, before the leak check, which would leave the
# driver's own allocations without a module to recognise them by; preloading
# the driver keeps it mapped (the sanitizer runtime must then come first).
driver=$(find /usr/lib -name swrast_dri.so -print -quit)
preload="$(gcc -print-file-name=libasan.so):$driver"

# Line tables are all the reports need (file and line of every frame), at four fifths of the
# compile time of full debug information.
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1 -g1"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DVELARIDOMO_TEST_PRELOAD="$preload" >/dev/null
cmake --build "$build" -j"$(nproc)"

# Mesa renders with llvmpipe, as in the plain run. Allocation stacks are taken by walking frame
# pointers (the sanitizer's default): the full unwinder deadlocks against LLVM's JIT registering
# its code, and the frame-pointer walk is exact through our own code, which is what a leak report
# must show (the driver's allocations are told apart by the caller of malloc, in the driver).
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The package test packs the sanitized binaries, the languages test configures a tree
# of its own, the web page's tests build and load the page and the ES 2 comparison and
# soak build and run an ES 2 tree of their own: no sanitizer watches any of them, and
# all belong to the plain run.
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" \
  -E '^(debian_package|languages|web_.*|es2_backend_matches_fixed_function|es2_soak)$'

bash tests/still/valgrind_still.sh build/velaridomo-still
