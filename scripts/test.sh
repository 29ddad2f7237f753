#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: a normal build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer; between them the physics tests on the plain lane path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 4)
bash "$root/scripts/install-deps.sh"

# The window tests draw with Mesa's software OpenGL; without a display of our own they get Xvfb.
display=()
if [ -z "${DISPLAY:-}" ]; then display=(xvfb-run -a -s "-screen 0 1280x720x24"); fi

bash "$root/scripts/build.sh" "$root/build"
(cd "$root/build" && "${display[@]}" ctest --output-on-failure -j"$jobs")

# The wheel solver's plain C++ path (what a machine without SSE2 runs): only the physics tests.
cmake -S "$root" -B "$root/build-plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANTA_PLAIN_LANES=ON -DKORVANTA_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-plain" -j"$jobs" --target test_engine_Physics
"$root/build-plain/test_engine_Physics"

bash "$root/scripts/build.sh" "$root/build-sanitize" -DKORVANTA_SANITIZE=ON -DKORVANTA_BUILD_BENCH=OFF
(cd "$root/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   LSAN_OPTIONS=suppressions="$root/scripts/lsan-system-libs.supp" \
   "${display[@]}" ctest --output-on-failure -j"$jobs")
