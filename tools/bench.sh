#!/usr/bin/env bash
# Runs the benchmarks (build/jetbolt_bench) and prints one table: each case of
# ours divided by the baseline it is held against, measured side by side in
# the same binary (medians of interleaved repetitions), with the target.
#   tools/bench.sh                 # everything, a few minutes
#   REPS=5 tools/bench.sh          # more repetitions
#   FILTER=Step tools/bench.sh     # only the cases whose names match
#   PLOT=docs/performance-frame-cost.png tools/bench.sh   # also draw the plot (gnuplot)
# BENCH picks the binary; OUT keeps the raw JSON (default: a temporary file).
set -euo pipefail
cd "$(dirname "$0")/.."
bench="${BENCH:-build/jetbolt_bench}"
export JETBOLT_ASSETS="${JETBOLT_ASSETS:-$PWD/assets}"
reps="${REPS:-3}"
out="${OUT:-$(mktemp --suffix=.json)}"
[[ -x "$bench" ]] || { echo "bench.sh: $bench not built (cmake --build build --target jetbolt_bench)" >&2; exit 2; }
"$bench" --benchmark_filter="${FILTER:-.}" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_format=json \
    --benchmark_out="$out" --benchmark_out_format=json >/dev/null
python3 - "$out" "${PLOT:-}" <<'EOF'
import json, subprocess, sys, tempfile

data = json.load(open(sys.argv[1]))
med, sd = {}, {}
for b in data["benchmarks"]:
    if b.get("aggregate_name") == "median":
        med[b["run_name"]] = b
    elif b.get("aggregate_name") == "stddev":
        sd[b["run_name"]] = b

def t(name):  # real time in microseconds
    b = med.get(name)
    if not b:
        return None
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
    return b["real_time"] * scale

rows = []
def ratio(what, ours, base, target, ok):
    a, b = t(ours), t(base)
    if a is None or b is None:
        return
    r = a / b
    rows.append((what, f"{a:,.1f}", f"{b:,.1f}", f"{r:.2f}", target, "yes" if ok(r) else "NO"))

for n in (10, 50, 200, 1000, 5000):
    ratio(f"physics step, {n} bodies", f"BM_EngineStep/{n}", f"BM_BareBox2DStep/{n}",
          "<= 1.15", lambda r: r <= 1.15)
for n in (10, 50, 200, 1000, 5000):
    b = med.get(f"BM_StepSideBySide/{n}")
    if b and "ratio" in b:
        r = b["ratio"]
        spread = sd.get(b["run_name"], {}).get("ratio")
        shown = f"{r:.2f}" + (f" (sd {spread:.2f})" if spread is not None else "")
        rows.append((f"physics step side by side, {n} bodies", "-", "-", shown, "<= 1.15",
                     "yes" if r <= 1.15 else "NO"))
for n in (200, 1000):
    ratio(f"600 steps from the drop, sleeping, {n}", f"BM_EngineSettle600/{n}",
          f"BM_BareBox2DSettle600/{n}", "-", lambda r: True)
for n in (200, 1000):
    ratio(f"a step with every body asleep, {n}", f"BM_EngineRestingStep/{n}",
          f"BM_BareBox2DRestingStep/{n}", "-", lambda r: True)
for n in (1000, 2000, 4000, 8000):
    ratio(f"teardown, {n} bodies", f"BM_EngineTeardown/{n}/iterations:15",
          f"BM_BareWorldDelete/{n}/iterations:15",
          "<= 10", lambda r: r <= 10)
for n in (1000, 8000):
    b = med.get(f"BM_TeardownSideBySide/{n}/iterations:40")
    if b and "ratio" in b:
        r = b["ratio"]
        spread = sd.get(b["run_name"], {}).get("ratio")
        shown = f"{r:.2f}" + (f" (sd {spread:.2f})" if spread is not None else "")
        rows.append((f"teardown side by side, {n} bodies", "-", "-", shown, "<= 10",
                     "yes" if r <= 10 else "NO"))
for i in (0, 3, 7):
    ratio(f"headless first frame, scene {i}", f"BM_HeadlessFirstFrame/{i}",
          f"BM_ParseSceneFiles/{i}", "<= 3", lambda r: r <= 3)
ratio("save of the player file", "BM_SavePlayer/real_time",
      "BM_BareWriteFsyncRename/real_time", "~ 1",
      lambda r: r <= 1.2)
ratio("level 1 drawn in parts, camera moving, SDL software renderer",
      "BM_Level1MovingFrameDrawn/1", "BM_Level1MovingFrameDrawn/0", "-", lambda r: True)
for i in range(12):
    b = med.get(f"BM_SceneFrames/{i}/iterations:3000")
    if b:
        x = 16666.7 / t(b["run_name"])
        rows.append((f"scene {i}, 50 s of play", f"{t(b['run_name']):,.1f}", "16,666.7",
                     f"{x:,.0f}x real time", ">= 1000x", "yes" if x >= 1000 else "NO"))

head = ("case", "ours us", "baseline us", "ratio", "target", "met")
w = [max(len(str(r[i])) for r in rows + [head]) for i in range(6)]
line = lambda r: "| " + " | ".join(str(c).ljust(w[i]) for i, c in enumerate(r)) + " |"
print(line(head))
print("|" + "|".join("-" * (x + 2) for x in w) + "|")
for r in rows:
    print(line(r))

plot = sys.argv[2]
if plot:
    pts = []
    for n in (10, 50, 200, 1000, 5000):
        pts.append((n, t(f"BM_EngineStep/{n}"), t(f"BM_BareBox2DStep/{n}"),
                    t(f"BM_SpidersFrame/{n}")))
    dat = tempfile.NamedTemporaryFile("w", suffix=".dat", delete=False)
    for p in pts:
        dat.write(" ".join("nan" if v is None else str(v) for v in p) + "\n")
    dat.close()
    script = f"""
set terminal pngcairo size 900,560 font ',11'
set output '{plot}'
set logscale xy
set xlabel 'bodies or spiders'
set ylabel 'microseconds'
set title 'Cost against the number of things (medians, tools/bench.sh)'
set key top left
set grid
plot '{dat.name}' using 1:2 with linespoints title 'engine physics step (sleeping off)', \\
     '{dat.name}' using 1:3 with linespoints title 'bare Box2D step, same world', \\
     '{dat.name}' using 1:4 with linespoints title 'whole frame, hazards level + N spiders'
"""
    try:
        subprocess.run(["gnuplot"], input=script, text=True, check=True)
        print(f"\nplot: {plot}")
    except FileNotFoundError:
        print("\nno plot: gnuplot is not installed (apt-get install gnuplot-nox)")
EOF
