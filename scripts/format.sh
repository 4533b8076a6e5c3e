#!/usr/bin/env bash
# Formats C/C++ sources with the repository's .clang-format files.
#   scripts/format.sh                 formats every tracked C/C++ file under src/ server/ tests/ bench/
#   scripts/format.sh FILE...         formats the given files
#   scripts/format.sh --check [FILE...]  changes nothing; lists files that are not formatted, exits 1 if any
set -euo pipefail
cd "$(dirname "$0")/.."

CLANG_FORMAT="${CLANG_FORMAT:-}"
if [ -z "$CLANG_FORMAT" ]; then
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null 2>&1; then CLANG_FORMAT="$candidate"; break; fi
  done
fi
if [ -z "$CLANG_FORMAT" ]; then
  echo "format.sh: clang-format not found (install the clang-format package)" >&2
  exit 2
fi

check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi

files=()
if [ "$#" -gt 0 ]; then
  for f in "$@"; do
    case "$f" in
      *.cpp|*.h|*.hpp|*.cc|*.cxx) [ -f "$f" ] && files+=("$f") ;;
    esac
  done
else
  mapfile -t files < <(git ls-files -- 'src/*' 'server/*' 'tests/*' 'bench/*' | grep -E '\.(cpp|h|hpp|cc|cxx)$')
fi
[ "${#files[@]}" -eq 0 ] && exit 0

if [ "$check" -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P 4 "$CLANG_FORMAT" -i --style=file
  exit 0
fi

# --dry-run -Werror reports each file that would change; collect their names.
bad=$(printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P 4 "$CLANG_FORMAT" --dry-run -Werror --style=file 2>&1 \
  | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u || true)
if [ -n "$bad" ]; then
  echo "These files are not formatted (run scripts/format.sh on them):" >&2
  echo "$bad" >&2
  exit 1
fi
