#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the given C++ sources, or over every tracked source
# under src/ and server/ with no argument. Advisory: prints findings, exits 0 unless --strict.
#   BUILD_DIR=build scripts/tidy.sh [--strict] [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
strict=0
if [ "${1:-}" = "--strict" ]; then strict=1; shift; fi
if [ ! -f "$BUILD_DIR/compile_commands.json" ]; then
  echo "tidy.sh: $BUILD_DIR/compile_commands.json missing; configure the build first" >&2
  exit 2
fi
TIDY="$(command -v clang-tidy-14 || command -v clang-tidy || true)"
if [ -z "$TIDY" ]; then echo "tidy.sh: clang-tidy not found" >&2; exit 2; fi
files=()
if [ "$#" -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'server/*.cpp')
fi
# The build is GCC's: drop the flags clang does not know and GCC's precompiled headers.
DB_DIR="$(mktemp -d)"
trap 'rm -rf "$DB_DIR"' EXIT
python3 - "$BUILD_DIR/compile_commands.json" "$DB_DIR/compile_commands.json" <<'PY'
import json, re, sys
entries = json.load(open(sys.argv[1]))
for e in entries:
    cmd = e["command"]
    cmd = re.sub(r"\s-include\s+\S*cmake_pch\.hxx", "", cmd)
    cmd = re.sub(r"\s(-fcoroutines|-Winvalid-pch)(?=\s)", "", cmd)
    e["command"] = cmd
json.dump(entries, open(sys.argv[2], "w"))
PY
status=0
printf '%s\0' "${files[@]}" | xargs -0 -n 4 -P 4 "$TIDY" -p "$DB_DIR" --quiet || status=$?
if [ "$strict" -eq 1 ]; then exit "$status"; fi
exit 0
