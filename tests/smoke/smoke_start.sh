#!/usr/bin/env bash
# Starts the real program under Xvfb with prepared settings, waits for its main
# window, checks it shows the part buttons and a page, and writes a screenshot.
set -euo pipefail
exe="$1"; out="$2"
rm -rf "$out"; mkdir -p "$out"/{config,data,cache,runtime,home}
chmod 700 "$out/runtime"
export XDG_CONFIG_HOME="$out/config" XDG_DATA_HOME="$out/data" XDG_CACHE_HOME="$out/cache" \
       XDG_RUNTIME_DIR="$out/runtime" HOME="$out/home" QT_QPA_PLATFORM=xcb
export CRIX_SMOKE_SCREENSHOT="$out/screenshot.png" CRIX_SMOKE_ORGANIZATION="Smoke Test Ltd"
# The program writes the screenshot and quits by itself once its first page is
# shown (CRIX_SMOKE_SCREENSHOT); a hang is ended by the timeout.
xvfb-run -a -s "-screen 0 1280x900x24" timeout 60 "$exe" > "$out/log.txt" 2>&1 || { cat "$out/log.txt"; exit 1; }
cat "$out/log.txt"
[ -s "$out/screenshot.png" ] || { echo "no screenshot written"; exit 1; }
grep -q "smoke: part buttons 5" "$out/log.txt" || { echo "part buttons not shown"; exit 1; }
grep -q "smoke: page loaded" "$out/log.txt" || { echo "no page shown"; exit 1; }
grep -q "smoke: organization asked" "$out/log.txt" || { echo "organization name not asked"; exit 1; }
grep -rqs "Organization=Smoke Test Ltd" "$out/config" || { echo "organization name not written"; exit 1; }
echo "smoke: ok, screenshot at $out/screenshot.png"
