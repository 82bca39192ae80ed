#!/usr/bin/env bash
# The made manual pages: groff finds nothing to warn of, every section is there, and each page of
# ledcalc-cli names every option its --help of the same language names.
#   man_test.sh DOCS_DIR LEDCALC_CLI
set -u
docs=$1
cli=$2
failures=0
bad() {
  echo "man pages: $*" >&2
  failures=$((failures + 1))
}

for language in en ru; do
  for program in ledcalc ledcalc-cli; do
    page=$docs/$language/$program.1
    [[ -s $page && -s $page.gz ]] || { bad "$page or its .gz is missing"; continue; }
    cmp -s <(gzip -dc "$page.gz") "$page" || bad "$page.gz does not hold $page"
    warnings=$(groff -man -ww -Tutf8 -z "$page" 2>&1)
    [[ -z $warnings ]] || bad "groff warns of $page: $warnings"
    sections=$(grep -c '^\.SH' "$page")
    # NAME, SYNOPSIS, DESCRIPTION, OPTIONS, EXIT STATUS, FILES, EXAMPLES, SEE ALSO
    [[ $sections -eq 8 ]] || bad "$page has $sections sections, not 8"
    grep -q '^\.TH ' "$page" || bad "$page has no .TH"
  done
  page=$docs/$language/ledcalc-cli.1
  # Hyphenation at a line's end would split an option; a page rendered wide enough has none.
  text=$(groff -man -Tutf8 -P-cbou -rLL=400n "$page" 2>/dev/null)
  while read -r option; do
    grep -qF -- "$option" <<<"$text" || bad "$page does not name $option"
  done < <("$cli" --language "$language" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
  grep -qF ledcalc.html "$docs/$language/ledcalc.1" || bad "ledcalc.1 ($language) names no page"
done

[[ $failures -eq 0 ]] || exit 1
echo "man pages: ok"
