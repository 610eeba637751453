#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures and builds into DIR.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: scripts/build.sh DIR [cmake options...]   (for example: scripts/build.sh build/normal)"
case "${1:-}" in
  -h|--help) echo "$usage"; exit 0 ;;
  ''|-*) echo "$usage" >&2; exit 2 ;;
esac
dir=$1; shift
jobs=$(nproc 2>/dev/null || echo 2)
generator=()
# Ninja schedules every target's files together; a folder configured before
# keeps the generator it has.
if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake -S "$root" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
