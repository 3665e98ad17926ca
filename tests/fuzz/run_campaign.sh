#!/usr/bin/env bash
# A long fuzzing campaign for the dictionary engine.
# Usage: run_campaign.sh [SECONDS] [WORKERS] [--merge]
#   SECONDS  how long to run (default 3600)
#   WORKERS  parallel fuzzing processes (default: half the processors)
#   --merge  afterwards, fold the inputs that found new code into the seed corpus
# Crashes and hangs land in build/fuzz-campaign/artifacts; rerun one with
#   build/fuzz-campaign/tests/fuzz/fuzz_dictionary FILE
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-3600}"
workers="${2:-$(( ($(nproc) + 1) / 2 ))}"
merge="${3:-}"
build="$top/build/fuzz-campaign"

CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUANDRY_SANITIZE=ON \
  -DQUANDRY_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_dictionary

target="$build/tests/fuzz/fuzz_dictionary"
corpus="$build/campaign-corpus"
artifacts="$build/artifacts"
mkdir -p "$corpus" "$artifacts"

cd "$build"
echo "fuzzing for ${seconds}s with $workers workers; corpus $corpus" >&2
status=0
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -jobs="$workers" -workers="$workers" -artifact_prefix="$artifacts/" \
  "$corpus" "$top/tests/fuzz/corpus" || status=$?

if [ "$merge" = "--merge" ]; then
  "$target" -merge=1 "$top/tests/fuzz/corpus" "$corpus"
fi
if compgen -G "$artifacts/*" >/dev/null; then
  echo "findings in $artifacts:" >&2
  ls -l "$artifacts" >&2
  exit 1
fi
exit "$status"
