#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for a while
# (FUZZ_SECONDS per target, default 40): the save-file reader from the
# save-format reference streams, the scene and prefab reader from the shipped
# scenes, maps and prefabs, the script parser from the shipped scripts; each
# also from its corpus in tests/data/fuzz. New inputs go to a scratch folder;
# copy the ones worth keeping (small!) into the corpus. Prints, per target, the
# inputs run and the executions per second.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
missing=()
for p in clang-14 libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
build="${FUZZ_BUILD_DIR:-build-fuzz}"
seconds="${FUZZ_SECONDS:-40}"
targets=(nrbf_fuzzer scene_fuzzer script_fuzzer)
[ -n "${FUZZ_TARGETS:-}" ] && read -r -a targets <<<"$FUZZ_TARGETS"
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DJB_FUZZ=ON -DJB_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo ${FUZZ_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
summary=()
for t in "${targets[@]}"; do
  case "$t" in
    nrbf_fuzzer) seeds=(tests/data/save-format) ;;
    scene_fuzzer) seeds=(tests/data/fuzz/scene assets/scenes assets/prefabs) ;;
    script_fuzzer) seeds=(tests/data/fuzz/script assets/scripts) ;;
  esac
  mkdir -p "$scratch/$t"
  echo "== $t for ${seconds}s"
  # Recurse into the seed folders: libFuzzer reads only the top level of each.
  seedlist=()
  while IFS= read -r -d '' d; do seedlist+=("$d"); done < <(find "${seeds[@]}" -type d -print0)
  rc=0
  "$build/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -artifact_prefix="$build/$t-" \
    "$scratch/$t" "${seedlist[@]}" >"$scratch/$t.log" 2>&1 || rc=$?
  grep -E "^stat::" "$scratch/$t.log" || true
  if [ "$rc" -ne 0 ]; then
    tail -60 "$scratch/$t.log"
    echo "$t found a fault (exit $rc); the input is named above"
    exit 1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$scratch/$t.log" | grep -o '[0-9]*$' || echo 0)
  rate=$(grep -o 'stat::average_exec_per_sec: [0-9]*' "$scratch/$t.log" | grep -o '[0-9]*$' || echo 0)
  summary+=("$t: $runs inputs in ${seconds}s, $rate exec/s")
done
printf '%s\n' "${summary[@]}"
