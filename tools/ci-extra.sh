#!/usr/bin/env bash
# The slow checks .ci/run adds after the normal suite: the sanitizer build's
# suite and a 200-run bot game under it, every fuzz target for 30 s, 100
# SIGKILLs at random moments, and a 1000-run bot game with every line checked.
# On fewer than 8 cores they are skipped with a line saying so.
set -euo pipefail
cd "$(dirname "$0")/.."

cores=$(nproc)
if [ "$cores" -lt 8 ]; then
  echo "ci-extra: skipped on $cores cores (needs 8): sanitizer suite, fuzzing, crash test, soak"
  exit 0
fi
stage() { echo "== $1 ($(date -u +%T))"; }
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

stage "sanitizer build (ASan + UBSan)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLIDEFALL_SANITIZE=ON "${launcher[@]}" > /dev/null
cmake --build build-asan -j "$cores" > build-asan/build.log || { tail -40 build-asan/build.log; exit 1; }
stage "sanitizer suite"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j "$cores" --timeout 600)
stage "sanitizer bot game, 200 runs"
asan_data=$(mktemp -d)
build-asan/glidefall --headless --autoplay 200 --seed 5 --data-dir "$asan_data" 2> build-asan/autoplay.log |
  tools/check-autoplay-lines --runs 200 || { tail -30 build-asan/autoplay.log; exit 1; }
rm -rf "$asan_data"

stage "fuzzing, 30 s a target"
for target in script tuning strings progress; do
  tools/fuzz.sh "$target" 30
done

stage "crash test, 100 kills"
tools/crash-test 100

stage "soak, 1000 runs"
soak_data=$(mktemp -d)
build/glidefall --headless --autoplay 1000 --seed 9 --data-dir "$soak_data" 2> /dev/null | tools/check-autoplay-lines --runs 1000
rm -rf "$soak_data"
stage "ci-extra done"
