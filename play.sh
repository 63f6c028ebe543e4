#!/usr/bin/env bash
# Sets up (Debian packages, build) and starts the game in a window.
# Extra arguments go to the game, e.g. ./play.sh --size 1080x2400
# With no display the bot plays three runs under a virtual one instead,
# leaving a few screenshots in a folder it names.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shots=$(mktemp -d "${TMPDIR:-/tmp}/glidefall-shots-XXXXXX")
  progress=$(mktemp -d "${TMPDIR:-/tmp}/glidefall-bot-XXXXXX")
  echo "No display found: the bot plays three runs under a virtual display (xvfb-run)."
  echo "Screenshots go to $shots"
  code=0
  xvfb-run -a -s "-screen 0 1280x2560x24" build/glidefall --autoplay 3 --shots "$shots" \
    --data-dir "$progress" "$@" || code=$?
  rm -rf "$progress"
  echo "Screenshots in $shots:"
  ls "$shots"
  exit "$code"
fi
exec build/glidefall "$@"
