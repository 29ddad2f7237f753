#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Extra arguments go to the game; with none
# it opens the window when there is a display, else boots headless and prints its status.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$root/build" -DKORVANTA_BUILD_TESTS=OFF -DKORVANTA_BUILD_BENCH=OFF
if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: display found, opening the game's window"
  else
    echo "run.sh: no display, running headless for 200 frames"
    set -- --headless --frames 200 --status
  fi
fi
exec "$root/build/korvanta" "$@"
