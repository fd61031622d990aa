#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build for a fixed time, starting from its corpus
# under fuzz/corpus/NAME. New inputs go to a scratch folder, so the committed
# corpus stays small. Exits non-zero when a fuzzer finds a crash; the input is
# left in BUILD_DIR as fuzz-NAME-crash-*.
#   fuzz/run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
build="$(cd "${1:?usage: run-fuzzers.sh BUILD_DIR SECONDS}" && pwd)"
seconds="${2:-60}"
here="$(cd "$(dirname "$0")" && pwd)"
export QT_QPA_PLATFORM=offscreen
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
status=0
for name in rtf; do
  exe="$build/bin/fuzz_$name"
  [ -x "$exe" ] || { echo "missing $exe (build the target fuzz_targets)"; exit 1; }
  mkdir -p "$scratch/$name"
  dict=()
  [ -f "$here/$name.dict" ] && dict=(-dict="$here/$name.dict")
  echo "== fuzz_$name for ${seconds}s"
  # Qt keeps some one-time allocations to the end: no leak detection.
  if ! "$exe" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
       -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$build/fuzz-$name-" \
       "$scratch/$name" "$here/corpus/$name" 2> "$scratch/$name.log"; then
    tail -n 60 "$scratch/$name.log"
    echo "fuzz_$name found a failure"
    status=1
  else
    grep -E "stat::number_of_executed_units|Done" "$scratch/$name.log" || true
  fi
done
exit $status
