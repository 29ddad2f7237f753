#!/usr/bin/env bash
# Installs what is missing, builds the game in build/ (only the game: the tests are scripts/test.sh's
# part of the same tree) and starts it. Extra arguments go to the game; with none it opens the window
# when there is a display, else boots headless and prints its status.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$root/build" -DKORVANTA_SANITIZE=OFF -DKORVANTA_PLAIN_LANES=OFF -- korvanta
if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: display found, opening the game's window"
  else
    echo "run.sh: no display, running headless for 200 frames"
    set -- --headless --frames 200 --status
  fi
fi
exec "$root/build/korvanta" "$@"
