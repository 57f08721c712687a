#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine and builds MELDORA in Release: every
# target (the program, the tests, the benchmarks), or only the targets named as arguments
# (bash scripts/setup.sh meldora).
set -euo pipefail
cd "$(dirname "$0")/.."

# libasan8 and libubsan1: the runtimes of the sanitized test build (scripts/test.sh).
PAQUETES=(g++ cmake ninja-build pkg-config git qt6-base-dev libgl-dev libsqlcipher-dev
          libgtest-dev libgmock-dev fonts-liberation poppler-utils
          qt6-translations-l10n libasan8 libubsan1)
faltan=()
for p in "${PAQUETES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${faltan[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" ${1:+--target "$@"}
