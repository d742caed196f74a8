# Helpers for end-to-end tests of the real viewer under an X server: start it,
# find its window, send it real input with xdotool, and read its pixels back
# from screenshots. Source this file; set VIEWER first.
set -u

E2E_DIR=$(mktemp -d /tmp/velaridomo-e2e.XXXXXX)
VIEWER_PID=""
WID=""
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Runs a program under test in the background (program CMD... &), with the sanitized run's
# preloads when it has them. It execs, so that $! is the program itself, not a shell
# waiting for it, and cleanup_viewer's kill ends it instead of leaving it running.
program() {
  if [ -n "${VELARIDOMO_PROGRAM_PRELOAD:-}" ]; then LD_PRELOAD="$VELARIDOMO_PROGRAM_PRELOAD" exec "$@"; else exec "$@"; fi
}
pass() { echo "ok: $*"; }

cleanup_viewer() {
  if [ -n "$VIEWER_PID" ] && kill -0 "$VIEWER_PID" 2>/dev/null; then kill "$VIEWER_PID" 2>/dev/null; wait "$VIEWER_PID" 2>/dev/null; fi
  VIEWER_PID=""
  WID=""
}
trap 'cleanup_viewer; rm -rf "$E2E_DIR"' EXIT

# Starts the viewer and waits until its window is mapped; sets WID.
start_viewer() {
  cleanup_viewer
  # freeglut sets no _NET_WM_PID, so the viewer's window is the new one with its title.
  local before
  before=$(xdotool search --onlyvisible --name '^Velaridomo$' 2>/dev/null | sort)
  program "$VIEWER" >"$E2E_DIR/viewer.log" 2>&1 &
  VIEWER_PID=$!
  # A program may replace its first window at start (the kiosk does, where samples do not pay
  # off): the window is the newest one, once it has stayed for a moment.
  local newest=""
  for _ in $(seq 100); do
    WID=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '^Velaridomo$' 2>/dev/null | sort) |
      sort -n | tail -n 1)
    [ -n "$WID" ] && [ "$WID" = "$newest" ] && xdotool getwindowname "$WID" >/dev/null 2>&1 && break
    newest=$WID
    WID=""
    sleep 0.2
  done
  if [ -z "$WID" ]; then fail "viewer window did not appear"; return 1; fi
  # Park the pointer inside the window (no window manager: focus follows the pointer).
  xdotool mousemove --window "$WID" 790 300
  sleep 0.5
}

# Waits for the viewer to end and checks its exit status.
expect_exit() {
  local want=$1 what=$2 status=""
  for _ in $(seq 50); do
    kill -0 "$VIEWER_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$VIEWER_PID" 2>/dev/null; then fail "$what: viewer still running"; cleanup_viewer; return; fi
  wait "$VIEWER_PID"; status=$?
  VIEWER_PID=""
  [ "$status" = "$want" ] && pass "$what exits with $want" || fail "$what: exit status $status, wanted $want"
}

# Sends one key to the window under the pointer, then lets a few frames pass.
key() { xdotool key "$1"; sleep 0.4; }

# Moves the pointer to window coordinates (origin top-left, as X has it).
point_at() { xdotool mousemove --window "$WID" "$1" "$2"; sleep 0.2; }

# Presses at (x1, y1), drags in steps to (x2, y2), releases.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 steps=10 i
  point_at "$x1" "$y1"
  xdotool mousedown 1
  for i in $(seq 1 $steps); do
    xdotool mousemove --window "$WID" $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps))
    sleep 0.03
  done
  sleep 0.3  # hold still so the release leaves nothing spinning
  xdotool mouseup 1
  sleep 0.4
}

# Clicks at window coordinates.
click() { point_at "$1" "$2"; xdotool click 1; sleep 0.4; }

# Screenshot of the window into $E2E_DIR/NAME.png.
# import falls back to asking for a click, with the server grabbed, when the window is gone: the
# timeout ends such a wait instead of the whole run.
shot() { timeout 30 import -window "$WID" "$E2E_DIR/$1.png" 2>/dev/null; }

# Shots until two in a row agree: the frame drawn after the last change is on the screen
# (late under load and under the sanitizers). For pictures that should come to rest.
settle() {
  local i
  for i in $(seq 20); do
    shot "$1"; sleep 0.3; shot settle-next
    same_shots "$1" settle-next && return 0
  done
  return 1
}

# True when the picture keeps changing: a shot, then up to about 3 s of shots until one differs.
# Under load a frame can come late, so one pair a moment apart may agree though the model spins.
moving() {
  local i
  shot moving-first
  for i in $(seq 10); do
    sleep 0.3; shot moving-next
    same_shots moving-first moving-next || return 0
  done
  return 1
}

# Prints "r g b" of pixel (x, y) of screenshot NAME (origin top-left).
pixel() {
  convert "$E2E_DIR/$1.png" -format '%[fx:int(255*p{'"$2"','"$3"'}.r+0.5)] %[fx:int(255*p{'"$2"','"$3"'}.g+0.5)] %[fx:int(255*p{'"$2"','"$3"'}.b+0.5)]' info:
}

# True when pixel (x, y) of NAME is within TOL of (r, g, b).
pixel_near() {
  local name=$1 x=$2 y=$3 r=$4 g=$5 b=$6 tol=$7 pr pg pb
  read -r pr pg pb <<<"$(pixel "$name" "$x" "$y")"
  [ $(( (pr - r) * (pr - r) <= tol * tol && (pg - g) * (pg - g) <= tol * tol && (pb - b) * (pb - b) <= tol * tol )) = 1 ]
}

# Takes screenshot NAME until pixel (x, y) is within TOL of (r, g, b), for at most about 6 s:
# for a picture that follows a change the program makes in its own time (a new window size).
shot_until() {
  local name=$1 _
  shift
  for _ in $(seq 30); do
    shot "$name" && pixel_near "$name" "$@" && return 0
    sleep 0.2
  done
  return 1
}

# Checks a pixel against a colour and reports.
expect_pixel() {
  local what=$1; shift
  if pixel_near "$@"; then pass "$what"; else fail "$what: pixel ($2, $3) of $1 is $(pixel "$1" "$2" "$3"), wanted ($4 $5 $6)"; fi
}

# Checks that a pixel is not near a colour.
expect_not_pixel() {
  local what=$1; shift
  if pixel_near "$@"; then fail "$what: pixel ($2, $3) of $1 is $(pixel "$1" "$2" "$3")"; else pass "$what"; fi
}

# True when two screenshots are identical.
same_shots() { [ "$(compare -metric AE "$E2E_DIR/$1.png" "$E2E_DIR/$2.png" null: 2>&1)" = "0" ]; }

finish() {
  if [ "$failures" -gt 0 ]; then echo "$failures end-to-end check(s) failed; screenshots in $E2E_DIR" >&2; trap - EXIT; cleanup_viewer; exit 1; fi
  echo "all end-to-end checks passed"
}
