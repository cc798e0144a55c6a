#!/usr/bin/env bash
# The static check: clang-tidy with the checks of .clang-tidy over every source
# file of src/, with the compile commands of a clang build.
# Usage: scripts/tidy.sh [BUILD_DIR]   (default build-asan, the clang build scripts/check.sh leaves)
# Any finding fails the script; a false positive is silenced at its line with
# NOLINT(check) and the reason.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
bash scripts/install-missing.sh clang-tidy
cmake -S . -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
run-clang-tidy-14 -p "$build" -quiet -j"$(nproc)" "^$PWD/src/.*\.cpp\$" >"$build/tidy.log" 2>&1 || {
  grep -E '(warning|error):' "$build/tidy.log" | sort -u
  echo "clang-tidy: findings above (whole output: $build/tidy.log)"
  exit 1
}
echo "clang-tidy: no finding"
