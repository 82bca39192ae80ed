#!/bin/sh
# The browser page beside the window, in one run: one threshold edit through the window's widgets
# (offscreen Qt) and through the page (headless Chromium, input event to the updated dump line),
# the page's first paint from disk, and the size of ledcalc.html on disk and gzipped. Needs make
# build and make web first. ROUNDS: the page's rounds (median taken); BASE_PAGE: another build of
# the page (say main's) measured in the same run, round for round beside this one.
set -eu
ROUNDS=${ROUNDS:-7}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
page=${PAGE:-build/web/ledcalc.html}
for f in build/default/bench/bench_widgets "$page" web/test/node_modules/puppeteer-core; do
  [ -e "$f" ] || { echo "missing $f: run make build and make web first" >&2; exit 1; }
done
echo "== machine"
nproc
uptime
echo "== one threshold edit through the window's widgets"
json=$(mktemp)
build/default/bench/bench_widgets --benchmark_filter=BM_ThresholdEditThroughWidgets \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$json" --benchmark_out_format=json
window_us=$(python3 -c 'import json,sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        scale = {"ns": 1e-3, "us": 1, "ms": 1e3}[b["time_unit"]]
        print(round(b["real_time"] * scale, 1))' "$json")
rm -f "$json"
echo "window threshold edit: $window_us us (wall, median of 5)"
echo "== the page"
node web/test/bench.mjs "$page" "$ROUNDS" ${BASE_PAGE:+"$BASE_PAGE"} | tee /tmp/ledcalc-bench-web.$$
page_us=$(sed -n 's/^page threshold edit, input event to dump line: \([0-9.]*\) us.*/\1/p' \
  /tmp/ledcalc-bench-web.$$ | head -1)
cold_us=$(sed -n 's/^page the first [0-9]* edits after the load: \([0-9.]*\) us/\1/p' \
  /tmp/ledcalc-bench-web.$$ | head -1)
echo "page edit / window edit: $(python3 -c "print(round($page_us / $window_us, 2))") (goal <= 1.5)," \
  "the first edits after the load $(python3 -c "print(round($cold_us / $window_us, 2))")"
rm -f /tmp/ledcalc-bench-web.$$
echo "== size"
for p in "$page" ${BASE_PAGE:+"$BASE_PAGE"}; do
  echo "$p: $(wc -c <"$p") bytes on disk (goal <= 819200), $(gzip -9c "$p" | wc -c) bytes gzipped (goal <= 409600)"
done
