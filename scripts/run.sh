#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Extra arguments go to the game;
# with none it boots headless and prints its status.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$root/build" -DKORVANTA_BUILD_TESTS=OFF -DKORVANTA_BUILD_BENCH=OFF
if [ $# -eq 0 ]; then set -- --headless --frames 200 --status; fi
exec "$root/build/korvanta" "$@"
