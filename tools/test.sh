#!/usr/bin/env bash
# Set up, build and run the whole test suite; exits non-zero on any failure.
# BUILD_DIR and CMAKE_ARGS select another build (the sanitizer run of CI);
# JB_WERROR=ON makes every warning an error (CI), off otherwise; JB_LINE_TABLES=ON builds
# with line tables only for debug info (CI: quicker, and enough for every stack it prints).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
build="${BUILD_DIR:-build}"
# shellcheck disable=SC2086
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJB_WERROR="${JB_WERROR:-OFF}" \
  -DJB_LINE_TABLES="${JB_LINE_TABLES:-OFF}" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300
