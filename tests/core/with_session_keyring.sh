#!/bin/sh
# Runs a command against a real, unlocked session keyring in a throwaway home: a private session
# bus, and gnome-keyring's secret service unlocked with a non-empty password (which creates the
# login collection; an empty one waits for a prompter that never comes).
set -e
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home"
export XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache"
export XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export APP_SESSION_KEYRING=1
dbus-run-session -- sh -c 'printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null; exec "$@"' sh "$@"
