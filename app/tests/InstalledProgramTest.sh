#!/usr/bin/env bash
# The installed program runs from any working folder with the data installed
# beside it, prints its version, and ends with code 2 naming where it looked
# when its data is missing. Usage: InstalledProgramTest.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
prefix=$(mktemp -d "${TMPDIR:-/tmp}/glidefall-prefix-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/glidefall share/glidefall/data/tuning.json share/glidefall/data/strings.json \
         share/applications/glidefall.desktop share/icons/hicolor/256x256/apps/glidefall.png; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
grep -q '^Exec=glidefall$' "$prefix/share/applications/glidefall.desktop" || fail "desktop entry runs something else"

cd /
unset GLIDEFALL_ASSETS
"$prefix/bin/glidefall" --version | grep -Eq '^glidefall [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version"
"$prefix/bin/glidefall" --headless --frames 5 --data-dir "$prefix/progress" 2>/dev/null || fail "installed program did not run from /"
[ -f "$prefix/progress/progress.db" ] || fail "no saved progress written"

mv "$prefix/share/glidefall" "$prefix/share/moved"
code=0
err=$("$prefix/bin/glidefall" --headless --frames 5 --data-dir "$prefix/progress" 2>&1) || code=$?
[ "$code" -eq 2 ] || fail "missing data ended with $code, not 2"
case "$err" in *"$prefix/share/glidefall/data"*) ;; *) fail "message does not name the share folder: $err" ;; esac
echo "installed program: ok"
