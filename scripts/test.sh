#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: a normal build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the physics tests on the plain lane path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 4)
bash "$root/scripts/install-deps.sh"

bash "$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j"$jobs")

bash "$root/scripts/build.sh" "$root/build-sanitize" -DKORVANTA_SANITIZE=ON -DKORVANTA_BUILD_BENCH=OFF
(cd "$root/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   ctest --output-on-failure -j"$jobs")

# The wheel solver's plain C++ path (what a machine without SSE2 runs): only the physics tests.
cmake -S "$root" -B "$root/build-plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANTA_PLAIN_LANES=ON -DKORVANTA_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-plain" -j"$jobs" --target test_engine_Physics
"$root/build-plain/test_engine_Physics"
