#!/usr/bin/env bash
# Installs what the browser build needs, once: Debian's Emscripten, Chromium and Firefox ESR (through
# scripts/bootstrap.sh), then the npm packages web/test pins (puppeteer-core, which drives
# /usr/bin/chromium, so no browser is downloaded, and axe-core, the accessibility checker). Safe to
# run again: it only installs what is missing and says what it does.
set -u -o pipefail

cd "$(dirname "$0")/.."

# hyperfine times the companion's node build beside the native one; zopfli packs the page's module.
packages=(emscripten chromium firefox-esr hyperfine zopfli)
# Any node of version 18 or later serves; Debian's comes when there is none.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
./scripts/bootstrap.sh "${packages[@]}" | sed 's/^bootstrap:/bootstrap-web:/' || exit 1

# npm ci leaves its own copy of the lock in node_modules; a newer lock means a changed pin.
if [ -f web/test/node_modules/.package-lock.json ] &&
   [ ! web/test/package-lock.json -nt web/test/node_modules/.package-lock.json ]; then
  echo "bootstrap-web: the browser test's npm packages are installed."
  exit 0
fi
echo "bootstrap-web: installing the browser test's npm packages (npm ci in web/test)"
if ! (cd web/test && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error); then
  echo "bootstrap-web: FAILED: npm ci in web/test did not succeed (network or registry?)" >&2
  exit 1
fi
echo "bootstrap-web: done."
