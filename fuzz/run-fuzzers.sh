#!/bin/sh
# Runs every fuzzer of a TESSALINE_FUZZ build at once for a bounded time, each on a scratch
# copy of its committed corpus (the committed corpus is never modified), and fails when any
# of them found a crash, a leak, a timeout or an out-of-memory input.
#   fuzz/run-fuzzers.sh <build dir> <seconds> <seed> <harness>...
# The seed fixes libFuzzer's choices: a run makes the same inputs in the same order, so what
# it finds comes back with the same seed, given the time to get there. 0 lets libFuzzer pick
# a new seed each run; the seed used is printed either way.
set -eu

build=$1
seconds=$2
seed=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
scratch="$build/fuzz-run"

rm -rf "$scratch"
mkdir -p "$scratch"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export LSAN_OPTIONS="suppressions=$here/../tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

for name in "$@"; do
  mkdir -p "$scratch/$name/corpus" "$scratch/$name/artifacts"
  cp -R "$here/corpus/$name/." "$scratch/$name/corpus/"
  "$build/bin/fuzz-$name" "$scratch/$name/corpus" \
    -seed="$seed" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$scratch/$name/artifacts/" >"$scratch/$name/log" 2>&1 &
  echo $! >"$scratch/$name/pid"
done

failed=0
for name in "$@"; do
  if wait "$(cat "$scratch/$name/pid")"; then status=ok; else status=FAILED; failed=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name/log" | tail -n 1)
  used=$(sed -n 's/^INFO: Seed: *//p' "$scratch/$name/log" | head -n 1)
  echo "fuzz-$name: $status, ${runs:-?} executions, seed ${used:-$seed}"
  if [ "$status" = FAILED ]; then
    tail -n 40 "$scratch/$name/log"
    ls "$scratch/$name/artifacts"
  fi
done
exit $failed
