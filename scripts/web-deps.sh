#!/usr/bin/env bash
# Builds GMP and MPFR for WebAssembly from Debian's own sources (the versions of the installed
# libgmp-dev and libmpfr-dev) into build/web-deps/{include,lib}: the browser build's portable
# 80-bit arithmetic rounds through MPFR, and Debian ships no WebAssembly build of either library.
# Does nothing when the libraries are already there. Needs emscripten (scripts/bootstrap-web.sh).
#   scripts/web-deps.sh
set -euo pipefail

cd "$(dirname "$0")/.."
root="$PWD/build/web-deps"
jobs="${JOBS:-$(nproc)}"
# Debian's emcc optimises with Debian's acorn, found on Debian's node path; a node from another
# source does not look there.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Debian's Python: emcc starts once per file, and a version manager's wrapper doubles its start.
export EMSDK_PYTHON="${EMSDK_PYTHON:-/usr/bin/python3}"

built() { [[ -f "$1/lib/libmpfr.a" && -f "$1/lib/libgmp.a" && -f "$1/include/mpfr.h" ]]; }
if built "$root"; then
  echo "web-deps: GMP and MPFR for WebAssembly are built ($root)."
  exit 0
fi

# One line per installed architecture (the arm64 stage adds libgmp-dev:arm64): the first will do.
version() { dpkg-query -W -f='${source:Version}\n' "$1" | head -n 1; }
# The libraries take many minutes to build on a small machine and change only with Debian's
# packages and compiler, so a copy is kept outside the checkout, named by those versions: a
# fresh clone on the same machine takes it instead of building again.
emcc_version=$(dpkg-query -W -f='${Version}\n' emscripten 2>/dev/null | head -n 1)
cache="${LEDCALC_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ledcalc}/web-deps-gmp$(version libgmp-dev)-mpfr$(version libmpfr-dev)-emscripten${emcc_version:-unknown}"
cache="${cache//:/_}"
if built "$cache"; then
  mkdir -p "$root"
  cp -a "$cache/include" "$cache/lib" "$root/"
  echo "web-deps: GMP and MPFR for WebAssembly taken from $cache."
  exit 0
fi

sudo=""
if [[ "$(id -u)" -ne 0 ]]; then sudo="sudo"; fi

# apt-get source needs the source index; Debian 12's images list only binary packages.
srclist=/etc/apt/sources.list.d/ledcalc-web-src.sources
if ! apt-cache showsrc mpfr4 2>/dev/null | grep -q '^Package:'; then
  echo "web-deps: adding Debian's source index ($srclist)"
  $sudo tee "$srclist" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  $sudo apt-get update -qq
fi

src="$root/src"
rm -rf "$src"
mkdir -p "$src"
echo "web-deps: fetching the Debian sources of gmp and mpfr4"
(cd "$src" && apt-get source -qq "gmp=$(version libgmp-dev)" "mpfr4=$(version libmpfr-dev)" >/dev/null)

# Debian leaves GMP's non-free manual out and regenerates the build files without it (its patch
# Exclude-doc-Makefile); the same change made to the generated files spares autoreconf.
gmp=$(echo "$src"/gmp-*/)
sed -i 's| doc/Makefile||; /"doc\/Makefile")/d' "$gmp/configure"
sed -i 's|^\(SUBDIRS = .*\) doc$|\1|' "$gmp/Makefile.in"

# Plain C without assembly: WebAssembly is no CPU that GMP knows. 32-bit limbs, as long is 32-bit.
# The configure checks link without optimising: emcc's optimised link runs a JavaScript
# optimiser each time, minutes in all on a small machine.
flags="-O2"
export LDFLAGS="-O0"
echo "web-deps: building GMP with emcc"
(cd "$gmp" && emconfigure ./configure --host=none --build="$(gcc -dumpmachine)" \
  --prefix="$root" --disable-shared --enable-static --disable-assembly --disable-cxx \
  CFLAGS="$flags" CC_FOR_BUILD=gcc >configure.out 2>&1 && emmake make -j "$jobs" >make.out 2>&1 &&
  emmake make install >install.out 2>&1) || { echo "web-deps: FAILED building GMP (see $src/gmp-*/*.out)" >&2; exit 1; }
echo "web-deps: building MPFR with emcc"
(cd "$src"/mpfr4-*/ && emconfigure ./configure --host=none --build="$(gcc -dumpmachine)" \
  --prefix="$root" --disable-shared --enable-static --with-gmp="$root" \
  CFLAGS="$flags" >configure.out 2>&1 && emmake make -j "$jobs" -C src >make.out 2>&1 &&
  emmake make -C src install >install.out 2>&1) || { echo "web-deps: FAILED building MPFR (see $src/mpfr4-*/*.out)" >&2; exit 1; }
# Kept for the next clone; a copy that fails half way is never taken, as it lacks a library.
mkdir -p "$cache.tmp.$$" && cp -a "$root/include" "$root/lib" "$cache.tmp.$$/" &&
  rm -rf "$cache" && mv "$cache.tmp.$$" "$cache" || rm -rf "$cache.tmp.$$"
echo "web-deps: done ($root; a copy kept in $cache)."
