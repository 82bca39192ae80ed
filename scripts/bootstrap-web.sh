#!/usr/bin/env bash
# Installs what the browser build needs, once: Debian's Emscripten (compiler, binaryen, node) and
# Chromium, then the pinned npm packages of web/test (puppeteer-core only; it drives
# /usr/bin/chromium, so no browser is downloaded). Safe to run again: it only installs what is
# missing and says what it does.
set -u

cd "$(dirname "$0")/.."

packages=(emscripten chromium nodejs npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A node from another source (e.g. nodesource) brings its own npm; Debian's would conflict with it.
if command -v npm >/dev/null 2>&1; then
  missing=("${missing[@]/npm/}")
fi
missing=($(printf '%s\n' "${missing[@]}" | grep -v '^$' || true))
if command -v node >/dev/null 2>&1; then
  missing=($(printf '%s\n' "${missing[@]}" | grep -vx nodejs || true))
fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "bootstrap-web: all required Debian packages are installed."
else
  echo "bootstrap-web: installing missing Debian packages: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "bootstrap-web: FAILED: not root and no sudo; install these packages by hand: ${missing[*]}" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! $sudo apt-get update -qq; then
    echo "bootstrap-web: FAILED: apt-get update did not succeed (network or sources?)" >&2
    exit 1
  fi
  if ! $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    echo "bootstrap-web: FAILED: apt-get install of ${missing[*]} did not succeed" >&2
    exit 1
  fi
fi

# The browser test's npm packages, exactly as the lock file pins them; only when the lock changed.
lock=web/test/package-lock.json
stamp=web/test/node_modules/.package-lock.json
if [ ! -f "$stamp" ] || ! cmp -s <(node -e 'const l=require("./'"$lock"'");console.log(JSON.stringify(l.packages))') \
     <(node -e 'const l=require("./'"$stamp"'");const p={...l.packages};console.log(JSON.stringify(p))') 2>/dev/null; then
  echo "bootstrap-web: installing the browser test's npm packages (npm ci in web/test)"
  if ! (cd web/test && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error); then
    echo "bootstrap-web: FAILED: npm ci in web/test did not succeed (network or registry?)" >&2
    exit 1
  fi
else
  echo "bootstrap-web: the browser test's npm packages are installed."
fi
echo "bootstrap-web: done."
