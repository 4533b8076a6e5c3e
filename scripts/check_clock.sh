#!/usr/bin/env bash
# The app and the local service read the wall clock in one place each (src/utils/app_clock.cpp,
# server/clock.cpp), so a test can state the day it runs on and the suite can run as if on any day
# (APP_CLOCK_NOW). A date read anywhere else is a test that passes today and fails on its day.
# Elapsed time (QElapsedTimer, QDeadlineTimer, steady_clock) is not the wall clock and is fine; a
# line that takes the real clock for something that is no date (a unique id) says wall-clock-ok.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
cpp=$(grep -rnE 'QDateTime::current(DateTime|DateTimeUtc|MSecsSinceEpoch|SecsSinceEpoch)\b|QDate::currentDate\b|QTime::currentTime\b|system_clock::now\b|\bstd::time\(|[^_a-z]time\(nullptr\)|[^_a-z]time\(NULL\)|\bgettimeofday\(' \
    src server --include='*.cpp' --include='*.h' | grep -vE '^(src/utils/app_clock\.cpp|server/clock\.cpp):' | grep -v 'wall-clock-ok' || true)
if [ -n "$cpp" ]; then
  echo "These lines read the wall clock directly; use AppClock (src/utils/app_clock.h) or, in the local service, nowMillis()/nowSeconds():"
  echo "$cpp" | sed 's/^/  /'
  status=1
fi
qml=$(grep -rnE 'new Date\(\s*\)|Date\.now\(\)' src --include='*.qml' --include='*.js' || true)
if [ -n "$qml" ]; then
  echo "These QML lines read JavaScript's clock; use UiLogic.now() or UiLogic.nowMs():"
  echo "$qml" | sed 's/^/  /'
  status=1
fi
[ "$status" -eq 0 ] && echo "Clock check: the app and the local service read the wall clock in one place each."
exit "$status"
