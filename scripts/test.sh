#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test headless. Ends with the run's
# budget: the build's wall time and core-minutes and its cost per 1,000 lines of C++
# (scripts/build_budget.py), the compiler cache's hit rate and the tests' time, so every CI log shows
# what the run cost; and a warning when the run would pass the 45 minutes CI allows on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh
BUILD_DIR="${BUILD_DIR:-build}"
JOBS="$(nproc)"
RUN_START=$SECONDS
BUILD_SECONDS=""
TEST_SECONDS=""
BUDGET_LINE=""
CACHE_LINE=""
BUILD_NINJA_SECONDS=0
BUILD_TWO_CORE_SECONDS=""
TEST_TWO_CORE_SECONDS=""
TEST_CPU_SECONDS=""
TEST_JOBS=""
# CHILDREN_CPU: the CPU seconds used so far by this script's finished children (theirs included).
# `times` runs in this shell, not a subshell, which would count only its own.
children_cpu_seconds() {
  local file
  file="$(mktemp)"
  times >"$file"
  CHILDREN_CPU="$(awk 'NR == 2 { for (i = 1; i <= 2; ++i) { split($i, t, "m"); total += t[1] * 60 + t[2] } printf "%d", total }' "$file")"
  rm -f "$file"
}
budget() {
  local status=$?
  echo
  if [ -n "$BUDGET_LINE" ]; then echo "$BUDGET_LINE"; fi
  if [ -n "$CACHE_LINE" ]; then echo "$CACHE_LINE"; fi
  echo "Run budget: ${BUILD_SECONDS:-?} s building, ${TEST_SECONDS:-?} s testing (${TEST_CPU_SECONDS:-?} CPU-seconds, ${TEST_JOBS:-?} at a time), $((SECONDS - RUN_START)) s in all on $JOBS cores"
  # On two cores (CI's machine): the build takes half its core-seconds, the tests as estimated
  # below, the rest (packages, checks, configuring, QML lint) as it took here.
  if [ -n "$BUILD_TWO_CORE_SECONDS" ] && [ -n "$TEST_TWO_CORE_SECONDS" ]; then
    local estimate=$((SECONDS - RUN_START - BUILD_NINJA_SECONDS - TEST_SECONDS + BUILD_TWO_CORE_SECONDS + TEST_TWO_CORE_SECONDS))
    echo "Two-core estimate: about $(((estimate + 30) / 60)) min for the whole run (budget: 45 min with an empty compiler cache)"
    if [ "$estimate" -gt $((45 * 60)) ]; then
      echo "Warning: on two cores this run would take about $(((estimate + 30) / 60)) minutes, past the 45-minute budget (docs/development.md, \"Build time budget\")."
    fi
  fi
  # A build needs about 4 GB for its folder beside the compiler cache; a full disk shows up only as
  # a failed link or write in the middle of the log, so a failed run ends with what was left.
  if [ "$status" -ne 0 ]; then
    echo "Disk left where the build writes: $(df -h --output=avail . | tail -1 | tr -d ' ')"
  fi
  exit $status
}
trap budget EXIT
# Sources must be formatted with the repository's .clang-format (scripts/format.sh fixes them).
scripts/format.sh --check
# Text and Label bound to data must not guess rich text (the theme's AppText is plain by default).
scripts/check_plain_text.py
scripts/check_coawait_operands.py
# No include points to a higher layer (src/layers.txt).
scripts/check_layers.sh
# No group of units (a header with its source) includes each other within one layer.
scripts/check_include_loops.py
# Pages guard their loads and actions through the page kit, not a QPointer(this) or counter of their own.
scripts/check_page_guards.sh
# A page the user types into and sends from is under the editors' leave guard, or named as left out.
scripts/check_editor_guards.py
# Qt Quick cases press an item only once it is laid out (reached()), never one found in the same statement.
scripts/check_quick_clicks.py
# A case that checks a wait for a frame asks for the frame first (one may have been drawn already).
scripts/check_frame_waits.py
# Fixed waits in tests/ stay under their ceiling, which only falls (tests/fixed_waits_ceiling.txt).
scripts/check_fixed_waits.py
# The wall clock is read in one place each in the app and the local service (APP_CLOCK_NOW moves both).
scripts/check_clock.sh
# Theme colours in QML bindings take the theme from the binding, so they follow a theme change.
scripts/check_theme_bindings.sh
# Pages use the theme's switches, check boxes, sliders and drop-downs, never the stock ones.
scripts/check_stock_controls.sh
# Icons are the theme's line icons, never colour emoji.
scripts/check_qml_emoji.py
if command -v ccache >/dev/null; then
  # Room for two builds' objects; the statistics count this run's compilations only.
  ccache --max-size=12G >/dev/null
  ccache --zero-stats >/dev/null
