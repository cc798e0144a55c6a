#!/usr/bin/env bash
# The notification timer and its service as installed pass systemd-analyze
# verify with nothing to say (it warns of a bad line but still succeeds, so
# any message fails too). Usage: check_units.sh UNIT...
set -uo pipefail
command -v systemd-analyze >/dev/null || { echo "systemd-analyze is not installed"; exit 77; }
messages=$(systemd-analyze verify --man=no "$@" 2>&1)
status=$?
if [ $status -ne 0 ] || [ -n "$messages" ]; then
  echo "FAIL: systemd-analyze verify: $messages" >&2
  exit 1
fi
echo "units ok"
