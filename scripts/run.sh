#!/usr/bin/env bash
# Starts the calculator, or says plainly why it cannot open a window here.
prog="$1"; shift
if [ ! -x "$prog" ]; then
  echo "run: $prog was not built" >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run: no desktop session is available (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "run: start it from a desktop session, or try 'xvfb-run $prog' for an invisible window." >&2
  exit 1
fi
exec "$prog" "$@"
