#!/usr/bin/env bash
# Runs each fuzz target for a given time on a copy of its corpus and prints
# the executions and the coverage reached. A crash fails the run; its input
# is saved under fuzz-out/crashes/. Leaks are checked apart (the sanitized test
# suite replays the corpus under LeakSanitizer): Qt and fontconfig keep caches
# across inputs, which per-input leak checks would take for leaks.
# Memory: the session target caps what the program's memory guard lets it
# take at 256 MiB, so a request the guard should have refused shows as a
# single allocation past -malloc_limit_mb, and a slow build-up past
# -rss_limit_mb; both fail the run like a crash. Freed memory is recycled
# after 4 MiB instead of ASan's 256: recent frees still catch a use after
# free, and the smaller footprint runs faster and leaves the limits to the
# program's own allocations. An allocation keeps no call stack: taking one
# at every allocation of Qt's painting cost the session target a sixth of
# its time. A report then names where the fault happened but not where the
# memory was allocated or freed; the saved input, replayed by the sanitized
# test build (replay_session FILE), gives both.
# FUZZ_JOBS=N runs N fuzzing processes on one shared corpus (libFuzzer's
# -fork); the executions printed are theirs together.
# FUZZ_CHECK_WITH=DIR names a build with tests and both sanitizers (the
# sanitize preset's build-asan): after each target's run, every input of its
# grown corpus and every past crash is replayed there, so a run of the fast
# build (fuzz-fast preset, without AddressSanitizer, where -malloc_limit_mb
# has no effect) has each input it kept checked for memory faults too.
#   fuzz/run.sh BUILD_DIR SECONDS [TARGET...]     (targets: bond_text session name_parser chem_reader)
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?build directory with -DVERZANEUR_BUILD_FUZZERS=ON}"
seconds="${2:-60}"
shift 2 || true
targets=("$@")
[ "${#targets[@]}" -eq 0 ] && targets=(bond_text session name_parser chem_reader)

out="$here/../fuzz-out"
mkdir -p "$out/crashes"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$here/../tools/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:quarantine_size_mb=4:malloc_context_size=0}"
jobs="${FUZZ_JOBS:-1}"
status=0
for target in "${targets[@]}"; do
  work="$out/corpus-$target"
  mkdir -p "$work"
  cp -n "$here/corpus/$target/"* "$work/" 2>/dev/null
  log="$out/$target.log"
  # A session reads at most 64 actions, which come to some 800 bytes on
  # average: a longer input only carries bytes it never reads. Each session
  # also runs through thousands of edges, and the entropic schedule's count
  # of how often each was seen cost the target half its replay time; the
  # plain schedule reached as much coverage in a minute with more runs.
  options=()
  [ "$target" = session ] && options=(-max_len=1024 -entropic=0)
  [ "$jobs" -gt 1 ] && options+=(-fork="$jobs")
  seeds=("$work")
  [ -d "$here/regressions/$target" ] && seeds+=("$here/regressions/$target")
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -detect_leaks=0 -timeout=20 \
    -rss_limit_mb=1536 -malloc_limit_mb=512 "${options[@]}" \
    -artifact_prefix="$out/crashes/$target-" "${seeds[@]}" >"$log" 2>&1
  code=$?
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$')
  # With -fork the last progress line counts the executions of every job.
  [ -z "$runs" ] && runs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)
  echo "$target: ${runs:-?} executions in ${seconds}s, ${cov:-no coverage line}"
  if [ "$code" -ne 0 ]; then
    echo "$target: FAILED (exit $code); see $log and $out/crashes/ (replay_$target FILE, of a sanitized build with tests, gives full stacks)"
    grep -E 'ERROR|SUMMARY' "$log" | head -5
    status=1
  fi
  if [ -n "${FUZZ_CHECK_WITH:-}" ]; then
    # With the sanitizers' own options: whole stacks in any report.
    # RDKit keeps no frame pointers: the chem_reader replay unwinds whole
    # stacks, so that tools/lsan.supp tells its readers' leaks.
    replay_asan=""
    [ "$target" = chem_reader ] && replay_asan="ASAN_OPTIONS=fast_unwind_on_malloc=0"
    if env -u ASAN_OPTIONS $replay_asan "$FUZZ_CHECK_WITH/fuzz/replay_$target" "${seeds[@]}" >"$out/$target-replay.log" 2>&1; then
      echo "$target: $(tail -1 "$out/$target-replay.log") under $FUZZ_CHECK_WITH"
    else
      echo "$target: FAILED under $FUZZ_CHECK_WITH; see $out/$target-replay.log"
      grep -E 'ERROR|SUMMARY' "$out/$target-replay.log" | head -5
      status=1
    fi
  fi
done
exit $status
