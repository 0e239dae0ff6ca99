#!/usr/bin/env bash
# Runs every test: builds both targets, runs the native unit tests, runs them
# again under AddressSanitizer and UndefinedBehaviorSanitizer, and runs the
# Windows program's smoke tests under wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${SK_JOBS:-$(nproc)}
"$root/tools/install-deps.sh"
"$root/tools/build.sh"

echo "=== native unit tests"
ctest --test-dir "$root/build/native" --output-on-failure -j"$jobs"

echo "=== 68000 corpus counts (ALU operations, then the interpreter)"
"$root/build/native/tests/cpu/test_cpu" --gtest_filter='*Corpus*' | grep -E ' passed, | corpus' || true
"$root/build/native/tests/interp/test_interp" --gtest_filter='*Corpus*' | grep -E ' passed, | corpus' || true

echo "=== unit tests under ASan+UBSan"
# This build is there to find faults, not to run fast: -Og with line tables
# compiles the instrumented translations several times faster than -O2 -g.
cmake -S "$root" -B "$root/build/asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-Og -g1" \
  -DSK_SANITIZE=ON -DSK_BENCH=OFF
cmake --build "$root/build/asan" -j"$jobs"
UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build/asan" --output-on-failure -j"$jobs"

echo "=== Windows program under wine"
source "$root/tools/wine-env.sh"
# The prefix is made once, before cases run side by side in it.
sk_wine_prefix
# The cases without a window share wine's server and run side by side (the
# update case has a prefix of its own); the windowed ones one at a time.
ctest --test-dir "$root/build/win64" --output-on-failure -LE windowed -j"$jobs"
ctest --test-dir "$root/build/win64" --output-on-failure -L windowed
