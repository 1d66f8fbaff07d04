#!/usr/bin/env bash
# The box world of the physics benchmarks (rows of crates and balls, 50 to a
# row, on a wide floor, 1 kg each, 0.02 s steps) stepped 600 times from the
# drop in Godot 3's headless server and in our engine, sleeping allowed in
# both. Needs godot3-server (Debian package); not part of CI.
#   tools/compare_godot.sh            # 200 and 1000 bodies
#   COUNTS="200" SLEEP=false tools/compare_godot.sh
set -euo pipefail
cd "$(dirname "$0")/.."
godot="${GODOT:-godot3-server}"
bench="${BENCH:-build/jetbolt_bench}"
export JETBOLT_ASSETS="${JETBOLT_ASSETS:-$PWD/assets}"
counts="${COUNTS:-200 1000}"
sleep_ok="${SLEEP:-true}"
command -v "$godot" >/dev/null || { echo "compare_godot.sh: $godot not installed" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/project.godot" <<'EOF'
config_version=4
[application]
run/low_processor_mode_sleep_usec=0
[physics]
common/physics_fps=50
2d/default_gravity=490.5
2d/default_gravity_vector=Vector2( 0, 1 )
EOF
cat >"$work/boxes.gd" <<'EOF'
extends SceneTree
# Same layout as the engine's benchmark world, in Godot's pixels at 50 to the
# metre (its broad phase hashes 128-pixel cells); y grows downwards.
const S = 50.0
var steps = 0
var started = 0
var count = 0
var bodies = []
var counting = false  # a separate run: counting would slow the timed one
var awake_steps = 0
var all_asleep = 0

func body(pos, ball):
	var b = RigidBody2D.new()
	b.position = pos * S
	b.mass = 1.0
	b.angular_damp = 0.05
	b.can_sleep = OS.get_environment("SLEEP") != "false"
	var s = CollisionShape2D.new()
	if ball:
		s.shape = CircleShape2D.new()
		s.shape.radius = 0.5 * S
	else:
		s.shape = RectangleShape2D.new()
		s.shape.extents = Vector2(0.5, 0.5) * S
	b.add_child(s)
	var m = PhysicsMaterial.new()
	m.friction = 0.4
	b.physics_material_override = m
	root.add_child(b)
	bodies.append(b)

func _init():
	count = int(OS.get_environment("COUNT"))
	counting = OS.get_environment("AWAKE") == "true"
	var floor_body = StaticBody2D.new()
	floor_body.position = Vector2(0, 0.5) * S
	var fs = CollisionShape2D.new()
	fs.shape = RectangleShape2D.new()
	fs.shape.extents = Vector2(100, 0.5) * S
	floor_body.add_child(fs)
	root.add_child(floor_body)
	for i in range(count):
		body(Vector2(-50 + (i % 50) * 2, -(1 + (i / 50) * 1.2)), i % 3 == 0)

func _iteration(_delta):
	if steps == 0:
		started = OS.get_ticks_usec()
	steps += 1
	if counting and steps > 1 and steps <= 601:
		var awake = 0
		for b in bodies:
			if not b.sleeping:
				awake += 1
		awake_steps += awake
		if awake == 0 and all_asleep == 0:
			all_asleep = steps - 1
		if awake > 0:
			all_asleep = 0
	if steps == 601:
		print("godot_ms ", (OS.get_ticks_usec() - started) / 1000.0)
		print("godot_awake ", awake_steps, " ", all_asleep)
		quit()
	return false
EOF
printf '| bodies | Godot 3 ms | ours ms | ours / Godot | awake body-steps, Godot / Box2D | all asleep at step, Godot / Box2D |\n|---|---|---|---|---|---|\n'
for n in $counts; do
    g=$(COUNT=$n SLEEP=$sleep_ok "$godot" --path "$work" --fixed-fps 50 -s boxes.gd 2>/dev/null |
        awk '/^godot_ms/ {print $2}')
    # How much each engine simulates: a counting run on each side, not timed.
    ga=$(COUNT=$n SLEEP=$sleep_ok AWAKE=true "$godot" --path "$work" --fixed-fps 50 -s boxes.gd \
        2>/dev/null | awk '/^godot_awake/ {print $2, $3}')
    ba=$("$bench" --benchmark_filter="BM_BareBox2DAwakeSteps/$n/" --benchmark_format=json 2>/dev/null |
        python3 -c 'import json,sys
b=json.load(sys.stdin)["benchmarks"][0]
print(int(b["awake_body_steps"]), int(b["all_asleep_at_step"]))')
    filter="BM_EngineSettle600/$n\$"
    [[ "$sleep_ok" == false ]] && filter="BM_EngineStep/$n\$"
    o=$("$bench" --benchmark_filter="$filter" --benchmark_format=json 2>/dev/null |
        python3 -c 'import json,sys
b=json.load(sys.stdin)["benchmarks"][0]
s={"ns":1e-6,"us":1e-3,"ms":1.0}[b["time_unit"]]
print(b["real_time"]*s)')
    [[ "$sleep_ok" == false ]] && o=$(python3 -c "print($o * 600)")
    python3 -c "print(f'| $n | {float(\"$g\"):.1f} | {float(\"$o\"):.1f} | {float(\"$o\")/float(\"$g\"):.2f} |', end='')"
    read -r gs gt <<<"$ga"
    read -r bs bt <<<"$ba"
    echo " $gs / $bs | $gt / $bt |"
done
