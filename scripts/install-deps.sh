#!/usr/bin/env bash
# Installs the Debian 12 packages the program needs to build, run and test,
# when any of them is missing. Needs root (or sudo).
#
#   scripts/install-deps.sh          what building and running the program needs
#   scripts/install-deps.sh --test   also every outside program the tests and
#                                    benchmarks run (the packages listed in
#                                    scripts/test-tools.tsv); test.sh asks for them
set -euo pipefail
packages=(cmake ninja-build pkg-config g++ clang libgtest-dev qt6-base-dev libqt6sql6-sqlite qt6-pdf-dev
  qt6-multimedia-dev qt6-svg-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good libqpdf-dev
  libicu-dev libsqlite3-dev libhunspell-dev hunspell-en-us hunspell-en-gb hunspell-es hunspell-fr hunspell-de-de fonts-dejavu-core
  fonts-dejavu-extra
  xvfb xauth x11-utils poppler-utils qpdf sqlite3 imagemagick cups-client)
if [ "${1:-}" = "--test" ]; then
  # Column 2 onwards of every line that is not a comment.
  while read -r -a pkgs; do
    packages+=("${pkgs[@]}")
  done < <(grep -v '^#' "$(dirname "$0")/test-tools.tsv" | cut -f2- | tr '\t' ' ')
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
