#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset) and runs each for a while from its seeds.
#   scripts/fuzz.sh [seconds-per-target] [target ...]
# Defaults: 30 seconds, every target. The corpus grows in build/fuzz/corpus/<target>; anything
# found lands in build/fuzz/artifacts/ as <target>-crash-..., -leak-... or -timeout-....
set -euo pipefail

cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true

compiler="$(command -v clang++ || command -v clang++-14 || true)"
if [[ -z "$compiler" ]]; then
  echo "fuzz.sh: clang++ not found (libFuzzer comes with clang)" >&2
  exit 2
fi

build=build/fuzz
cmake --preset fuzz -DCMAKE_CXX_COMPILER="$compiler" >/dev/null

if [[ $# -gt 0 ]]; then
  targets=("$@")
else
  # fuzz/CMakeLists.txt lists the targets it configures for this machine.
  mapfile -t targets <"$build/fuzz/targets.txt"
fi
cmake --build "$build" --target "${targets[@]}"

mkdir -p "$build/artifacts"
found=0
summary=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  log="$build/artifacts/$t.log"
  echo "== $t: ${seconds}s"
  status=0
  "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t-" "$corpus" "fuzz/seeds/$t" >"$log" 2>&1 || status=$?
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)"
  if [[ $status -eq 0 ]]; then
    result="nothing found"
  else
    found=1
    artifact="$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)"
    result="FOUND a failure (exit $status): ${artifact:-see $log}"
    grep -m 3 -E 'ERROR|check failed|runtime error' "$log" || true
  fi
  summary+=("$(printf '%-20s %12s execs %8s/s  %s' "$t" "${execs:-?}" "${rate:-?}" "$result")")
done

echo
printf '%s\n' "${summary[@]}"
exit $found
