#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) in their own build folder and runs
# each over its committed corpus in fuzz/corpus/<target>.
#   scripts/fuzz.sh            a short regression: each target for FUZZ_SECONDS (default 5) seconds
#   scripts/fuzz.sh 600        fuzz each target for 600 seconds
#   scripts/fuzz.sh 600 fuzz_models   one target only
# New inputs go to build-fuzz/new/<target>; a crash, hang (an input running past FUZZ_TIMEOUT
# seconds, default 10) or leak is written to build-fuzz/crashes/<target>/ and fails the run. Add its
# input to the target's corpus once it is mended. FUZZ_JOBS (default 3) caps the build's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-${FUZZ_SECONDS:-5}}"
ONLY="${2:-}"
BUILD_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"
CLANGXX="${CLANGXX:-$(command -v clang++ || true)}"
if [ -z "$CLANGXX" ]; then
  echo "fuzz: clang++ not found; skipping the fuzz targets"
  exit 0
fi
mkdir -p "$BUILD_DIR"
if ! cmake -S . -B "$BUILD_DIR" -G Ninja -DAPP_ENVIRONMENT=local -DCMAKE_CXX_COMPILER="$CLANGXX" \
    -DAPP_BUILD_FUZZ=ON -DAPP_BUILD_TESTS=OFF -DAPP_BUILD_BENCH=OFF >"$BUILD_DIR/configure.log" 2>&1; then
  cat "$BUILD_DIR/configure.log"
  exit 1
fi
cmake --build "$BUILD_DIR" --target fuzz -j"${FUZZ_JOBS:-3}"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=0
for corpus in fuzz/corpus/*/; do
  target="$(basename "$corpus")"
  [ -n "$ONLY" ] && [ "$target" != "$ONLY" ] && continue
  mkdir -p "$BUILD_DIR/new/$target" "$BUILD_DIR/crashes/$target"
  echo "fuzz: $target for ${SECONDS_EACH}s"
  if ! "$BUILD_DIR/fuzz/$target" -max_total_time="$SECONDS_EACH" -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 \
      -artifact_prefix="$BUILD_DIR/crashes/$target/" -print_final_stats=0 \
      "$BUILD_DIR/new/$target" "$corpus" >"$BUILD_DIR/$target.log" 2>&1; then
    echo "fuzz: $target FAILED (see $BUILD_DIR/$target.log and $BUILD_DIR/crashes/$target/)"
    tail -n 40 "$BUILD_DIR/$target.log"
    failed=1
  fi
done
exit $failed
