#!/usr/bin/env bash
# Set up, build and start the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target jetbolt -j"$(nproc)"
exec build/jetbolt "$@"
