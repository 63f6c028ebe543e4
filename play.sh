#!/usr/bin/env bash
# Sets up (Debian packages, build) and starts the game in a window.
# Extra arguments go to the game, e.g. ./play.sh --size 1080x2400
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running under a virtual one (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1280x2560x24" build/glidefall "$@"
fi
exec build/glidefall "$@"
