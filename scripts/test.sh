#!/usr/bin/env bash
# Sets up, builds a normal and an address+undefined-sanitizer configuration,
# and runs every test in both.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc 2>/dev/null || echo 2)
"$root/scripts/build.sh" "$root/build/normal"
"$root/scripts/build.sh" "$root/build/sanitize" -DVEXA_SANITIZE=ON -DVEXA_BUILD_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for config in normal sanitize; do
  echo "== tests: $config"
  (cd "$root/build/$config" && ctest --output-on-failure -j "$jobs") || status=1
done
exit $status
