#!/usr/bin/env bash
# How much of the RTF reader and writer a corpus reaches: runs every input once
# through fuzz_rtf_coverage (build that target in a fuzz build) and prints the
# line, branch and region coverage of platform/richtext.
#   fuzz/coverage.sh BUILD_DIR CORPUS_DIR...
set -euo pipefail
build="$(cd "${1:?usage: coverage.sh BUILD_DIR CORPUS_DIR...}" && pwd)"
shift
here="$(cd "$(dirname "$0")" && pwd)"
exe="$build/bin/fuzz_rtf_coverage"
[ -x "$exe" ] || { echo "missing $exe (build the target fuzz_rtf_coverage)"; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
LLVM_PROFILE_FILE="$scratch/rtf.profraw" "$exe" -runs=0 -max_len=16384 "$@" > "$scratch/log" 2>&1 || { tail "$scratch/log"; exit 1; }
grep -E "INITED|DONE" "$scratch/log" | tail -n 1
llvm-profdata merge -sparse -o "$scratch/rtf.profdata" "$scratch/rtf.profraw"
llvm-cov report "$exe" -instr-profile="$scratch/rtf.profdata" "$here/../platform/richtext/"
