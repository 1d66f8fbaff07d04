#!/usr/bin/env bash
# CPU use of the game in a window under Xvfb (Mesa's software renderer, 60 Hz),
# all its threads, as a share of one core, over seconds 3 to 9 of a run:
#   tools/window_cpu.sh 3                                   # level 1, the hero standing
#   tools/window_cpu.sh 3 assets/scripts/levels/level1.txt  # level 1 played by its replay
#   tools/window_cpu.sh 0                                   # the title
# JETBOLT picks the binary. Other work on the machine slows the renderer's
# threads too: compare builds side by side, not with yesterday's figure.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="$(realpath "${JETBOLT:-build/jetbolt}")"
scene="${1:?usage: tools/window_cpu.sh SCENE [SCRIPT]}"
script="${2:-}"
export JETBOLT_ASSETS="${JETBOLT_ASSETS:-$PWD/assets}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
args=(--scene "$scene" --frames 720 --data-dir "$data")
[[ -n "$script" ]] && args+=(--script "$(realpath "$script")")
xvfb-run -a -s "-screen 0 1280x720x24" "$bin" "${args[@]}" >/dev/null 2>&1 &
runner=$!
pid=""
for _ in $(seq 100); do
    pid="$(pgrep -n -f "^$bin --scene $scene --frames 720 --data-dir $data" || true)"
    [[ -n "$pid" ]] && break
    sleep 0.1
done
[[ -n "$pid" ]] || { echo "window_cpu.sh: the game did not start" >&2; exit 1; }
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
sleep 3
a="$(ticks)" t0="$(date +%s.%N)"
sleep 6
b="$(ticks)" t1="$(date +%s.%N)"
python3 -c "print(f'{($b - $a) / $(getconf CLK_TCK) / ($t1 - $t0) * 100:.0f} % of one core')"
wait "$runner" || true
