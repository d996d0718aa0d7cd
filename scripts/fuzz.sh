#!/usr/bin/env bash
# Builds every fuzz target of fuzz/ and the native unit tests with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (in build/fuzz), runs each target from its seed corpus in
# fuzz/corpus/<target>/ for a bounded time, then runs the unit tests once under the same
# sanitizers. Any crash, hang, leak or undefined behaviour fails the script.
#   FUZZ_SECONDS  run time of each target (default 30)
#   FUZZ_TARGETS  the targets to run, by name without "fuzz_" (default: all)
# New inputs a run finds go to a scratch corpus, so the seeds in the tree stay as they are;
# a crashing input is kept as build/fuzz/findings/<target>/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
build=build/fuzz
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

CC=clang CXX=clang++ cmake --no-warn-unused-cli -S . -B "$build" -DSNAPKIN_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$sanitize -fsanitize=fuzzer-no-link" \
  -DCMAKE_CXX_FLAGS="$sanitize -fsanitize=fuzzer-no-link" >/dev/null
targets=${FUZZ_TARGETS:-$(cd fuzz && ls ./*.cpp | sed 's|^\./||; s|\.cpp$||')}
# Only what runs here: the benches are left to the ordinary build.
cmake --build "$build" -j"$(nproc)" --target unit_tests $(printf 'fuzz_%s ' $targets)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for t in $targets; do
  scratch="$build/scratch/$t"
  findings="$build/findings/$t"
  rm -rf "$scratch"
  mkdir -p "$scratch" "$findings"
  echo "fuzzing $t for $seconds s"
  # -timeout: one input that runs over 10 s is a hang; -rss_limit_mb bounds memory.
  if ! "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$findings/" -print_final_stats=1 "$scratch" "fuzz/corpus/$t" \
       >"$build/fuzz_$t.log" 2>&1; then
    tail -n 60 "$build/fuzz_$t.log"
    failed+=("$t")
  else
    grep -E '^(stat::number_of_executed_units|stat::new_units_added)' "$build/fuzz_$t.log" || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets that failed: ${failed[*]} (inputs in $build/findings/)"
  exit 1
fi

echo "unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
"$build/unit_tests" --gtest_brief=1
