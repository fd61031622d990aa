#!/usr/bin/env bash
# Builds the program and starts it. The first start creates the settings, the
# folders and the plan database of the current user.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target crix crix_database crix_share
exec build/bin/crix "$@"
