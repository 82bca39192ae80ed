#!/bin/sh
# Runs the benchmark programs and the start-up comparison and prints the figures
# (docs/performance.md explains them). BUILD selects the build folder (default build/default);
# RUNS the hyperfine runs per program.
set -eu
BUILD=${BUILD:-build/default}
RUNS=${RUNS:-30}
B="$BUILD/bench"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

for p in bench_elements bench_recalc bench_widgets startup_ledcalc startup_yardstick startup_empty; do
  [ -x "$B/$p" ] || { echo "missing $B/$p: build it first (make build)" >&2; exit 1; }
done

echo "== machine"
uname -a
nproc
grep -m1 'model name' /proc/cpuinfo || true
uptime

echo "== headless recalculation and element micro-benchmarks"
"$B/bench_elements" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
"$B/bench_recalc" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

echo "== the same edit through the widgets ($QT_QPA_PLATFORM)"
"$B/bench_widgets" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

if command -v valgrind >/dev/null 2>&1; then
  echo "== instructions per threshold edit (callgrind, 50 edits)"
  out=$(mktemp)
  LEDCALC_BENCH_EDITS=50 valgrind --tool=callgrind --callgrind-out-file="$out" \
    --toggle-collect='*FieldControl::edit*' "$B/bench_recalc" --benchmark_filter=FixedEdits \
    >/dev/null 2>&1
  echo "$(($(awk '/^totals:/ {print $2}' "$out") / 50)) instructions per edit"
  rm -f "$out"
fi

echo "== start-up to the first paint, whole processes"
if command -v hyperfine >/dev/null 2>&1; then
  hyperfine -N -w 3 -r "$RUNS" "$B/startup_empty" "$B/startup_yardstick" "$B/startup_ledcalc"
else
  echo "hyperfine not installed; skipped"
fi
if command -v valgrind >/dev/null 2>&1; then
  # Instructions to the first paint. Under callgrind a program runs some fifty times slower, so the
  # calculator's start timer (1 s) fires before its first paint, which it never does at full speed
  # (about 90 ms): its tick is counted apart and left out of the comparison.
  echo "== start-up to the first paint in instructions (callgrind)"
  out=$(mktemp)
  for p in startup_empty startup_yardstick startup_ledcalc; do
    valgrind --tool=callgrind --callgrind-out-file="$out" "$B/$p" >/dev/null 2>&1
    total=$(awk '/^totals:/ {print $2}' "$out")
    tick=$(callgrind_annotate --inclusive=yes "$out" 2>/dev/null |
      awk '/QtPlatform::startTimer.*lambda/ && !/=>/ {gsub(",", "", $1); print $1; exit}')
    tick=${tick:-0}
    eval "${p}_total=$total ${p}_tick=$tick"
    echo "$p: $total instructions, of them $tick in the start tick"
  done
  echo "calculator / yardstick: $(python3 -c "print(round(($startup_ledcalc_total - $startup_ledcalc_tick) / $startup_yardstick_total, 3))") without the tick (goal <= 1.05), $(python3 -c "print(round($startup_ledcalc_total / $startup_yardstick_total, 3))") with it"
  rm -f "$out"
fi
if [ -x /usr/bin/time ]; then
  for p in startup_empty startup_yardstick startup_ledcalc; do
    printf '%s: ' "$p"
    /usr/bin/time -v "$B/$p" 2>&1 | grep 'Maximum resident'
  done
else
  echo "/usr/bin/time not installed (apt package time); peak memory skipped"
fi

echo "== the browser page beside the window"
if [ -e build/web/ledcalc.html ] && [ -d web/test/node_modules/puppeteer-core ]; then
  "$(dirname "$0")/bench-web.sh"
else
  echo "no build/web/ledcalc.html (make web) or no puppeteer-core (make web-setup); skipped"
fi

echo "== big firmware file"
if command -v srec_cat >/dev/null 2>&1 && [ -x /usr/bin/time ]; then
  BUILD="$BUILD" "$(dirname "$0")/bench-firmware.sh"
else
  echo "srec_cat or /usr/bin/time not installed; skipped"
fi
