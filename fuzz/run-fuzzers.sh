#!/usr/bin/env bash
# Runs the RTF fuzzer of a fuzz build for a fixed time. It starts from the
# committed corpus (fuzz/corpus/rtf: small inputs, and every failure a fuzzer
# found, kept as a regression input) and from seeds made of the RTF files of
# the test fixtures and the program's page texts: each as it stands, cut in two,
# and as the program's writer writes it. New inputs go to a scratch folder
# (or to CRIX_FUZZ_KEEP), so the committed corpus stays small. Exits non-zero
# when the fuzzer finds a failure; the input is left in BUILD_DIR as
# fuzz-rtf-crash-* (or -timeout-, -oom-).
#   fuzz/run-fuzzers.sh BUILD_DIR SECONDS [JOBS]
# JOBS > 1 runs that many fuzzers on one corpus, each for SECONDS (a long
# campaign; the machine is shared, so keep it small), and prints the
# executions of all of them. CRIX_FUZZ_TARGET=fuzz_rtf_ubsan runs the lighter
# build without AddressSanitizer (for long campaigns; replay what it finds in
# fuzz_rtf).
set -euo pipefail
build="$(cd "${1:?usage: run-fuzzers.sh BUILD_DIR SECONDS [JOBS]}" && pwd)"
seconds="${2:-60}"
jobs="${3:-1}"
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/.." && pwd)"
export QT_QPA_PLATFORM=offscreen
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Qt keeps some one-time allocations to the end: no leak detection. Most of a
# run is spent in the sanitizer's allocator (Qt allocates for every piece of
# text), so it neither fills new blocks, nor records where each block came
# from, nor holds freed memory long; a failure found is replayed with the
# full options to see more (fuzz_rtf INPUT).
export ASAN_OPTIONS="detect_leaks=0:max_malloc_fill_size=0:malloc_context_size=0:quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

exe="$build/bin/${CRIX_FUZZ_TARGET:-fuzz_rtf}"
for tool in "$exe" "$build/bin/rtf_seeds"; do
  [ -x "$tool" ] || { echo "missing $tool (build the target fuzz_targets)"; exit 1; }
done
"$build/bin/rtf_seeds" "$scratch/seeds" "$source_dir"/tests/fixtures/rtf/*.rtf "$source_dir"/resources/*/strings/*.rtf
corpus="${CRIX_FUZZ_KEEP:-$scratch/corpus}"
mkdir -p "$corpus"

echo "== fuzz_rtf for ${seconds}s, $jobs job(s)"
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
status=0
# Inputs of up to 16 KiB hold the largest seeds whole.
( cd "$scratch" && "$exe" -dict="$here/rtf.dict" -max_total_time="$seconds" -detect_leaks=0 -timeout=10 -rss_limit_mb=2048 \
    -max_len=16384 -print_final_stats=1 -artifact_prefix="$build/fuzz-rtf-" "${parallel[@]}" \
    "$corpus" "$here/corpus/rtf" "$scratch/seeds" > "$scratch/rtf.log" 2>&1 ) || status=1
logs=("$scratch/rtf.log")
[ "$jobs" -gt 1 ] && logs=("$scratch"/fuzz-*.log)
if grep -qE "^==[0-9]+==ERROR|^SUMMARY|Test unit written|round trip not stable|did not load|more characters" "${logs[@]}"; then
  status=1
fi
if [ $status -ne 0 ]; then
  for log in "${logs[@]}"; do tail -n 60 "$log"; done
  echo "fuzz_rtf found a failure"
  exit 1
fi
# The executions of all jobs, and the coverage the last one reached.
awk '/stat::number_of_executed_units/ { n += $2 } END { print "executions: " n }' "${logs[@]}"
grep -hE "^#[0-9]+.*(DONE|cov:)" "${logs[@]}" | tail -n 1
exit 0
