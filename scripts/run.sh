#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
# Until the main window exists this computes the starting load with the
# shotcalc harness; arguments are passed on (e.g. --set charge_mass_grains=70).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "$root/build/shotcalc" "$@"
