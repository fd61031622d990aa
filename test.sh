#!/usr/bin/env bash
# Builds everything and runs every test: a normal build, then the same tests in
# a build with AddressSanitizer and UndefinedBehaviorSanitizer, then the RTF
# fuzzer for a short fixed time.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --test
jobs=$(nproc)

# Runs the suite of one build and checks that no test wrote into the build's
# program folder (share/crix): tests write only into their own temporary
# folders, and the folder the program is installed from starts clean.
run_suite() {
  local build=$1 share=$1/share/crix stamp
  rm -rf "$share/logs" # left by runs from before this check
  stamp=$(mktemp)
  ctest --test-dir "$build" --no-tests=error --output-on-failure -j "$jobs"
  local written
  written=$(find "$share" -newer "$stamp" -print; if [ -e "$share/logs" ]; then echo "$share/logs"; fi)
  rm -f "$stamp"
  if [ -n "$written" ]; then
    echo "Tests wrote into the program folder of the build:" >&2
    echo "$written" | sort -u >&2
    return 1
  fi
}

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
run_suite build

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCRIX_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
run_suite build-asan

if [ -d fuzz ] && command -v clang++ >/dev/null; then
  echo "== fuzzing"
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCRIX_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build build-fuzz -j "$jobs" --target fuzz_targets
  fuzz/run-fuzzers.sh build-fuzz "${CRIX_FUZZ_SECONDS:-60}"
fi
echo "== all tests passed"
