#!/usr/bin/env bash
# Runs verzaneur-cli under address-space limits (ulimit -v) from 100 MiB to
# 2 GiB, on a bond text, a name and a MOL file, and checks that every run
# ends, by itself and without a signal, with what the run without a limit
# gives or with the program's own out-of-memory message: a run that has to
# be stopped (it waits for ever, as at exit on a thread that never started),
# one ended by a signal (an abort), or any other text on its outputs (a raw
# exception, a library's own complaint) fails the check. With FAILING (the
# library built from tests/FailingThreads.cpp), it also runs each input with
# one thread creation failing, the first, the second, the fourth, the
# eighth or the tenth, and with every one failing from the second on: the
# same two outcomes are all it may end with.
#   tools/check-memory-limits.sh CLI DATA [FAILING]   (DATA: tests/data)
# Under AddressSanitizer, which reserves terabytes of address space, there is
# nothing to check: the build does not register it there.
set -uo pipefail
cli="$(realpath "$1")"
data="$(realpath "$2")"
failing="${3:+$(realpath "$3")}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# How the program says memory ran out: its box ("Mémoire insuffisante."),
# the words of a chemistry box ("la mémoire manque", which the formula may
# break after "la"), the name page's and the formula's.
memory_words='[Mm]émoire insuffisante|mémoire manque'
# The pictures each run writes, in its own folder.
files="drawing.png formula.svg"
# Long enough for a small input on a loaded machine of two cores, which takes
# well under a second; a run still going by then has hung.
seconds=20

printf '1 2\n2 3\n3 4\n2 5\n' >"$work/tiny.txt"
# Each input: a name, then the arguments.
inputs=(
  "bonds|--name --lang en $work/tiny.txt"
  "name|--from-name 3-methylheptane --draw --png drawing.png --formula-svg formula.svg"
  "mol|--molecule $data/chem/chloropropene.mol"
)
limits_mib=(100 110 120 135 150 175 200 250 300 400 500 700 1000 1500 2048)
# Each run's condition: "limit MiB", or "thread N" (the Nth creation fails),
# "threads N" (it and every one after it).
conditions=()
for mib in "${limits_mib[@]}"; do conditions+=("limit $mib"); done
if [ -n "$failing" ]; then
  for n in 1 2 4 8 10; do conditions+=("thread $n"); done
  conditions+=("threads 2")
fi

# Runs input $1 ($2: its arguments) under condition $3 ("none" for none) in
# folder $4: out, err, status (124, or 137 after a kill: stopped by the
# timeout) and the pictures.
run() {
  local args="$2" condition="$3" dir="$4"
  mkdir -p "$dir"
  (
    cd "$dir" || exit 1
    case "$condition" in
      limit\ *) ulimit -v $((${condition#limit } * 1024)) ;;
      thread\ *) export LD_PRELOAD="$failing" VERZANEUR_FAIL_THREAD="${condition#thread }" ;;
      threads\ *) export LD_PRELOAD="$failing" VERZANEUR_FAIL_THREAD="${condition#threads }" VERZANEUR_FAIL_THREADS_AFTER=1 ;;
    esac
    # shellcheck disable=SC2086 # the arguments are words
    exec timeout -k 5 "$seconds" env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
      "$cli" $args >out 2>err </dev/null
  )
  echo $? >"$dir/status"
}

# Whether files $1 and $2 are the same, or both absent.
same_file() {
  if [ -e "$1" ] || [ -e "$2" ]; then cmp -s "$1" "$2"; fi
}

