#!/usr/bin/env bash
# Installs the Debian packages the project needs, once. Safe to run again: it only installs what
# is missing and says what it does.
set -u

packages=(
  g++ cmake ninja-build make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n qt6-svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev libgmp-dev nlohmann-json3-dev
  fonts-liberation2 fontconfig
  binutils
  python3
  clang libclang-rt-14-dev
  srecord
  tidy poppler-utils chromium
  # What the package's test checks it with.
  dpkg-dev appstream desktop-file-utils lintian groff shared-mime-info
)
# Optional extras for the timing and leak figures (make bench); LEDCALC_BOOTSTRAP_EXTRAS=1 adds them.
extras=(valgrind hyperfine xvfb xauth time)
# Packages named on the command line replace the list (scripts/bootstrap-web.sh names its own).
if [ $# -gt 0 ]; then
  packages=("$@")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${LEDCALC_BOOTSTRAP_EXTRAS:-0}" = 1 ]; then
  for p in "${extras[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "bootstrap: all required Debian packages are installed."
  exit 0
fi

echo "bootstrap: installing missing Debian packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
  else
    echo "bootstrap: FAILED: not root and no sudo; install these packages by hand: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
if ! $sudo apt-get update -qq; then
  echo "bootstrap: FAILED: apt-get update did not succeed (network or sources?)" >&2
  exit 1
fi
if ! $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "bootstrap: FAILED: apt-get install of ${missing[*]} did not succeed" >&2
  exit 1
fi
echo "bootstrap: done."
