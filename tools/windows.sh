#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# The Windows build: the same game cross-compiled for 64-bit Windows with
# Debian's mingw-w64, and the zip a player unpacks and plays.
#
#   tools/windows.sh deps      the libraries for Windows, built once from
#                              Debian's own sources (SDL2, libpng, zlib) into
#                              the cache
#   tools/windows.sh build     deps, then the game and its tests into
#                              build-windows/
#   tools/windows.sh package   build, then dist/tarnwick-VERSION-windows-x64.zip
#   tools/windows.sh test      the tests of build-windows/ under Wine, in a
#                              Wine prefix of their own, and the zip unpacked
#                              and played against the desktop build (build/)
#
# The cache is TARNWICK_WINDOWS_CACHE, by default ~/.cache/tarnwick-windows.
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${TARNWICK_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick-windows}"
prefix="$cache/prefix"
jobs=$(nproc)
toolchain="$source_dir/cmake/mingw-w64-x86_64.cmake"
host=x86_64-w64-mingw32

usage() { sed -n '3,16p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; }

# --- The libraries -------------------------------------------------------------

target="Windows"
configure=(cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain")
zlib_configure=(env CHOST="$host" CC="$host-gcc-posix" AR="$host-ar" RANLIB="$host-ranlib")
zlib_make=(env)
# shellcheck source=tools/debian_sources.sh
source "$source_dir/tools/debian_sources.sh"

deps() {
  for tool in "$host-g++-posix" "$host-windres" dpkg-source; do
    command -v "$tool" > /dev/null ||
      { echo "windows.sh: $tool is missing: run tools/install-deps.sh windows" >&2; exit 2; }
  done
  mkdir -p "$cache"
  zlib_library "$(fetch zlib)"
  cmake_library libpng "$(fetch libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  # SDL2 as the DLL it is shipped as, beside the program.
  cmake_library sdl2 "$(fetch libsdl2)" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
  # The test framework, from the sources Debian installs with it.
  cmake_library googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON \
    -Dgtest_disable_pthreads=OFF
}

# --- The program -----------------------------------------------------------------

out="$source_dir/build-windows"
work="$source_dir/build-windows-obj"

# make_icon PNG... ICO: the icon's PNG pictures packed into one .ico, which
# holds PNG pictures as they are.
make_icon() {
  python3 - "$@" <<'PY'
import struct, sys
pngs, ico = sys.argv[1:-1], sys.argv[-1]
pictures = [open(p, "rb").read() for p in pngs]
header = struct.pack("<HHH", 0, 1, len(pictures))
offset = len(header) + 16 * len(pictures)
entries = b""
for data in pictures:
    w, h = struct.unpack(">II", data[16:24])
    entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
with open(ico, "wb") as f:
    f.write(header + entries + b"".join(pictures))
PY
}

build() {
  deps
  header_libraries
  # The game data and the icon come from a desktop build of the data alone:
  # the pictures are drawn by the desktop's own tools.
  mkdir -p "$work"
  echo "windows.sh: the game data (build-windows-obj/data)"
  cmake -S "$source_dir" -B "$work/data" -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF \
    > "$work/data-build.log" 2>&1 &&
    cmake --build "$work/data" --target game_dir icons -j"$jobs" >> "$work/data-build.log" 2>&1 ||
    { tail -30 "$work/data-build.log" >&2; exit 1; }
  local icons=()
  for size in 32 64 128 256; do icons+=("$work/data/icons/${size}x${size}/apps/tarnwick.png"); done
  make_icon "${icons[@]}" "$work/tarnwick.ico"
  echo "windows.sh: the game for Windows (build-windows/)"
  cmake -S "$source_dir" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS="${TARNWICK_WINDOWS_TESTS:-ON}" \
    -DTARNWICK_WINDOWS_PREFIX="$prefix" -DTARNWICK_PREBUILT_DATA="$work/data/game" \
    -DTARNWICK_WINDOWS_ICON="$work/tarnwick.ico" > "$work/windows-build.log" 2>&1 &&
    cmake --build "$out" -j"$jobs" >> "$work/windows-build.log" 2>&1 ||
    { grep -m 20 -B2 -A6 "error" "$work/windows-build.log" >&2 || tail -40 "$work/windows-build.log" >&2; exit 1; }
  cp "$prefix/bin/SDL2.dll" "$out/"
  echo "windows.sh: built build-windows/tarnwick.exe"
}

# --- The zip ---------------------------------------------------------------------

version() { sed -n 's/^project(Tarnwick VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt"; }
zip_file() { echo "$source_dir/dist/tarnwick-$(version)-windows-x64.zip"; }

# The licences of what is built into the program or shipped beside it.
licences() {
  local to="$1"
  mkdir -p "$to"
  cp "$(fetch libsdl2)/LICENSE.txt" "$to/SDL2.txt"
  cp "$(fetch libpng1.6)/LICENSE" "$to/libpng.txt"
  cp "$(fetch zlib)/LICENSE" "$to/zlib.txt"
  cp /usr/share/doc/hershey-fonts-data/copyright "$to/Hershey-fonts.txt"
  # The C and C++ runtimes are linked into the program (winpthreads among them).
  cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$to/mingw-w64-runtime.txt"
}

# A text file as Notepad reads it: CR LF line ends.
dos_text() { sed 's/\r$//; s/$/\r/' "$1" > "$2"; }

# The zip holds one folder, tarnwick-VERSION: the program, SDL2.dll, the game
# data in data\ (copied to the player's game directory on the first start),
# the README, the game's licence and the notices and licences of what it
# carries. Its entries are sorted and dated by the last
# commit, so the same sources give the same zip.
package() {
  build
  local name="tarnwick-$(version)"
  local stage="$work/package/$name"
  rm -rf "$work/package"
  mkdir -p "$stage/data"
  cp "$out/tarnwick.exe" "$out/SDL2.dll" "$stage/"
  "$host-strip" "$stage/tarnwick.exe" "$stage/SDL2.dll"
  cp "$out/game/"* "$stage/data/"
  dos_text "$source_dir/README.md" "$stage/README.txt"
  dos_text "$source_dir/LICENSE" "$stage/LICENSE.txt"
  dos_text "$source_dir/THIRD-PARTY" "$stage/THIRD-PARTY.txt"
  licences "$stage/licences"
  for f in "$stage/licences/"*; do dos_text "$f" "$f.dos" && mv "$f.dos" "$f"; done
  mkdir -p "$source_dir/dist"
  local stamp
  stamp=$(git -C "$source_dir" log -1 --format=%ct 2> /dev/null || echo 315532800)
  python3 - "$work/package" "$(zip_file)" "$stamp" <<'PY'
import os, sys, time, zipfile
root, target, stamp = sys.argv[1], sys.argv[2], int(sys.argv[3])
date = time.gmtime(max(stamp, 315532800))[:6]
files = sorted(os.path.relpath(os.path.join(d, f), root)
               for d, _, names in os.walk(root) for f in names)
with zipfile.ZipFile(target + ".part", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for name in files:
        info = zipfile.ZipInfo(name.replace(os.sep, "/"), date)
        info.external_attr = 0o644 << 16
        info.compress_type = zipfile.ZIP_DEFLATED
        with open(os.path.join(root, name), "rb") as f:
            z.writestr(info, f.read())
os.replace(target + ".part", target)
PY
  echo "windows.sh: made dist/$(basename "$(zip_file)")"
}

# The unit tests of the platform layer, the SDL layer, the headless runner
# and the game, and the replay suite with the expectations the Linux build
# meets, each program run once under Wine; the kill-during-save test; the
# window reaching the title; the zip. All in a fresh Wine prefix whose
# display is an Xvfb of its own (a prefix first started without a display
# opens no windows later).
test_under_wine() {
  [ -f "$out/tests/game_tests.exe" ] ||
    { echo "windows.sh: build-windows/ has no tests: run tools/windows.sh build" >&2; exit 2; }
  for tool in wine Xvfb xdotool xwd convert; do
    command -v "$tool" > /dev/null ||
      { echo "windows.sh: $tool is missing: run tools/install-deps.sh windows" >&2; exit 2; }
  done
  local scratch xvfb=""
  scratch=$(mktemp -d)
  # shellcheck source=tests/program/desktop.sh
  source "$source_dir/tests/program/desktop.sh"
  start_xvfb "$scratch" 1280x1024 || { echo "windows.sh: Xvfb did not start" >&2; exit 1; }
  # shellcheck disable=SC2064
  trap "wineserver -k 2> /dev/null; kill $xvfb 2> /dev/null; rm -rf '$scratch'" RETURN
  export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all
  export SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8
  echo "windows.sh: a fresh Wine prefix ($WINEPREFIX)"
  wineboot -i > /dev/null 2>&1
  local failed=0
  for program in platform_tests sdl_tests headless_tests game_tests replay_suite; do
    if (cd "$out" && wine "tests/$program.exe" > "$work/$program.log" 2>&1); then
      echo "windows.sh: $program: $(grep -E '^\[  PASSED  \]' "$work/$program.log" | tr -d '\r')"
    else
      echo "windows.sh: $program failed:" >&2
      grep -E 'Failure|FAILED|exception' -A4 "$work/$program.log" | head -60 >&2 || tail -30 "$work/$program.log" >&2
      failed=1
    fi
  done
  check "kill during save" bash "$source_dir/tests/program/kill_during_save.sh" "$out/tarnwick.exe" \
    "$out/test-game" 40 "$out/tests/terminate_after.exe" || failed=1
  check "the window" window_shows_the_title "$scratch" || failed=1
  check "the zip" zip_plays_as_the_desktop_build "$scratch" || failed=1
  return $failed
}

check() {  # check WHAT COMMAND...: runs COMMAND, its output kept in the log
  local what="$1" log="$work/${1// /_}.log"
  shift
  if "$@" > "$log" 2>&1; then
    echo "windows.sh: $what: $(tail -n 1 "$log")"
  else
    echo "windows.sh: $what failed:" >&2
    tail -20 "$log" >&2
    return 1
  fi
}

# Headless under Wine: a run of SCRIPT_LINES (printf-style) in DIR leaves
# its screen in PNG.
headless_screen() {  # headless_screen PROGRAM DIR SCRIPT_LINES PNG
  printf "$3" > "$4.script"
  wine "$1" --headless --dir "$(winepath -w "$2")" --script "$(winepath -w "$4.script")" \
    --screenshot "$(winepath -w "$4")"
}

# The real window, started as a player starts it, shows the title picture:
# the window's pixels, read through the X server, are the headless run's.
window_shows_the_title() {
  local place="$1/window" wid="" pid
  mkdir -p "$place"
  cp -r "$out/test-game" "$place/headless-game"
  cp -r "$out/test-game" "$place/window-game"
  headless_screen "$out/tarnwick.exe" "$place/headless-game" 'wait 300\n' "$place/title.png"
  wine "$out/tarnwick.exe" --windowed --mute --dir "$(winepath -w "$place/window-game")" &
  pid=$!
  for _ in $(seq 150); do
    wid=$(xdotool search --name '^Tarnwick' 2> /dev/null | head -n 1) && [ -n "$wid" ] && break
    sleep 0.2
  done
  [ -n "$wid" ] || { echo "no window appeared"; kill "$pid"; return 1; }
  python3 "$source_dir/tests/program/window_screen.py" match "$wid" "$place/title.png" 30 \
    "$work/window-shown.png"
  local status=$?
  kill "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
  [ $status -eq 0 ] && echo "the window shows the title picture"
  return $status
}

# The zip unpacked into a folder whose name has a space and an accent: its
# program plays a replay of the suite to the same state dump and printout,
# byte for byte, as the desktop build; started with no --dir it fills the
# player's game directory and writes nothing beside itself.
zip_plays_as_the_desktop_build() {
  local desktop="$source_dir/build/tarnwick"
  [ -x "$desktop" ] || { echo "no desktop build to compare with (build/tarnwick)"; return 1; }
  [ -f "$(zip_file)" ] || { echo "no zip: run tools/windows.sh package"; return 1; }
  local place="$1/Fänge am Sée"
  mkdir -p "$place"
  python3 -m zipfile -e "$(zip_file)" "$place"
  local folder="$place/tarnwick-$(version)"
  local replay="$source_dir/tests/replays/suite/professional_three_days.script" seed side
  seed=$(sed -n 's/^# run: --seed \([0-9]*\).*/\1/p' "$replay")
  # The suite's game directory: the game data without the setup choices.
  for side in windows linux; do
    mkdir "$place/$side game"
    cp "$folder/data/"* "$place/$side game/"
    rm "$place/$side game/TKCONFIG.TXT"
  done
  wine "$folder/tarnwick.exe" --headless --dir "$(winepath -w "$place/windows game")" --seed "$seed" \
    --script "$(winepath -w "$replay")" --state "$(winepath -w "$1/windows.json")" \
    --printer "$(winepath -w "$1/windows.prn")" || { echo "the zip's program failed"; return 1; }
  "$desktop" --headless --dir "$place/linux game" --seed "$seed" --script "$replay" \
    --state "$1/linux.json" --printer "$1/linux.prn" > /dev/null
  cmp "$1/windows.json" "$1/linux.json" || { echo "the state dumps differ"; return 1; }
  cmp "$1/windows.prn" "$1/linux.prn" || { echo "the printouts differ"; return 1; }

  local before after
  printf 'wait 300\nkey Enter\nwait 300\n' > "$1/title.script"
  before=$(cd "$folder" && find . | sort)
  (cd "$folder" && wine ./tarnwick.exe --headless --script "$(winepath -w "$1/title.script")") \
    < /dev/null
  after=$(cd "$folder" && find . | sort)
  [ "$before" = "$after" ] || { echo "the program wrote beside itself"; return 1; }
  compgen -G "$WINEPREFIX/drive_c/users/*/AppData/Local/Tarnwick/tkmap.pic" > /dev/null ||
    { echo "the game directory in AppData\\Local was not filled"; return 1; }
  echo "the unpacked zip plays $(basename "$replay" .script) as the desktop build does"
}

case "${1:-}" in
  deps) deps ;;
  build) build ;;
  package) package ;;
  test) test_under_wine ;;
  -h|--help|"") usage ;;
  *) echo "windows.sh: unknown command '$1'" >&2; usage >&2; exit 2 ;;
esac
