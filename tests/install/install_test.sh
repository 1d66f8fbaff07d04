#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR, checks the desktop files with the
# distributions' own validators and plays the installed game headless from
# another folder, with no way back to the source tree.
# usage: install_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 app=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/jb-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
root="$work/root/usr"
for f in bin/jetbolt bin/jetbolt-save share/jetbolt/assets/scenes/catalog.json \
         "share/applications/$app.desktop" "share/metainfo/$app.metainfo.xml" \
         share/man/man6/jetbolt.6 share/doc/jetbolt/LICENSE; do
  [ -e "$root/$f" ] || fail "missing $f"
done
for s in 16 32 48 64 128 256; do
  icon="$root/share/icons/hicolor/${s}x${s}/apps/$app.png"
  [ -s "$icon" ] || fail "missing icon $icon"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$icon is no PNG"
done

desktop-file-validate "$root/share/applications/$app.desktop"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/$app.metainfo.xml" >"$work/as.log" ||
  { cat "$work/as.log"; fail "metainfo does not validate"; }

# The installed binaries, from an unrelated folder, with nothing pointing at the build.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
unset JETBOLT_ASSETS
export XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" SDL_AUDIODRIVER=dummy
version=$("$root/bin/jetbolt" --version | head -1)
[[ $version =~ ^jetbolt\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "jetbolt --version printed '$version'"
grep -q "<release version=\"${version#jetbolt }\"" "$root/share/metainfo/$app.metainfo.xml" ||
  fail "metainfo has no release $version"
"$root/bin/jetbolt-save" --version | grep -q "^jetbolt-save ${version#jetbolt }$" ||
  fail "jetbolt-save --version"
"$root/bin/jetbolt" --headless --scene 0 --frames 30 --dump "$work/d.jsonl" ||
  fail "the installed game did not play the title scene"
grep -q '"scene":0' "$work/d.jsonl" || fail "the dump is not of the title scene"

# Every option the game takes is in its man page.
for opt in $({ "$root/bin/jetbolt" --help; "$root/bin/jetbolt" --headless --help; } |
             grep -o '^  --[a-z-]*' | sort -u); do
  grep -qF -- "$(printf '%s' "$opt" | sed 's/-/\\-/g')" "$root/share/man/man6/jetbolt.6" ||
    fail "the man page misses $opt"
done
echo "install test: passed"
