#!/usr/bin/env bash
# Builds MELDORA and runs every test, offscreen; then builds the tests again with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/ and runs them there,
# where any report (a memory error, a leak, undefined behaviour) fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure -j"$(nproc)")

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMELDORA_SANITIZE=ON
cmake --build build-sanitize -j"$(nproc)"
(cd build-sanitize &&
  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j"$(nproc)")
