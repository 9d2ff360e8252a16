# Part of Tarnwick, under the MIT licence (see LICENSE).
# What the window tests share, sourced by them: the tools they need, an X
# server of their own, and the window a process opens on it.

# require_tools TOOL...: ends the test, failed, naming the first one missing.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "FAILED: $tool is not installed (tools/install-deps.sh test)"
      exit 1
    fi
  done
}

# start_xvfb WORK WIDTHxHEIGHT: Xvfb on a free display number, which it
# writes once it is ready; exports DISPLAY and sets `xvfb` to its process.
# Its output goes to WORK/xvfb.out. Fails when it is not ready in 10 s.
start_xvfb() {
  local work="$1" size="$2"
  rm -f "$work/display"
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.out" 2>&1 &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(cat "$work/display")"
}

# window_of PID: the visible window of that process, waited for up to 10 s
# while the process runs; prints nothing when none appeared.
window_of() {
  local pid="$1" win=""
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)
    [ -n "$win" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "$win"
}
