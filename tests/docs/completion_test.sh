#!/usr/bin/env bash
# The companion's bash completion, sourced as bash-completion would and asked as the shell asks:
# a table of command lines and the words offered, in a folder of a few files; then every option
# offered must be one the program takes, and every option --help names must be offered.
#   completion_test.sh COMPLETION LEDCALC_CLI
set -u
completion=$1
cli=$(realpath "$2")
failures=0
bad() {
  echo "completion: $*" >&2
  failures=$((failures + 1))
}

# shellcheck source=/dev/null
source "$completion" || { echo "completion: cannot source $completion" >&2; exit 1; }
complete -p ledcalc-cli >/dev/null 2>&1 || bad "no completion registered for ledcalc-cli"

offered() {  # the words offered for the line, the last word being completed; sorted, one line
  read -r -a COMP_WORDS <<<"$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _ledcalc_cli 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
mkdir sub
touch board.ledcalc Old.LEDCALC fw.hex notes.txt "two words.hex"

# name | command line | words offered
cases=(
  "option prefix|ledcalc-cli --pr|--print"
  "options sharing a prefix|ledcalc-cli --r-|--r-lower --r-max-kohm --r-min-kohm --r-upper"
  "print values|ledcalc-cli --print |actual bands codes dump frames hex inputs source uadc warnings"
  "print value prefix|ledcalc-cli --print co|codes"
  "filter items|ledcalc-cli --filter |0 1 2 3 4 5"
  "languages|ledcalc-cli --language |en ru"
  "threshold rules|ledcalc-cli --fill-thresholds l|linear: log:"
  "resistor series|ledcalc-cli --suggest-divider E1|E12"
  "LED numbers|ledcalc-cli --threshold 1|10= 11= 12= 1="
  "configurations first, either case|ledcalc-cli --load-config |Old.LEDCALC board.ledcalc sub"
  "firmware files first|ledcalc-cli --vref 3.3 --patch-firmware |fw.hex sub two words.hex"
  "no file with the suffix: every file|ledcalc-cli --report |Old.LEDCALC board.ledcalc fw.hex notes.txt sub two words.hex"
  "any file|ledcalc-cli --source-file n|notes.txt"
  "a number is typed, not offered|ledcalc-cli --vref |"
  "after a value, options again|ledcalc-cli --vref 3.3 --fo|--force"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name line want <<<"$row"
  got=$(offered "$line")
  [[ $got == "$want" ]] || bad "$name: '$line' offers '$got', expected '$want'"
done

# Every option offered is one the program knows, and --help names no option that is not offered.
read -r -a all <<<"$(offered 'ledcalc-cli --')"
[[ ${#all[@]} -gt 0 ]] || bad "no options offered"
for option in "${all[@]}"; do
  err=$("$cli" --language en "$option" 2>&1 >/dev/null)
  [[ $err == *"unknown option"* ]] && bad "$option is offered but ledcalc-cli does not know it: $err"
done
for language in en ru; do
  while read -r option; do
    [[ " ${all[*]} " == *" $option "* ]] || bad "--help ($language) names $option, which is not offered"
  done < <("$cli" --language "$language" --help | grep -oE '(^|[[ ])--[a-z][a-z-]*' | grep -oE -- '--[a-z-]+' | sort -u)
done

[[ $failures -eq 0 ]] || exit 1
echo "completion: ok"
