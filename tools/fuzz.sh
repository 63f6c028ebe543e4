#!/usr/bin/env bash
# Fuzzes one reader of outside files for a while:
#   tools/fuzz.sh TARGET SECONDS      TARGET: script, tuning, strings, progress, replay or ghost (SECONDS 0: build only)
# Builds the target with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, starts from the seed corpus in
# fuzz/corpus/TARGET and writes any input that breaks the reader into
# fuzz/regressions/TARGET/, where the test suite replays it from then on.
# Ends with a line "fuzz TARGET: N executions in S s" and a non-zero code on a find.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:-}
seconds=${2:-30}
case "$target" in
  script | tuning | strings | progress | replay | ghost) ;;
  *) echo "usage: tools/fuzz.sh script|tuning|strings|progress|replay|ghost SECONDS" >&2; exit 2 ;;
esac
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "tools/fuzz.sh: SECONDS must be a whole number" >&2; exit 2; }

if [ ! -f build-fuzz/build.ninja ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLIDEFALL_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 > /dev/null
fi
# SECONDS 0 builds every target and runs none (tools/ci-extra.sh then runs them side by side).
built=("fuzz_$target")
[ "$seconds" -eq 0 ] && built=(fuzz_script fuzz_tuning fuzz_strings fuzz_progress fuzz_replay fuzz_ghost)
if [ -z "${FUZZ_NO_BUILD:-}" ]; then
  cmake --build build-fuzz --target "${built[@]}" -j "${FUZZ_BUILD_JOBS:-$(nproc)}" > build-fuzz/build-$target.log ||
    { tail -30 build-fuzz/build-$target.log >&2; exit 1; }
fi
[ "$seconds" -eq 0 ] && { echo "fuzz: built ${built[*]}"; exit 0; }

# The corpus grows in the build folder; the seeds in the repository stay as they are.
work=build-fuzz/corpus-$target
mkdir -p "$work" "fuzz/regressions/$target"
log=build-fuzz/fuzz-$target.log
status=0
"build-fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="fuzz/regressions/$target/" "$work" "fuzz/corpus/$target" > "$log" 2>&1 || status=$?
runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
took=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || echo "$seconds")
echo "fuzz $target: ${runs:-0} executions in ${took:-$seconds} s"
if [ "$status" -ne 0 ]; then
  grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -20 >&2
  echo "fuzz $target: the reader broke; the input is kept in fuzz/regressions/$target/" >&2
fi
exit "$status"
