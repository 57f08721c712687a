#!/usr/bin/env bash
# Builds the program alone (no test, no benchmark) and starts it in run/, its own working
# directory: the database BD_Meldora.MDB is created there on the first start.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh meldora
mkdir -p run
cd run
exec ../build/meldora "$@"
