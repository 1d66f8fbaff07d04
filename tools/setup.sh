#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing: with apt-get
# directly as root, through sudo when it is there, otherwise it prints the command to run.
# `tools/setup.sh clang` also installs clang with its sanitizer runtimes and libFuzzer, for
# the sanitizer build of CI and tools/fuzz.sh.
set -euo pipefail
pkgs=(build-essential cmake pkg-config clang-format libbox2d-dev libsdl2-dev libsdl2-mixer-dev
      libsdl2-ttf-dev libsdl2-image-dev libsqlite3-dev nlohmann-json3-dev libgtest-dev libgmock-dev
      libbenchmark-dev fonts-dejavu-core fonts-unifont libfontconfig-dev libbackward-cpp-dev libdw-dev
      desktop-file-utils appstream python3 tiled)
[ "${1:-}" = clang ] && pkgs+=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
install=(env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends
         "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  "${install[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo "${install[@]}"
else
  echo "tools/setup.sh: not root and no sudo; as root, run:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
