#!/usr/bin/env bash
# Installs what is needed, builds the local environment, starts the local service and opens the app.
# BRAND=quorvel opens the second brand.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DAPP_ENVIRONMENT=local
cmake --build "$BUILD_DIR" -j"$(nproc)"
BRAND="${BRAND:-mendara}"
if [ -x "$BUILD_DIR/server/local_service" ]; then
  "$BUILD_DIR/server/local_service" --data-dir "$BUILD_DIR/local-service-data" &
  SERVICE_PID=$!
  trap 'kill $SERVICE_PID 2>/dev/null || true' EXIT
  sleep 1
fi
"$BUILD_DIR/src/main_$BRAND"
