#!/usr/bin/env bash
# The slow checks .ci/run adds after the normal suite: the sanitizer build's
# suite and a 200-run bot game under it, every fuzz target for 30 s, 100
# SIGKILLs at random moments, and a 1000-run bot game with every line checked.
# The independent ones run side by side. On fewer than 8 cores they are
# skipped with a line saying so.
set -euo pipefail
cd "$(dirname "$0")/.."

cores=$(nproc)
if [ "$cores" -lt 8 ]; then
  echo "ci-extra: skipped on $cores cores (needs 8): sanitizer suite, fuzzing, crash test, soak"
  exit 0
fi
stage() { echo "== $1 ($(date -u +%T))"; }
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Runs "$@" in the background, its output kept in $logs/NAME.
declare -A jobs
start() {
  local name=$1
  shift
  "$@" > "$logs/$name" 2>&1 &
  jobs[$name]=$!
}
# Waits for every started job, prints its output, and fails if any failed.
finish() {
  local failed=0
  for name in "${!jobs[@]}"; do
    if wait "${jobs[$name]}"; then echo "-- $name: ok"; else echo "-- $name: FAILED"; failed=1; fi
    sed 's/^/   /' "$logs/$name" | tail -40
  done
  jobs=()
  return $failed
}

stage "sanitizer build (ASan + UBSan) and fuzz build (clang, libFuzzer)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLIDEFALL_SANITIZE=ON > /dev/null
start asan-build cmake --build build-asan -j "$cores"
start fuzz-build env FUZZ_BUILD_JOBS="$cores" tools/fuzz.sh script 0
finish

stage "sanitizer suite"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The web build's browser test plays the web build, not this one.
(cd build-asan && ctest --output-on-failure -j "$cores" --timeout 600 -E '^Web\.')

stage "side by side: sanitizer bot game (200 runs), fuzzing (30 s a target), crash test (100 kills), soak (1000 runs)"
asan_data=$(mktemp -d) soak_data=$(mktemp -d)
start asan-autoplay bash -o pipefail -c "build-asan/glidefall --headless --autoplay 200 --seed 5 --data-dir $asan_data \
  2> $logs/asan-autoplay.stderr | tools/check-autoplay-lines --runs 200 || { tail -30 $logs/asan-autoplay.stderr; exit 1; }"
for target in script tuning strings progress replay ghost; do
  start "fuzz-$target" env FUZZ_NO_BUILD=1 tools/fuzz.sh "$target" 30
done
start crash-test tools/crash-test 100
start soak bash -o pipefail -c "build/glidefall --headless --autoplay 1000 --seed 9 --data-dir $soak_data 2> /dev/null |
  tools/check-autoplay-lines --runs 1000"
status=0
finish || status=1
rm -rf "$asan_data" "$soak_data"
stage "ci-extra done"
exit $status
