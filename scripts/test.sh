#!/usr/bin/env bash
# Sets Memora up (see setup.sh) and runs every test headless. The tests also
# need LibreOffice Calc, which reads the exported spreadsheet files back, and
# Python's openpyxl, which reads the workbooks back, and Python's icalendar,
# vobject and khal, which read and import the calendar files, dunst with
# dbus-daemon and dbus-monitor, a real notification server on a private session
# bus, and systemd-analyze, which checks the notification timer. The build
# treats every compiler warning as an error.
set -euo pipefail
cd "$(dirname "$0")/.."
export MEMORA_EXTRA_PACKAGES="${MEMORA_EXTRA_PACKAGES:-} libreoffice-calc python3-openpyxl python3-icalendar python3-vobject khal dunst dbus-daemon dbus-bin systemd"
MEMORA_WERROR=ON bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
