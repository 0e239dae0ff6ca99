#!/usr/bin/env bash
# A fuzzing campaign by hand: builds the libFuzzer targets of tests/fuzz with
# clang (build/fuzz, AddressSanitizer and UndefinedBehaviorSanitizer) and runs
# each target for a while, starting from its committed inputs.
#
#   tools/fuzz.sh [seconds per target, default 600] [target ...]
#
# Targets run one after another, or FUZZ_JOBS at a time (default 1), each on
# one core; SK_JOBS limits the build's jobs, as in tools/build.sh. New inputs
# go to build/fuzz/corpus/<target>; a crash, hang or leak leaves its input in
# build/fuzz/findings/<target>/. To keep one as a regression case, copy it
# into tests/fuzz/corpus/<target>/ under a name that says what it does: the
# replay test then runs it on every test run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(disc snapshot options serial module slot entry)
jobs=${FUZZ_JOBS:-1}

command -v clang++ >/dev/null || { echo "clang++ is not installed (tools/install-deps.sh installs it)"; exit 1; }
build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSK_FUZZ=ON -DSK_TESTS=OFF -DSK_BENCH=OFF >/dev/null
cmake --build "$build" -j"${SK_JOBS:-$(nproc)}" --target $(printf 'fuzz_%s ' "${targets[@]}")

run_target() {
  local t=$1
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  # -timeout: one input running longer than this is a hang. The program's
  # log lines go to /dev/null (-close_fd_mask=2).
  (cd "$build/findings/$t" &&
   UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
     -max_len=65536 -close_fd_mask=2 -print_final_stats=1 \
     "$build/corpus/$t" "$root/tests/fuzz/corpus/$t" >"$build/findings/$t/fuzz.log" 2>&1) || true
  local stats
  stats=$(grep -E "stat::number_of_executed_units|stat::new_units_added" "$build/findings/$t/fuzz.log" | tr -s ' ' | tr '\n' ' ')
  local found
  found=$(find "$build/findings/$t" -maxdepth 1 \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' -o -name 'oom-*' \) | wc -l)
  echo "$t: $stats findings: $found (log: $build/findings/$t/fuzz.log)"
}

running=0
for t in "${targets[@]}"; do
  run_target "$t" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n
    running=$((running - 1))
  fi
done
wait
