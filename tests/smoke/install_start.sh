#!/usr/bin/env bash
# Installs the built program into a folder of its own (cmake --install) and
# starts it from there as a user would: the prefix must hold the program, its
# libraries, its data folder, the desktop entry and the icons; the program
# must start at an appendix document and show it, with no message, loading
# its own libraries from the prefix. Then the prefix is moved, and the program
# started from its new place must find its data there, where its settings
# still name the old one. Last, under Xvfb, its window must carry the icon.
#
#   install_start.sh <cmake> <build folder> <work folder>
set -euo pipefail
cmake="$1"; build="$2"; out="$3"
fail() { echo "install_start: $*"; exit 1; }
rm -rf "$out"; mkdir -p "$out"/{config,data,cache,runtime,home}
chmod 700 "$out/runtime"
before="$out/before-the-move"; after="$out/after-the-move"

"$cmake" --install "$build" --prefix "$before" > "$out/install.log" || { cat "$out/install.log"; fail "cmake --install failed"; }
for f in bin/crix lib/libcrixcore.so lib/libcrixgui.so lib/libCRIX2.so lib/libcrix_part1.so lib/libcrix_part4.so \
         lib/libcrixpdfview.so lib/libcrixmedia.so share/crix/help share/crix/database/crix2.mdb \
         share/crix/appendices share/crix/mp3/res1401.mp3 share/crix/dictionaries \
         share/applications/crix.desktop share/icons/hicolor/scalable/apps/crix.svg; do
  [ -e "$before/$f" ] || fail "the prefix lacks $f"
done
for size in 16 22 24 32 48 64 128 256; do
  [ -s "$before/share/icons/hicolor/${size}x${size}/apps/crix.png" ] || fail "no ${size}x${size} icon"
done
[ -z "$(find "$before" -name '*.a' -o -name 'tst_*' -o -name 'bench_*' -o -name logs)" ] || fail "the prefix holds build-only files"
grep -qx "Exec=crix" "$before/share/applications/crix.desktop" || fail "the desktop entry does not start crix"
grep -qx "Icon=crix" "$before/share/applications/crix.desktop" || fail "the desktop entry names another icon"

export XDG_CONFIG_HOME="$out/config" XDG_DATA_HOME="$out/data" XDG_CACHE_HOME="$out/cache" \
       XDG_RUNTIME_DIR="$out/runtime" HOME="$out/home"
export CRIX_SMOKE_ORGANIZATION="Install Test Ltd" CRIX_SMOKE_MESSAGES=1
settings="$out/config/Harbex/CRIX.ini"

# Starts the program of a prefix at the first appendix document and checks
# that it shows it without a message, with its libraries from that prefix.
start_at_appendix() {
  local prefix="$1" log="$2"
  mkdir -p "$(dirname "$settings")"
  if [ -f "$settings" ]; then
    sed -i -e 's/^PartNo=.*/PartNo=4/' -e 's/^Menu4=.*/Menu4=4405/' "$settings"
  else
    printf '[General]\nPartNo=4\nMenu4=4405\n' > "$settings"
  fi
  CRIX_QUIT_ON_FIRST_PAGE=1 LD_DEBUG=files QT_QPA_PLATFORM=offscreen timeout 60 "$prefix/bin/crix" > "$log" 2> "$log.loader" \
    || { cat "$log"; fail "$prefix/bin/crix did not start and end cleanly"; }
  grep -q "^painted .* part 4 page 4405 " "$log" || { cat "$log"; fail "no appendix page shown"; }
  if grep "^smoke: message" "$log"; then fail "the program showed a message"; fi
  local foreign
  # The files the loader started (their paths, not the names asked for).
  local started
  started=$(grep -o 'calling init: [^ ]*' "$log.loader" | sed 's/calling init: //' | grep -i 'libcrix' | sort -u || true)
  foreign=$(echo "$started" | grep -v "^$prefix/" || true)
  [ -z "$foreign" ] || fail "libraries loaded from outside the prefix: $foreign"
  echo "$started" | grep -q "libcrix_part4.so" || fail "the appendices library was not loaded"
}

start_at_appendix "$before" "$out/first.log"
grep -qx "ProgramLocation=$before/share/crix/" "$settings" || fail "the first start did not store the program folder"

mv "$before" "$after"
start_at_appendix "$after" "$out/moved.log"
grep -qx "ProgramLocation=$after/share/crix/" "$settings" || fail "the moved program did not find its folder"
grep -qx "MP3Location=$after/share/crix/mp3/" "$settings" || fail "the narration folder did not follow the program"

# The window icon, as the window manager reads it.
cat > "$out/icon.sh" <<SCRIPT
#!/usr/bin/env bash
QT_QPA_PLATFORM=xcb "$after/bin/crix" > "$out/icon.log" 2>&1 &
pid=\$!
id=
for i in \$(seq 100); do
  id=\$(xwininfo -root -tree | grep '("crix" "CRIX")' | head -1 | awk '{print \$1}')
  [ -n "\$id" ] && break
  sleep 0.2
done
[ -n "\$id" ] && xprop -id "\$id" WM_CLASS _NET_WM_ICON | grep -o 'WM_CLASS.*\|Icon ([0-9]* x [0-9]*)'
kill \$pid
SCRIPT
chmod +x "$out/icon.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$out/icon.sh" > "$out/icon.txt" 2>&1 || true
grep -q 'WM_CLASS(STRING) = "crix", "CRIX"' "$out/icon.txt" || { cat "$out/icon.txt"; fail "no main window found under Xvfb"; }
for size in 16 32 48; do
  grep -q "Icon ($size x $size)" "$out/icon.txt" || { cat "$out/icon.txt"; fail "the window has no ${size}x${size} icon"; }
done
echo "install_start: ok"
