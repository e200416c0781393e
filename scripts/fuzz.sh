#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang into build-fuzz/ and runs each for a fixed time,
# starting from its checked-in seeds (fuzz/corpus/NAME, only read) and a scratch copy of what it finds,
# with fuzz/NAME.dict as its dictionary where there is one.
# A finding (crash, broken property, sanitizer report, hang past -timeout, memory past -rss_limit_mb)
# fails the run; the reproducer's path is printed with the command that replays it. The summary line
# of each harness gives its executions and libFuzzer's coverage (cov) and features (ft).
#
#   scripts/fuzz.sh [--seconds N] [--only NAME]... [--help]
#     --seconds N   time per harness, 30 unless given
#     --only NAME   run only this harness (wire_text, page_state, ...); may be repeated
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=30
only=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --only) only+=("$2"); shift 2 ;;
    --help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "fuzz: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done

./scripts/setup.sh
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DBROV_FUZZ=ON >/dev/null
cmake --build "$build" -j3 --target fuzzers

if [ ${#only[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do only+=("$(basename "$source" _fuzz.cpp)"); done
fi
findings=$build/findings
logs=$build/fuzz-logs
mkdir -p "$findings" "$logs"
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=()
for name in "${only[@]}"; do
  harness=$build/fuzz/${name}_fuzz
  [ -x "$harness" ] || { echo "fuzz: no harness $name" >&2; exit 2; }
  scratch=$(mktemp -d "/tmp/fuzz-$name-XXXXXX")
  log=$logs/$name.log
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$findings/$name-")
  [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
  status=0
  "$harness" "${options[@]}" "$scratch" "fuzz/corpus/$name" >"$log" 2>&1 || status=$?
  rm -rf "$scratch"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || true)
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $name: ${runs:-?} runs in ${seconds}s, ${coverage:-no coverage line}"
    continue
  fi
  failed+=("$name")
  echo "fuzz: $name FAILED (status $status) after ${runs:-?} runs; the finding:" >&2
  # From the first report line (a broken property, a sanitizer's, libFuzzer's own), with its stack.
  awk '/property broken|ERROR: |runtime error|SUMMARY: / { shown = 1 } shown && n++ < 40' "$log" >&2
  reproducer=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
  echo "fuzz: reproducer: ${reproducer:-none written} (replay: $harness ${reproducer:-INPUT})" >&2
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}; full logs in $logs" >&2
  exit 1
fi
