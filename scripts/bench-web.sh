#!/bin/sh
# The browser page beside the window, in one run: one threshold edit through the window's widgets
# (offscreen Qt) and through the page (headless Chromium, input event to the updated dump line),
# the page's first paint from disk, and the size of ledcalc.html gzipped. Needs make build and
# make web first. ROUNDS: the page's rounds (median taken).
set -eu
ROUNDS=${ROUNDS:-7}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
page=build/web/ledcalc.html
for f in build/default/bench/bench_widgets "$page" web/test/node_modules/puppeteer-core; do
  [ -e "$f" ] || { echo "missing $f: run make build and make web first" >&2; exit 1; }
done
echo "== machine"
nproc
uptime
echo "== one threshold edit through the window's widgets"
build/default/bench/bench_widgets --benchmark_filter=BM_ThresholdEditThroughWidgets \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
echo "== the page"
node web/test/bench.mjs "$page" "$ROUNDS"
echo "== size"
echo "ledcalc.html: $(wc -c <"$page") bytes, $(gzip -9c "$page" | wc -c) bytes gzipped"
