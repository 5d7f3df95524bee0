#!/usr/bin/env bash
# Times what a user waits for at a large size, on a real X server (Xvfb with
# openbox): a paste of the bond text into the memo, "Load Data", "Calcule",
# "Dessine" ticked, unticked and ticked again, and Ctrl+A, Ctrl+C in the log,
# for a chain and a random tree. Each action is one input sent through XTest;
# tools/responsiveness/xprobe.c then pings the window until it answers
# steadily and reports how long it was busy and whether a wait cursor showed.
#   tools/measure-responsiveness.sh [PROGRAM] [BONDS] [RUNS]
# (default build/app/verzaneur, 1000000 bonds, 3 runs; medians are printed
# at the end). Needs tools/setup-debian.sh --measure.
set -euo pipefail
cd "$(dirname "$0")/.."
program="$(realpath "${1:-build/app/verzaneur}")"
bonds="${2:-1000000}"
runs="${3:-3}"
for tool in Xvfb openbox xdotool xclip xwininfo cc python3; do
  command -v "$tool" >/dev/null || { echo "measure-responsiveness: $tool is missing" >&2; exit 1; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
cc -O2 -o "$work/xprobe" tools/responsiveness/xprobe.c -lX11 -lXtst -lXfixes

# The chain 1-2-...; the random tree grows each carbon under an earlier one
# and lists its bonds shuffled.
python3 - "$bonds" "$work" <<'PY'
import random, sys
n, work = int(sys.argv[1]), sys.argv[2]
with open(f"{work}/chain.txt", "w") as f:
    f.write("".join(f"{i} {i + 1}\n" for i in range(1, n + 1)))
rng = random.Random(5)
tree = [f"{rng.randint(1, c - 1)} {c}\n" for c in range(2, n + 2)]
rng.shuffle(tree)
with open(f"{work}/tree.txt", "w") as f:
    f.write("".join(tree))
PY

mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/displayfd" </dev/null >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 30 display <"$work/displayfd"
export DISPLAY=":$display"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

probe() { "$work/xprobe" "$window" "$@"; }
at() { echo $((left + $1)) $((top + $2)); }  # a point of the main window's client area
rss() { awk '/VmRSS/ { printf "%.0f", $2 / 1024 }' "/proc/$app/status"; }

results="$work/results"
for input in chain tree; do
  for run in $(seq "$runs"); do
    "$program" >/dev/null 2>&1 &
    app=$!
    window="$(xdotool search --sync --name '^Verzane de' | head -1)"
    sleep 1
    left="$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $4 }')"
    top="$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $4 }')"
    xclip -selection clipboard -i <"$work/$input.txt" &
    pids+=($!)
    sleep 0.5
    record() { local busy; busy="$(tee "$work/last" | awk '/^busy/ { print $2 }')"; cat "$work/last" | sed 's/^/    /'; echo "$input $1 $busy" >>"$results"; }
    echo "== $input, run $run"
    xdotool mousemove $(at 341 90) click 1 key ctrl+a; sleep 0.3
    echo "  paste into the bond memo"; probe key v ctrl 500 | record paste
    xdotool mousemove $(at 213 34) click 1 key ctrl+a type $((bonds + 1))
    xdotool mousemove $(at 213 58) click 1 key ctrl+a type "$bonds"; sleep 0.3
    echo "  Load Data"; probe click $(at 135 116) 500 | record load
    echo "  Calcule"; probe click $(at 44 80) 500 | record calcule
    echo "  Dessine"; probe click $(at 15 120) 1000 | record dessine
    xdotool mousemove $(at 15 120) click 1; sleep 1
    echo "  Dessine again"; probe click $(at 15 120) 1000 | record dessine-again
    xdotool mousemove $(at 291 260) click 1; sleep 0.3
    echo "  Ctrl+A in the log"; probe key a ctrl 300 | record log-select-all
    before="$(rss)"
    echo "  Ctrl+C in the log"; probe key c ctrl 300 | record log-copy
    sleep 0.3
    echo "  memory added by the copy: $(( $(rss) - before )) MiB"
    kill "$app"; wait "$app" 2>/dev/null || true
  done
done

echo "== medians (ms) of $runs runs, $bonds bonds"
python3 - "$results" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    input, action, busy = line.split()
    rows.setdefault(action, {}).setdefault(input, []).append(float(busy))
print(f"{'action':<16} {'chain':>8} {'tree':>8}")
for action, by in rows.items():
    print(f"{action:<16} " + " ".join(f"{statistics.median(by.get(i, [0])):>8.0f}" for i in ("chain", "tree")))
PY
