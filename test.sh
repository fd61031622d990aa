#!/usr/bin/env bash
# Builds everything and runs every test: a normal build, then the same tests in
# a build with AddressSanitizer and UndefinedBehaviorSanitizer, then the RTF
# fuzzer for a short fixed time.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --no-tests=error --output-on-failure -j "$jobs"

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCRIX_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --no-tests=error --output-on-failure -j "$jobs"

if [ -d fuzz ] && command -v clang++ >/dev/null; then
  echo "== fuzzing"
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCRIX_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build build-fuzz -j "$jobs" --target fuzz_targets
  fuzz/run-fuzzers.sh build-fuzz "${CRIX_FUZZ_SECONDS:-60}"
fi
echo "== all tests passed"
