#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh [build-dir] [cmake args...] [-- targets...]
# (no targets: everything). KORVANTA_JOBS sets the parallel jobs (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
shift || true
args=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do args+=("$1"); shift; done
[ $# -gt 0 ] && shift
targets=()
for t in "$@"; do targets+=(--target "$t"); done
jobs=${KORVANTA_JOBS:-$(nproc 2>/dev/null || echo 4)}
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${args[@]}" >/dev/null
cmake --build "$dir" -j"$jobs" "${targets[@]}"
