#!/usr/bin/env bash
# Runs every shipped script and every shipped scene headless and writes their
# dumps into OUT_DIR, so two builds can be compared byte for byte:
#   tools/dump_all.sh /tmp/before && (change, rebuild) && tools/dump_all.sh /tmp/after
#   diff -r /tmp/before /tmp/after
# FRAMES (default 600) is how long each scene runs; JETBOLT picks the binary.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:?usage: tools/dump_all.sh OUT_DIR}"
bin="${JETBOLT:-build/jetbolt}"
save="${JETBOLT_SAVE:-$(dirname "$bin")/jetbolt-save}"
frames="${FRAMES:-600}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # name, then the runner's options
    local name="$1"
    shift
    if ! "$bin" --headless "$@" --dump "$out/$name.jsonl" >"$out/$name.out" 2>&1; then
        echo "FAILED: $name" >&2
        status=1
    fi
    # Temporary data dirs differ from run to run.
    sed -i -E -e "s#/jetbolt-run-[0-9]+-[0-9]+#/jetbolt-run-PID#g" -e "s#$work#WORK#g" "$out/$name.jsonl"
}
status=0

# Scripts, each with the set-up its header describes.
mkdir -p "$work/new" "$work/death" "$work/finish"
run script-new_user_to_level1 --scene 0 --data-dir "$work/new" \
    --script assets/scripts/new_user_to_level1.txt --frames 240
"$save" write-player "$work/death/dataManager.fun" coins=100 >/dev/null
run script-death_buys_energy --scene 0 --data-dir "$work/death" \
    --script assets/scripts/death_buys_energy.txt --frames 1800
run script-finish_level1_claim --scene 0 --data-dir "$work/finish" \
    --script assets/scripts/finish_level1_claim.txt --frames 6600
run script-hazards --scene assets/scenes/test/hazards.tmj --script assets/scripts/hazards.txt
mkdir -p "$work/gift"
run script-title_gift --scene 0 --data-dir "$work/gift" --script assets/scripts/title_gift.txt

# Each level's replay on its scene, to its last line.
replay() {  # script name, scene index
    local script="assets/scripts/levels/$1.txt"
    local last
    last="$(grep -Eo '^[0-9]+' "$script" | tail -1)"
    run "replay-$1" --scene "$2" --script "$script" --frames "$((last + 60))"
}
replay arcade_run 1
for i in 1 2 3 4 5 6; do replay "level$i" $((i + 2)); done
replay training 9
replay boss 10
replay level_extra 11

# Every scene of the catalog, the sandbox and the test scenes, in memory.
for i in $(seq 0 11); do run "scene-$i" --scene "$i" --frames "$frames"; done
for f in assets/scenes/sandbox.tmj assets/scenes/test/*.tmj assets/scenes/test/*.json; do
    run "file-$(basename "${f%.*}")" --scene "$f" --frames "$frames"
done
exit $status
