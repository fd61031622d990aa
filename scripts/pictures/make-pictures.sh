#!/bin/sh
# Rebuilds the generator and redraws every interface picture into resources/.
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${PICTURES_BUILD:-/tmp/crix-pictures-build}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" >/dev/null
"$build/makepictures" "$root/resources" "$@"
echo "pictures written under $root/resources/crix/images and $root/resources/crix2/images"
