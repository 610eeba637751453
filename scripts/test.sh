#!/usr/bin/env bash
# test.sh [normal|sanitize]: sets up, builds a normal and an
# address+undefined-sanitizer configuration, and runs every test in both
# (or in the one named, while working).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
configs=(normal sanitize)
case "${1:-}" in
  "") ;;
  normal|sanitize) configs=("$1") ;;
  *) echo "usage: scripts/test.sh [normal|sanitize]" >&2; exit 2 ;;
esac
"$root/scripts/setup.sh"
jobs=$(nproc 2>/dev/null || echo 2)
for config in "${configs[@]}"; do
  if [ "$config" = normal ]; then
    "$root/scripts/build.sh" "$root/build/normal"
  else
    "$root/scripts/build.sh" "$root/build/sanitize" -DVEXA_SANITIZE=ON -DVEXA_BUILD_BENCH=OFF
  fi
done
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for config in "${configs[@]}"; do
  echo "== tests: $config"
  (cd "$root/build/$config" && ctest --output-on-failure -j "$jobs") || status=1
done
exit $status
