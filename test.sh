#!/usr/bin/env bash
# Sets up (Debian packages, build) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 300
