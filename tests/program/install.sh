#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# Installs the program into a scratch prefix, moves the installation, and
# runs it from an unrelated folder with a scratch home: the user's game
# directory is filled from the installed data, keeps the saves and the
# user's own files, and the installed data stays untouched. Windowed runs
# (under Xvfb) read, override and remember the player's settings; headless
# runs never touch them.
# Usage: install.sh BUILD_DIR CMAKE
set -uo pipefail
build="$1"
cmake="${2:-cmake}"
work=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/checks.sh"

png_size() {  # the width and height in a PNG's header, as "WxH"
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
  echo "${w}x${h}"
}

# --- What the installation holds -------------------------------------------
if ! "$cmake" --install "$build" --prefix "$work/stage" >"$work/install.out" 2>&1; then
  cat "$work/install.out"
  echo "FAILED: cmake --install"
  exit 1
fi
# Moved after installing: the program must find its data from where it is.
mv "$work/stage" "$work/prefix"
prefix="$work/prefix"
bin="$prefix/bin/tarnwick"
data="$prefix/share/tarnwick"
check "program installed" [ -x "$bin" ]
for f in tkmap.pic tklcd.pic Devavo.pic MAP.TRN tkman.doc; do
  check "data file $f installed" [ -s "$data/$f" ]
done
check "lakes installed" [ "$(ls "$data"/*.map | wc -l)" -ge 1 ]
check "no saves, records or printouts installed" \
  [ -z "$(ls "$data" | grep -iE '\.sav$|^big.\.txt$|^lpt1\.txt$')" ]
check "setup choices installed: one player on the mouse" \
  [ "$(tr -d '\r' <"$data/TKCONFIG.TXT" | tr '\n' ' ')" = "3.00 1.60 0 2 0 1 " ]
desktop="$prefix/share/applications/tarnwick.desktop"
check "desktop entry installed" grep -q '^Exec=tarnwick$' "$desktop"
if command -v desktop-file-validate >/dev/null; then
  check "desktop entry is valid" desktop-file-validate "$desktop"
else
  echo "note: desktop-file-validate is not installed; the desktop entry was not validated"
fi
for size in 32 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tarnwick.png"
  check "icon ${size}x${size} installed" [ "$(png_size "$icon" 2>/dev/null)" = "${size}x${size}" ]
done

"$bin" --version >"$work/version.out" 2>&1
check "--version exits 0" [ $? = 0 ]
check "--version names the program and version" grep -qE '^tarnwick [0-9]+\.[0-9]+\.[0-9]+$' \
  "$work/version.out"
"$bin" --help >"$work/help.out" 2>&1
check "--help exits 0" [ $? = 0 ]
for option in --dir --seed --headless --script --screenshot --state --sound-log --check-lake \
  --scale --fullscreen --windowed --aspect --square-pixels --integer-scaling --volume --mute \
  --sound --printer --version --help; do
  check "--help lists $option" grep -qE -- "^ +(-h,)?$option( |\$)" "$work/help.out"
done
"$bin" --fullscreen --windowed >/dev/null 2>&1
check "contradicting options exit 2" [ $? = 2 ]

# --- Headless runs from an unrelated folder ---------------------------------
export HOME="$work/home" XDG_DATA_HOME="$work/xdg-data" XDG_CONFIG_HOME="$work/xdg-config"
mkdir -p "$HOME" "$work/elsewhere"
user="$XDG_DATA_HOME/tarnwick"
(cd "$data" && find . -type f -exec md5sum {} + | sort) >"$work/data-before"
printf 'key Enter\nkey O\nkey Enter\nkey Enter\nkey Enter\nkey Alt-S\n' >"$work/save.script"
(cd "$work/elsewhere" && "$bin" --headless --seed 4 --script "$work/save.script" \
  --state "$work/day1.json" >"$work/run1.out" 2>&1)
check "first run exits 0" [ $? = 0 ]
check "first run reached day 1" grep -q '"day": 1' "$work/day1.json"
check "user's directory filled from the installation" cmp -s "$data/tkmap.pic" "$user/tkmap.pic"
check "game saved in the user's directory" [ -s "$user/Tarnwick.SAV" ]
check "nothing written into the folder it was started from" [ -z "$(ls -A "$work/elsewhere")" ]
(cd "$data" && find . -type f -exec md5sum {} + | sort) >"$work/data-after"
check "installed data untouched" cmp -s "$work/data-before" "$work/data-after"

check "shipped setup choices copied to the user's directory" \
  cmp -s "$data/TKCONFIG.TXT" "$user/TKCONFIG.TXT"