fi
FREE_KB="$(df -k --output=avail . | tail -1 | tr -d ' ')"
if [ "$FREE_KB" -lt $((5 * 1024 * 1024)) ]; then
  echo "Warning: $((FREE_KB / 1024)) MB free on this disk; a build from scratch needs about 4 GB." >&2
fi
BUILD_START=$SECONDS
cmake -S . -B "$BUILD_DIR" -G Ninja -DAPP_ENVIRONMENT=local
# Unity batches name their sources relative to the source and build folders, so the compiler cache
# finds them by their text from a build in any other folder (batches already written so are left
# as they are).
python3 scripts/unity_relative.py "$BUILD_DIR"
cmake --build "$BUILD_DIR" -j"$JOBS"
BUILD_NINJA_SECONDS=$((SECONDS - BUILD_START))
# Every unity batch's sources are known to ninja by the names of the steps that write them.
python3 scripts/check_unity_deps.py "$BUILD_DIR"
BUDGET_LINE="$(python3 scripts/build_budget.py "$BUILD_DIR" --summary || true)"
BUILD_TWO_CORE_SECONDS="$(python3 scripts/build_budget.py "$BUILD_DIR" --two-core-seconds || true)"
# QML lint: any warning fails (src/.qmllint.ini holds the short list kept at info level).
cmake --build "$BUILD_DIR" --target all_qmllint -- -k 0
BUILD_SECONDS=$((SECONDS - BUILD_START))
if command -v ccache >/dev/null; then
  CACHE_LINE="$(ccache --print-stats | awk -F'\t' '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hit += $2 }
    $1 == "cache_miss" { miss += $2 }
    END { total = hit + miss; printf "Compiler cache: %d of %d compilations hit (%.0f%%)", hit, total, total ? 100 * hit / total : 0 }')"
fi
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
# The tests spend much of their time waiting (on the local service, timers and animations: the
# settings pages' suite uses a third of a core over its run), so twice as many run at once as
# there are cores, which keeps two cores busy; at most 16, for the memory.
TEST_JOBS=$((JOBS * 2 < 16 ? JOBS * 2 : 16))
TEST_START=$SECONDS
children_cpu_seconds
CPU_BEFORE=$CHILDREN_CPU
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$TEST_JOBS" | tee "$BUILD_DIR/ctest_last_run.log"
TEST_SECONDS=$((SECONDS - TEST_START))
children_cpu_seconds
TEST_CPU_SECONDS=$((CHILDREN_CPU - CPU_BEFORE))
# The sum of the tests' own times ("... Passed   12.34 sec"), run two at a time.
# On two cores, four at a time: the tests' CPU time over two cores with a tenth for the switching
# between them, or the sum of their times over four when they mostly wait (on two cores it is the
# time it took).
TEST_TWO_CORE_SECONDS="$(awk -v wall="$TEST_SECONDS" -v jobs="$JOBS" -v cpu="$TEST_CPU_SECONDS" '
  /^ *[0-9]+\/[0-9]+ Test +#/ && $(NF) == "sec" { sum += $(NF - 1) }
  END { busy = cpu * 0.55; waiting = sum / 4; printf "%d", (jobs > 2 ? (busy > waiting ? busy : waiting) : wall) + 0.5 }' "$BUILD_DIR/ctest_last_run.log")"
