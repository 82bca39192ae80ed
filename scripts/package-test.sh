#!/usr/bin/env bash
# Builds the .deb from an already built tree and checks it as the desktop will use it: what it
# holds and depends on, the desktop entry, the MIME type, the metainfo, the manual pages, the
# completion, the documents and lintian's verdict; then unpacks it into a throw-away root with
# dpkg -x and runs both programs from there.
#   scripts/package-test.sh [BUILD_DIR [PAGE]]     (default build/default)
# PAGE is the browser page the build packages when it exists; LEDCALC_REQUIRE_PAGE=1 (make
# package) makes a package without it a failure. LEDCALC_DEB_OUT=DIR keeps the .deb there.
set -euo pipefail

build=$(cd "${1:-build/default}" && pwd)
page=${2:-}
cpack=${CPACK:-cpack}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "package-test: $*" >&2
  exit 1
}
has() { command -v "$1" >/dev/null; }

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
for pkg in libc6 libmpfr6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n; do
  grep -qw -- "$pkg" <<<"$depends" || fail "Depends lacks $pkg: $depends"
done

config_type=application/x-ledcalc-configuration
metainfo=$(cd "$build/docs" && ls ./*.metainfo.xml 2>/dev/null | head -1)
metainfo=${metainfo#./}
[[ -n $metainfo ]] || fail "the build made no metainfo"
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/ledcalc ./usr/bin/ledcalc-cli ./usr/share/applications/ledcalc.desktop \
  ./usr/share/icons/hicolor/16x16/apps/ledcalc.png ./usr/share/icons/hicolor/32x32/apps/ledcalc.png \
  ./usr/share/icons/hicolor/48x48/apps/ledcalc.png ./usr/share/icons/hicolor/256x256/apps/ledcalc.png \
  ./usr/share/mime/packages/ledcalc.xml ./usr/share/metainfo/"$metainfo" \
  ./usr/share/man/man1/ledcalc.1.gz ./usr/share/man/man1/ledcalc-cli.1.gz \
  ./usr/share/man/ru/man1/ledcalc.1.gz ./usr/share/man/ru/man1/ledcalc-cli.1.gz \
  ./usr/share/bash-completion/completions/ledcalc-cli \
  ./usr/share/doc/ledcalc/copyright ./usr/share/doc/ledcalc/changelog.gz; do
  grep -q -- " $file\$" <<<"$contents" || fail "the package lacks $file"
done
# Everything root's, nothing writable by others.
awk '$2 != "root/root" || $1 ~ /^.{8}w/ { print; bad = 1 } END { exit bad }' <<<"$contents" ||
  fail "files not owned by root or writable by all (above)"

root="$work/root"
dpkg -x "$deb" "$root"
share=$root/usr/share

want_page=0
if [[ ${LEDCALC_REQUIRE_PAGE:-0} == 1 || ( -n $page && -f $page ) ]]; then want_page=1; fi
if [[ $want_page == 1 ]]; then
  [[ -f $share/ledcalc/ledcalc.html ]] || fail "the package lacks the page /usr/share/ledcalc/ledcalc.html"
  [[ -z $page ]] || cmp -s "$page" "$share/ledcalc/ledcalc.html" || fail "the packaged page is not $page"
  grep -qi '<html' "$share/ledcalc/ledcalc.html" || fail "the packaged page is no HTML"
  echo "the page: $(stat -c %s "$share/ledcalc/ledcalc.html") bytes"
else
  echo "the page: not built here (make web), so not packaged"
fi

# The programs, from the unpacked root.
cli="$root/usr/bin/ledcalc-cli"
[[ -x $cli ]] || fail "$cli is not executable"
version=$("$cli" --version)
[[ $version == "ledcalc-cli "* ]] || fail "unexpected version line: $version"
echo "$version"
codes=$("$cli" --print codes | tr '\n' ' ')
want="0066 00CD 0133 0199 0200 0266 02CC 0332 0366 0399 03CC 03FF "
[[ $codes == "$want" ]] || fail "codes from the unpacked program: $codes"
board=$work/board.ledcalc
"$cli" --peak-ms 400 --save-config "$board" --print codes >/dev/null && [[ -s $board ]] || fail "cannot save $board"
# The window, given a configuration as a file manager gives it; still running after a few
# seconds means it started and opened a window on the offscreen platform.
set +e
QT_QPA_PLATFORM=offscreen timeout 4 "$root/usr/bin/ledcalc" "$board" >"$work/gui.log" 2>&1
status=$?
set -e
[[ $status == 124 ]] || { cat "$work/gui.log" >&2; fail "the window ended with status $status"; }

# The desktop entry opens files of the configuration's type.
desktop=$share/applications/ledcalc.desktop
if has desktop-file-validate; then
  desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
fi
grep -qx 'Exec=ledcalc %f' "$desktop" || fail "the desktop entry's Exec takes no file"
grep -qx "MimeType=$config_type;" "$desktop" || fail "the desktop entry names no $config_type"
for key in 'Name\[ru\]' GenericName 'GenericName\[ru\]'; do
  grep -q "^$key=" "$desktop" || fail "the desktop entry has no $key"
done

# The MIME type, as update-mime-database builds it on the desktop.
mime=$share/mime
grep -q "type=\"$config_type\"" "$mime/packages/ledcalc.xml" || fail "ledcalc.xml defines no $config_type"
grep -q 'xml:lang="ru"' "$mime/packages/ledcalc.xml" || fail "the MIME type has no Russian comment"
if has update-mime-database; then
  mkdir -p "$work/mime/packages"
  cp "$mime/packages/ledcalc.xml" "$work/mime/packages/"
  XDG_DATA_HOME=$work XDG_DATA_DIRS=$work update-mime-database "$work/mime" 2>"$work/mime.log" || { cat "$work/mime.log" >&2; fail "update-mime-database failed"; }
  [[ ! -s $work/mime.log ]] || { cat "$work/mime.log" >&2; fail "update-mime-database warns"; }
  grep -q ":$config_type:\*\.ledcalc" "$work/mime/globs2" || fail "*.ledcalc is not globbed to $config_type"
  grep -qx "$config_type:ledcalc" "$work/mime/icons" || fail "the MIME type's icon is not ledcalc"
fi

# The software centre's view.
if has appstreamcli; then
  appstreamcli validate --no-net "$share/metainfo/$metainfo" || fail "the metainfo does not validate"
  appstreamcli validate-tree --no-net "$root" >"$work/tree.log" 2>&1 ||
    { cat "$work/tree.log" >&2; fail "appstreamcli validate-tree fails"; }
fi
for part in '<summary xml:lang="ru">' '<p xml:lang="ru">' '<launchable type="desktop-id">ledcalc.desktop' \
  '<binary>ledcalc</binary>' '<binary>ledcalc-cli</binary>' '<screenshot' '<release ' \
  '<content_rating' '<project_license>'; do
  grep -qF "$part" "$share/metainfo/$metainfo" || fail "the metainfo lacks $part"
done

# The manual pages, as man finds and shows them.
for page_gz in "$share"/man/man1/*.1.gz "$share"/man/ru/man1/*.1.gz; do
  warnings=$(gzip -dc "$page_gz" | groff -man -ww -Tutf8 -z 2>&1)
  [[ -z $warnings ]] || fail "groff warns of $page_gz: $warnings"
done
if has man; then
  for program in ledcalc ledcalc-cli; do
    [[ $(man -M "$share/man" -L en -w "$program") == "$share/man/man1/$program.1.gz" ]] ||
      fail "man does not find $program(1)"
    # man picks ru/ by the reader's locale, which a build machine may not have: asked directly.
    [[ $(man -M "$share/man/ru" -w "$program") == "$share/man/ru/man1/$program.1.gz" ]] ||
      fail "man does not find the Russian $program(1)"
  done
fi

# The completion, as bash-completion loads it.
offered=$(bash -c 'source "$1"; COMP_WORDS=(ledcalc-cli --lang); COMP_CWORD=1; _ledcalc_cli
  printf "%s\n" "${COMPREPLY[@]}"' sh "$share/bash-completion/completions/ledcalc-cli")
[[ $offered == --language ]] || fail "the completion offers '$offered' for --lang"

# The documents: a machine-readable copyright and a changelog of this version.
doc=$share/doc/ledcalc
head -1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
for field in Files Copyright License; do
  grep -q "^$field: " "$doc/copyright" || fail "the copyright file has no $field field"
done
package_version=$(sed -n 's/^ Version: //p' <<<"$info")
changelog_version=$(gzip -dc "$doc/changelog.gz" | sed -n '1s/^ledcalc (\([^)]*\)).*/\1/p')
[[ $changelog_version == "$package_version" ]] ||
  fail "the changelog's version $changelog_version is not the package's $package_version"

if has lintian; then
  lintian --info "$deb" >"$work/lintian.log" 2>&1 || true
  if grep -q '^E:' "$work/lintian.log"; then
    cat "$work/lintian.log" >&2
    fail "lintian finds errors"
  fi
  grep -E '^[WI]:' "$work/lintian.log" || true
fi

if [[ -n ${LEDCALC_DEB_OUT:-} ]]; then
  mkdir -p "$LEDCALC_DEB_OUT"
  cp "$deb" "$LEDCALC_DEB_OUT/"
  echo "package-test: kept $LEDCALC_DEB_OUT/$(basename "$deb")"
fi
echo "package-test: ok"
