#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for a while
# (FUZZ_SECONDS per target, default 40): the save-file reader from the
# save-format reference streams, the scene and prefab reader from the shipped
# scenes, maps and prefabs, the script parser from the shipped scripts; each
# also from its corpus in tests/data/fuzz. New inputs go to a scratch folder;
# copy the ones worth keeping (small!) into the corpus. Prints, per target, the
# inputs run and the executions per second.
# The targets run side by side, as many at once as there are cores (FUZZ_JOBS).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh clang
build="${FUZZ_BUILD_DIR:-build-fuzz}"
seconds="${FUZZ_SECONDS:-40}"
jobs="${FUZZ_JOBS:-$(nproc)}"
targets=(nrbf_fuzzer scene_fuzzer script_fuzzer)
[ -n "${FUZZ_TARGETS:-}" ] && read -r -a targets <<<"$FUZZ_TARGETS"
# shellcheck disable=SC2086
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DJB_FUZZ=ON -DJB_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DJB_LINE_TABLES="${JB_LINE_TABLES:-OFF}" ${FUZZ_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fuzz_one() {
  local t=$1 seeds=() seedlist=() d rc=0
  case "$t" in
    nrbf_fuzzer) seeds=(tests/data/save-format) ;;
    scene_fuzzer) seeds=(tests/data/fuzz/scene assets/scenes assets/prefabs) ;;
    script_fuzzer) seeds=(tests/data/fuzz/script assets/scripts) ;;
  esac
  mkdir -p "$scratch/$t"
  # Recurse into the seed folders: libFuzzer reads only the top level of each.
  while IFS= read -r -d '' d; do seedlist+=("$d"); done < <(find "${seeds[@]}" -type d -print0)
  "$build/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/$t-" "$scratch/$t" "${seedlist[@]}" >"$scratch/$t.log" 2>&1 || rc=$?
  echo "$rc" >"$scratch/$t.rc"
}

echo "== ${targets[*]} for ${seconds}s each, $jobs at a time"
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$t" &
  running=$((running + 1))
done
wait

summary=()
failed=0
for t in "${targets[@]}"; do
  rc=$(cat "$scratch/$t.rc" 2>/dev/null || echo 1)
  echo "== $t"
  grep -E "^stat::" "$scratch/$t.log" || true
  if [ "$rc" -ne 0 ]; then
    tail -60 "$scratch/$t.log"
    echo "$t found a fault (exit $rc); the input is named above"
    failed=1
    continue
  fi
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$scratch/$t.log" | grep -oE '[0-9]+$' || echo 0)
  rate=$(grep -oE 'stat::average_exec_per_sec: *[0-9]+' "$scratch/$t.log" | grep -oE '[0-9]+$' || echo 0)
  summary+=("$t: $runs inputs in ${seconds}s, $rate exec/s")
done
[ ${#summary[@]} -gt 0 ] && printf '%s\n' "${summary[@]}"
exit "$failed"
