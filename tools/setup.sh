#!/usr/bin/env bash
# Installs the Debian packages the build needs (when any is missing) and
# builds the game, its tests and benchmarks into build/.
#   tools/setup.sh                      the packages and the build
#   tools/setup.sh --install PACKAGE...  only installs those of the named packages
#                                        that are missing (tools/web.sh's)
set -euo pipefail
cd "$(dirname "$0")/.."

# Installs the packages given that are not installed yet, with sudo when not root.
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

if [ "${1:-}" = "--install" ]; then
  shift
  install_missing "$@"
  exit 0
fi

install_missing \
  build-essential cmake ninja-build pkg-config \
  libsdl2-dev libepoxy-dev libbullet-dev libimgui-dev libsqlite3-dev libmimalloc-dev \
  libglm-dev libstb-dev nlohmann-json3-dev libspdlog-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-roboto fonts-dejavu-core \
  xvfb xauth libgl1-mesa-dri \
  clang-14 libclang-rt-14-dev python3

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
