#!/usr/bin/env bash
# scripts/stress_tests.sh [N] [BUILD_DIR]: runs the built tests N times (default 5) on two busy
# cores, as on a CI machine shared with other work, and prints each run's failures and time.
#
# The whole ctest runs under `taskset -c $STRESS_CORES` (default 0,1) at the test command's
# parallelism for two cores (four at a time, as scripts/test.sh counts), while a load runs on the
# same cores: two busy loops and a disk writer that writes a small file, syncs it and renames it
# over the last, in a loop (busy loops alone barely slow the tests; a syncing disk is what stalls
# them). The load stops when the script ends, on Ctrl-C too.
#
#   STRESS_CORES=10,11       the cores to run on (two)
#   STRESS_CTEST_ARGS='-R ^test_server$'   more arguments for ctest (a subset, -E, ...)
#   STRESS_LOAD=0            no load (the same runs on quiet cores, for comparison)
#   APP_CLOCK_NOW=2027-01-01T00:30:00 TZ=Pacific/Tongatapu scripts/stress_tests.sh 1
#                            the clock and zone of every test (ctest hands its environment on)
#
# Needs a build (cmake --build BUILD_DIR); it builds nothing itself.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
RUNS="${1:-5}"
BUILD_DIR="${2:-build}"
CORES="${STRESS_CORES:-0,1}"
CTEST_ARGS="${STRESS_CTEST_ARGS:-}"
LOAD="${STRESS_LOAD:-1}"
# As scripts/test.sh: twice as many tests at once as there are cores.
CORE_COUNT=$(($(tr ',' '\n' <<<"$CORES" | wc -l)))
JOBS=$((CORE_COUNT * 2))

if [ ! -f "$BUILD_DIR/CTestTestfile.cmake" ]; then
    echo "No tests in $BUILD_DIR: build first (cmake --build $BUILD_DIR)." >&2
    exit 2
fi
if ! [[ "$RUNS" =~ ^[0-9]+$ ]] || [ "$RUNS" -lt 1 ]; then
    echo "usage: $0 [N] [BUILD_DIR]" >&2
    exit 2
fi

LOAD_PIDS=()
LOAD_DIR=""
stop_load() {
    local pid
    for pid in "${LOAD_PIDS[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${LOAD_PIDS[@]}"; do
        wait "$pid" 2>/dev/null
    done
    LOAD_PIDS=()
    if [ -n "$LOAD_DIR" ]; then
        rm -rf "$LOAD_DIR"
        LOAD_DIR=""
    fi
}
trap stop_load EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

start_load() {
    [ "$LOAD" = "1" ] || return 0

    for _ in 1 2; do
        taskset -c "$CORES" bash -c 'while :; do :; done' &
        LOAD_PIDS+=($!)
    done
    # On the build's disk, where the tests write their data folders. Each round writes 4 KB,
    # syncs the file and renames it over the last one, as a program saving its settings does.
    LOAD_DIR="$(mktemp -d "$BUILD_DIR/stress_load.XXXXXX")"
    taskset -c "$CORES" python3 -c '
import os, sys
folder = sys.argv[1]
block = os.urandom(4096)
while True:
    path = os.path.join(folder, "settings.tmp")
    with open(path, "wb") as f:
        f.write(block)
        f.flush()
        os.fsync(f.fileno())
    os.replace(path, os.path.join(folder, "settings.ini"))
' "$LOAD_DIR" &
    LOAD_PIDS+=($!)
}

load_text="$([ "$LOAD" = "1" ] && echo "on (two busy loops, a syncing writer)" || echo off)"
echo "Stress: $RUNS run(s) of ctest in $BUILD_DIR on cores $CORES, $JOBS at a time, load $load_text" \
    "${CTEST_ARGS:+| ctest $CTEST_ARGS }${APP_CLOCK_NOW:+| APP_CLOCK_NOW=$APP_CLOCK_NOW }${TZ:+| TZ=$TZ}"
start_load

failed_runs=0
total_failures=0
for run in $(seq 1 "$RUNS"); do
    # Named by the cores too, so runs side by side on other cores keep their own logs.
    log="$BUILD_DIR/stress_run_${CORES//,/_}_$run.log"
    start=$SECONDS
    # shellcheck disable=SC2086  # the extra arguments are words
    taskset -c "$CORES" ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$JOBS" $CTEST_ARGS >"$log" 2>&1
    status=$?
    took=$((SECONDS - start))
    # ctest's closing list: "  12 - test_identity (Failed)" / "(Timeout)" / "(SEGFAULT)" ...
    failures="$(sed -n '/^The following tests FAILED:/,$p' "$log" | sed -nE 's/^[[:space:]]*[0-9]+ - ([^ ]+) \((.*)\).*/\1 (\2)/p')"
    count=0
    [ -n "$failures" ] && count=$(wc -l <<<"$failures")
    if [ "$status" -ne 0 ] && [ "$count" -eq 0 ]; then
        failures="ctest ended with status $status (see $log)"
        count=1
    fi
    summary="$(grep -E '^[0-9]+% tests passed' "$log" | tail -1)"
    echo "Run $run: ${took} s, ${summary:-no summary}"
    if [ "$count" -gt 0 ]; then
        failed_runs=$((failed_runs + 1))
        total_failures=$((total_failures + count))
        while IFS= read -r line; do echo "  failed: $line"; done <<<"$failures"
    fi
    # Ctrl-C reaches ctest too, which ends its run as interrupted and exits as usual: stop here.
    if grep -q '(INTERRUPT)' <<<"$failures"; then
        echo "Interrupted."
        exit 130
    fi
done
echo "Stress summary: $failed_runs of $RUNS run(s) failed, $total_failures failure(s) in all (logs: $BUILD_DIR/stress_run_${CORES//,/_}_*.log)"
[ "$failed_runs" -eq 0 ]
