#!/usr/bin/env bash
# The physics glue of a headless run, from the stacks of a profile: the share of
# samples inside PhysicsWorld::Step but not b2World::Step (pose sync, collider
# checks, write-back), plus the contact dispatch, against b2World::Step's share.
#   tools/physics_glue.sh                    # level 5, 6000 frames
#   JETBOLT=BINARY tools/physics_glue.sh 7 6000
# Counting the samples whose stack holds each name is steadier than perf
# report's lines, which sometimes split b2World::Step in two.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${JETBOLT:-build/jetbolt}"
scene="${1:-7}"
frames="${2:-6000}"
export JETBOLT_ASSETS="${JETBOLT_ASSETS:-$PWD/assets}"
data="$(mktemp --suffix=.perf)"
trap 'rm -f "$data"' EXIT
perf record -q -F 20000 --call-graph dwarf,16384 -o "$data" "$bin" --headless --scene "$scene" \
    --frames "$frames" >/dev/null 2>&1
perf script -i "$data" -F ip,sym 2>/dev/null | python3 -c '
import sys
n = step = b2 = dispatch = 0
for block in sys.stdin.read().split("\n\n"):
    if not block.strip():
        continue
    n += 1
    inStep = "PhysicsWorld::Step" in block
    step += inStep
    b2 += inStep and "b2World::Step" in block
    dispatch += "PhysicsWorld::DispatchContacts" in block
if not b2:
    sys.exit("physics_glue.sh: no sample inside b2World::Step")
print(f"samples {n}: PhysicsWorld::Step {step / n:.3f}, b2World::Step {b2 / n:.3f}, "
      f"dispatch {dispatch / n:.3f}; glue / Box2D {(step - b2) / b2:.2f}, "
      f"with the dispatch {(step - b2 + dispatch) / b2:.2f}")
'
