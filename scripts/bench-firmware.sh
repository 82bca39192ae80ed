#!/bin/sh
# Patching a big firmware file, side by side with srec_cat reading and writing the same file:
# a generated Intel HEX of 32 MiB random data in 16-byte records (88 MiB of text, the EEPROM
# range 0x4200..0x423F among them). Prints wall time and peak memory of each (/usr/bin/time -v).
# BUILD selects the build folder (default build/default).
set -eu
BUILD=${BUILD:-build/default}
CLI="$BUILD/src/cli/ledcalc-cli"
[ -x "$CLI" ] || { echo "missing $CLI: build it first (make build)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

srec_cat -generate 0 0x2000000 -random -o "$work/big.hex" -intel -line-length=44
echo "== firmware patch: $(wc -c <"$work/big.hex") bytes of HEX, load: $(cut -d' ' -f1-3 /proc/loadavg)"
measure() {
  name=$1
  shift
  /usr/bin/time -v "$@" >/dev/null 2>"$work/time"
  printf '%s: %s s wall, %s s user, %s KB peak\n' "$name" \
    "$(awk -F': ' '/Elapsed/ {print $2}' "$work/time")" \
    "$(awk -F': ' '/User time/ {print $2}' "$work/time")" \
    "$(awk -F': ' '/Maximum resident/ {print $2}' "$work/time")"
}
measure srec_cat srec_cat "$work/big.hex" -intel -o "$work/srec.hex" -intel -line-length=44
measure ledcalc-cli "$CLI" --patch-firmware "$work/big.hex" --firmware-out "$work/patched.hex"

# Blank lines cost the reader nothing per line: a small firmware with 60 MiB of blank lines
# before its end record, against the same bytes as records above.
{
  head -n -1 "$work/big.hex" | head -c 1000000 | sed '$d'
  yes '' | head -c 62914560
  tail -n 1 "$work/big.hex"
} >"$work/blank.hex"
echo "== firmware patch: $(wc -c <"$work/blank.hex") bytes of HEX, most of them blank lines"
measure ledcalc-cli "$CLI" --patch-firmware "$work/blank.hex" --firmware-out "$work/patched.hex"
