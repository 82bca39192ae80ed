#!/usr/bin/env bash
# Builds the .deb from an already built tree, checks what it holds and what it depends on, unpacks
# it into a throw-away folder with dpkg -x and runs ledcalc-cli from there.
#   scripts/package-test.sh [BUILD_DIR]     (default build/default)
set -euo pipefail

build=$(cd "${1:-build/default}" && pwd)
cpack=${CPACK:-cpack}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "package-test: $*" >&2
  exit 1
}

if ! (cd "$build" && "$cpack" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1); then
  cat "$work/cpack.log" >&2
  fail "cpack -G DEB failed"
fi
debs=("$work"/pkg/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
echo "built $(basename "$deb")"

info=$(dpkg-deb -I "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
for pkg in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n; do
  grep -qw -- "$pkg" <<<"$depends" || fail "Depends lacks $pkg: $depends"
done

contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/ledcalc ./usr/bin/ledcalc-cli ./usr/share/applications/ledcalc.desktop \
  ./usr/share/icons/hicolor/16x16/apps/ledcalc.png ./usr/share/icons/hicolor/32x32/apps/ledcalc.png \
  ./usr/share/icons/hicolor/48x48/apps/ledcalc.png ./usr/share/icons/hicolor/256x256/apps/ledcalc.png; do
  grep -q -- " $file\$" <<<"$contents" || fail "the package lacks $file"
done

root="$work/root"
dpkg -x "$deb" "$root"
cli="$root/usr/bin/ledcalc-cli"
[[ -x $cli ]] || fail "$cli is not executable"

version=$("$cli" --version)
[[ $version == "ledcalc-cli "* ]] || fail "unexpected version line: $version"
echo "$version"

codes=$("$cli" --print codes | tr '\n' ' ')
want="0066 00CD 0133 0199 0200 0266 02CC 0332 0366 0399 03CC 03FF "
[[ $codes == "$want" ]] || fail "codes from the unpacked program: $codes"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/ledcalc.desktop" ||
    fail "the desktop entry does not validate"
fi
echo "package-test: ok"
