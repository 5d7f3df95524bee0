#!/usr/bin/env bash
# Runs the real program on a virtual X server with its own D-Bus session and
# accessibility bus, and checks through AT-SPI what a screen reader reads
# (tools/check_accessibility.py), events included; then, in a D-Bus session
# of its own, what Orca speaks of each result (tools/check_speech.py), with
# speech-dispatcher on its dummy output module. With openbox at hand the
# windows have a window manager, so that Alt+Tab is checked too. Every
# process it starts is ended on exit.
#   tools/check-accessibility.sh [PROGRAM]     (default build/app/verzaneur)
# VERZANEUR_DISPLAY picks the X display (such as :16); by default Xvfb takes
# the first free one.
set -euo pipefail
cd "$(dirname "$0")/.."
program="$(realpath "${1:-build/app/verzaneur}")"
python=/usr/bin/python3  # Debian's, which has pyatspi

for tool in Xvfb dbus-run-session xdotool xclip setsid orca speech-dispatcher; do
  command -v "$tool" >/dev/null || { echo "check-accessibility: $tool is missing (tools/setup-debian.sh --accessibility)" >&2; exit 1; }
done
"$python" -c "import pyatspi" 2>/dev/null || { echo "check-accessibility: python3-pyatspi is missing" >&2; exit 1; }
[ -x "$program" ] || { echo "check-accessibility: no program at $program" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
session_pid=""
wm_pid=""
cleanup() {
  # The session's group holds the bus daemons it activated and the program.
  if [ -n "$session_pid" ]; then kill -TERM -- "-$session_pid" 2>/dev/null || true; fi
  if [ -n "$wm_pid" ]; then kill -TERM "$wm_pid" 2>/dev/null || true; wait "$wm_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill -TERM "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb writes the display number once it accepts clients.
mkfifo "$work/displayfd"
if [ -n "${VERZANEUR_DISPLAY:-}" ]; then
  Xvfb "$VERZANEUR_DISPLAY" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" </dev/null >"$work/xvfb.log" 2>&1 &
else
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" </dev/null >"$work/xvfb.log" 2>&1 &
fi
xvfb_pid=$!
display=""
read -r -t 30 display <"$work/displayfd" || true
if [ -z "$display" ]; then
  echo "check-accessibility: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

mkdir -m 700 "$work/runtime"
export DISPLAY=":${display#:}" XDG_RUNTIME_DIR="$work/runtime" HOME="$work"
window_manager=""
if command -v openbox >/dev/null; then
  openbox --sm-disable </dev/null >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  window_manager=openbox
  # It has taken the screen once it names itself on the root window.
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
else
  echo "check-accessibility: no openbox, so no window manager: Alt+Tab is not checked" >&2
fi
export VERZANEUR_WINDOW_MANAGER="$window_manager"
quiet_buses() {
  grep --line-buffered -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' \
    -e 'SpiRegistry daemon is running' || true
}
# Orca's speech goes to speech-dispatcher's dummy module: nothing sounds,
# and Orca's debug log still has every sentence.
mkdir -p "$HOME/.config/speech-dispatcher"
printf 'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n' >"$HOME/.config/speech-dispatcher/speechd.conf"
status=0
for check in tools/check_accessibility.py tools/check_speech.py; do
  setsid timeout 300 dbus-run-session -- "$python" "$check" "$program" </dev/null \
    > >(quiet_buses) 2> >(quiet_buses >&2) &
  session_pid=$!
  wait "$session_pid" || status=$?
  kill -TERM -- "-$session_pid" 2>/dev/null || true
  session_pid=""
done
exit "$status"