# The user's own files survive; a file the user lost comes back.
echo "my own notes" >"$user/tkman.doc"
printf '3.00\r\n1.60\r\n1\r\n0\r\n2\r\n3\r\n' >"$user/TKCONFIG.TXT"
md5sum "$user/Tarnwick.SAV" >"$work/save.md5"
rm "$user/MAP.TRN"
(cd "$work/elsewhere" && "$bin" --headless --seed 4 >"$work/run2.out" 2>&1)
check "second run exits 0" [ $? = 0 ]
check "second run keeps the user's file" grep -qx "my own notes" "$user/tkman.doc"
check "second run keeps the user's setup choices" grep -q '^3' <(sed -n 6p "$user/TKCONFIG.TXT")
check "second run keeps the saved game" md5sum --status -c "$work/save.md5"
check "second run restores a missing file" cmp -s "$data/MAP.TRN" "$user/MAP.TRN"
check "no partial copies left" [ -z "$(ls "$user" | grep '\.part$')" ]
check "headless runs leave the settings alone" [ ! -e "$XDG_CONFIG_HOME/tarnwick" ]

# --- Windowed runs remember the player's settings ----------------------------
settings="$XDG_CONFIG_HOME/tarnwick/settings.ini"
setting() { grep -E "^$1 = " "$settings" | sed -E "s/^$1 = //"; }
window_run() {  # window_run NAME [options]: plays into day 1, waits WAIT ms and quits
  local name="$1"
  shift
  printf 'wait 300\nkey Enter\nkey O\nkey Enter\nkey Enter\nkey Enter\nwait %s\nkey Alt-Q\nkey y\n' \
    "${WAIT:-0}" >"$work/$name.script"
  (cd "$work/elsewhere" && DISPLAY="$display" SDL_AUDIODRIVER=dummy timeout 60 "$bin" --seed 4 \
    --script "$work/$name.script" "$@" >"$work/$name.out" 2>"$work/$name.err")
}
window_id() { DISPLAY="$display" timeout 10 xdotool search --sync --name '^Tarnwick$' | head -1; }
window_size() {  # the size of window $1 as "WxH"
  DISPLAY="$display" xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 }
                                             END { print w "x" h }'
}
if command -v Xvfb >/dev/null; then
  display=":$((90 + RANDOM % 400))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

  window_run win1 --scale 1 --volume 40 --mute --integer-scaling on --printer out.txt
  check "windowed run exits 0" [ $? = 0 ]
  check "scale remembered" [ "$(setting scale)" = 1 ]
  check "volume remembered" [ "$(setting volume)" = 40 ]
  check "mute remembered" [ "$(setting mute)" = on ]
  check "integer scaling remembered" [ "$(setting integer-scaling)" = on ]
  check "printer file remembered as an absolute path" \
    [ "$(setting printer)" = "$work/elsewhere/out.txt" ]

  # A damaged line is reported on one line and skipped; the remembered
  # settings hold where this run gives none.
  echo "this line is damaged" >>"$settings"
  window_run win2 --sound --aspect square
  check "windowed run with a damaged settings file exits 0" [ $? = 0 ]
  check "damaged line reported once" [ "$(grep -c 'line .*: not a' "$work/win2.err")" = 1 ]
  check "remembered scale read back" [ "$(setting scale)" = 1 ]
  check "remembered volume read back" [ "$(setting volume)" = 40 ]
  check "command line overrides the remembered mute" [ "$(setting mute)" = off ]
  check "aspect remembered" [ "$(setting aspect)" = square ]
  check "settings rewritten without the damaged line" [ "$(grep -c damaged "$settings")" = 0 ]
  check "no temporary file beside the settings" \
    [ "$(ls -A "$XDG_CONFIG_HOME/tarnwick")" = settings.ini ]

  # A size the player gives the window is remembered at the end and used
  # by the next run; a scale on the command line replaces it.
  if command -v xdotool >/dev/null && command -v xwininfo >/dev/null; then
    WAIT=3000 window_run win3 &
    run=$!
    id=$(window_id)
    [ -n "$id" ] && DISPLAY="$display" xdotool windowsize "$id" 900 700
    wait "$run"
    check "resized window run exits 0" [ $? = 0 ]
    check "window size remembered" [ "$(setting window-size)" = 900x700 ]
    WAIT=2000 window_run win4 &
    run=$!
    id=$(window_id)
    sleep 0.5
    opened=$([ -n "$id" ] && window_size "$id")
    wait "$run"
    check "next run opens at the remembered size" [ "$opened" = 900x700 ]
    window_run win5 --scale 1
    check "a scale given replaces the remembered size" [ "$(setting window-size)" = auto ]
  else
    echo "note: xdotool or xwininfo is missing; the window size runs were skipped"
  fi
else
  echo "note: Xvfb is not installed; the windowed settings runs were skipped"
fi

check_summary
