#!/usr/bin/env bash
# Installs what building and testing need, when it is missing (Debian).
set -euo pipefail
packages=(build-essential cmake ninja-build lld googletest libgtest-dev libbenchmark-dev
          zxing-cpp-tools libzxing-dev zbar-tools libzbar-dev zint libzint-dev librsvg2-bin librsvg2-dev
          dmtx-utils libdmtx-dev qrencode pkg-config locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The test readers that run under Node (zxing-wasm reads Micro QR, DataBar
# Limited and stacked DataBar), installed from the committed lock file.
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  echo "setup: installing nodejs npm"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends nodejs npm
fi
if [ ! -d "$root/tests/node_modules/zxing-wasm" ]; then
  echo "setup: npm ci in tests/"
  (cd "$root/tests" && npm ci --no-audit --no-fund)
fi
