#!/usr/bin/env bash
# Checks the include layers, installs what is missing, builds and runs every test: a normal build in
# build/, the physics tests on the plain lane path in build-plain/, then everything with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/. Each build states the options
# it needs, so a tree configured by scripts/run.sh (or by hand) still gets its tests.
# KORVANTA_JOBS sets the parallel jobs of the builds and of ctest (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export KORVANTA_JOBS=${KORVANTA_JOBS:-$(nproc 2>/dev/null || echo 4)}
jobs=$KORVANTA_JOBS

# First, so that an include across the layers fails before anything is built.
bash "$root/scripts/check-layers.sh"

bash "$root/scripts/install-deps.sh"

# The window tests draw with Mesa's software OpenGL; without a display of our own they get Xvfb.
display=()
if [ -z "${DISPLAY:-}" ]; then display=(xvfb-run -a -s "-screen 0 1280x720x24"); fi
# A build that finds no test has gone wrong; it fails rather than passing empty.
ctest_args=(--output-on-failure --no-tests=error -j"$jobs")

bash "$root/scripts/build.sh" "$root/build" -DKORVANTA_BUILD_TESTS=ON -DKORVANTA_BUILD_BENCH=ON \
  -DKORVANTA_SANITIZE=OFF -DKORVANTA_PLAIN_LANES=OFF
(cd "$root/build" && "${display[@]}" ctest "${ctest_args[@]}")

# The wheel solver's plain C++ path (what a machine without SSE2 runs): only the physics tests.
bash "$root/scripts/build.sh" "$root/build-plain" -DKORVANTA_BUILD_TESTS=ON -DKORVANTA_BUILD_BENCH=OFF \
  -DKORVANTA_SANITIZE=OFF -DKORVANTA_PLAIN_LANES=ON -- test_engine_Physics
"$root/build-plain/test_engine_Physics"

bash "$root/scripts/build.sh" "$root/build-sanitize" -DKORVANTA_BUILD_TESTS=ON -DKORVANTA_BUILD_BENCH=OFF \
  -DKORVANTA_SANITIZE=ON -DKORVANTA_PLAIN_LANES=OFF
(cd "$root/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   LSAN_OPTIONS=suppressions="$root/scripts/lsan-system-libs.supp" \
   "${display[@]}" ctest "${ctest_args[@]}")
