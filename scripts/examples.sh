#!/usr/bin/env bash
# Sets up, builds, and plays every script in examples/ into build/examples/,
# where the documents the scripts save (SVG) and their transcripts end up.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/normal"
out="$root/build/examples"
mkdir -p "$out"
status=0
for script in "$root"/examples/*.vxs; do
  name=$(basename "$script" .vxs)
  profile="$out/profile-$name"
  rm -rf "$profile"
  echo "== $name"
  if (cd "$out" && "$root/build/normal/bin/vexa4-host" --profile "$profile" "$script" > "$out/$name.txt"); then
    echo "   ok: transcript $out/$name.txt"
  else
    echo "   FAILED (exit $?): see $out/$name.txt"
    status=1
  fi
done
exit $status