# Checks the run in $2 (input $1, under condition $3) against the run
# without a condition in $4; prints what is wrong, nothing when the run is
# one of the two outcomes allowed.
judge() {
  local name="$1" dir="$2" condition="$3" reference="$4"
  local status file line
  status="$(cat "$dir/status")"
  local where
  case "$condition" in
    limit\ *) where="$name under ${condition#limit } MiB" ;;
    thread\ *) where="$name, thread creation ${condition#thread } failing" ;;
    threads\ *) where="$name, thread creations from ${condition#threads } on failing" ;;
  esac
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "$where: still running after $seconds s (stopped); its output:"
    sed 's/^/    /' "$dir/out" "$dir/err"
    return
  fi
  if [ "$status" -gt 128 ]; then
    echo "$where: ended by signal $((status - 128)); its standard error:"
    sed 's/^/    /' "$dir/err"
    return
  fi
  local same=1
  [ "$status" -eq "$(cat "$reference/status")" ] || same=0
  for file in out err $files; do
    same_file "$reference/$file" "$dir/$file" || same=0
  done
  [ "$same" -eq 1 ] && return
  # Memory ran out: a box on standard error (the session goes on after it,
  # so some lines of the result may be missing), the name page's or the
  # formula's own words for it, and the status of a box.
  local told=0
  grep -qE "$memory_words" "$dir/err" "$dir/out" && told=1
  for file in $files; do
    [ "${file##*.}" = svg ] && grep -qE "$memory_words" "$dir/$file" 2>/dev/null && told=1
  done
  if [ "$told" -eq 0 ]; then
    echo "$where: exit $status, not the result, and nothing said of memory; standard error:"
    sed 's/^/    /' "$dir/err"
    return
  fi
  [ "$status" -eq "$(cat "$reference/status")" ] || [ "$status" -eq 1 ] ||
    echo "$where: exit $status after running out of memory"
  while IFS= read -r line; do
    grep -qxF -- "$line" "$reference/err" || [[ "$line" =~ $memory_words ]] ||
      echo "$where: a line on standard error that is not the program's: $line"
  done <"$dir/err"
  while IFS= read -r line; do
    grep -qxF -- "$line" "$reference/out" || [[ "$line" =~ $memory_words ]] ||
      echo "$where: a line on standard output that is not the result's: $line"
  done <"$dir/out"
  for file in $files; do
    if [ -e "$dir/$file" ] && ! same_file "$reference/$file" "$dir/$file" &&
      ! grep -qE "$memory_words" "$dir/$file" 2>/dev/null; then
      echo "$where: $file differs from the run without a limit"
    fi
  done
}

failures="$work/failures"
: >"$failures"
for input in "${inputs[@]}"; do
  name="${input%%|*}"
  args="${input#*|}"
  run "$name" "$args" none "$work/$name/none"
  if [ "$(cat "$work/$name/none/status")" -ne 0 ]; then
    echo "$name without a limit: exit $(cat "$work/$name/none/status")" >>"$failures"
    sed 's/^/    /' "$work/$name/none/err" >>"$failures"
    continue
  fi
  # The conditions of one input one after the other, the inputs side by side.
  (
    for condition in "${conditions[@]}"; do
      dir="$work/$name/${condition// /-}"
      run "$name" "$args" "$condition" "$dir"
      judge "$name" "$dir" "$condition" "$work/$name/none" >>"$work/$name/failures"
    done
  ) &
done
wait
cat "$work"/*/failures >>"$failures" 2>/dev/null
runs=$((${#inputs[@]} * ${#conditions[@]}))
if [ -s "$failures" ]; then
  cat "$failures" >&2
  echo "check-memory-limits.sh: failed: $(grep -o '^[a-z]*[ ,][^:]*:' "$failures" | sort -u | wc -l) of $runs runs" >&2
  exit 1
fi
memory_runs="$(grep -lE "$memory_words" "$work"/*/thread*/* "$work"/*/limit-*/* 2>/dev/null | xargs -r -n1 dirname | sort -u | wc -l)"
echo "check-memory-limits.sh: $runs runs under limits of ${limits_mib[0]} to ${limits_mib[-1]} MiB${failing:+ or with thread creations failing}," \
  "$memory_runs ran out of memory and said so, the others gave the result"
