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
# The floor pages' camera feeds and live metrics (ports 8501 and 8502 on loopback).
if [ -x "$BUILD_DIR/server/demo_media_host/demo_media_host" ]; then
  "$BUILD_DIR/server/demo_media_host/demo_media_host" --address 127.0.0.1 &
  MEDIA_PID=$!
  trap 'kill ${SERVICE_PID:-} $MEDIA_PID 2>/dev/null || true' EXIT
fi
APP="$BUILD_DIR/src/main_$BRAND"
if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  "$APP"
else
  # No desktop session (a fresh machine reached over ssh or Xvfb): give the app a session bus and
  # an unlocked keyring of its own so sign-in can store its tokens. The keyring lives in the build
  # folder, not in the user's own keyrings.
  KEYRING_HOME="$(cd "$BUILD_DIR" && pwd)/demo-keyring"
  # The keyring daemon puts its control socket in the runtime folder, or in ~/.cache without one;
  # a home that has neither (a fresh account) leaves the daemon without its socket, and the app
  # then meets a prompt for a new keyring's password instead of the unlocked one.
  mkdir -p "$KEYRING_HOME" "${XDG_RUNTIME_DIR:-$HOME/.cache}"
  dbus-run-session -- sh -c 'echo -n demo | XDG_DATA_HOME="$1" gnome-keyring-daemon --unlock --components=secrets >/dev/null; exec "$2"' \
    sh "$KEYRING_HOME" "$APP"
fi
