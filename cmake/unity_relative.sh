#!/usr/bin/env bash
# Compiler launcher for unity builds: CMake's batch files include their sources by absolute path,
# which makes a batch's text (and the compiler cache's key for it) differ from one clone to the
# next. The batch is compiled from a copy beside it that includes the same sources by paths relative
# to it, the same in every clone; the copy is rewritten only when it changes.
set -euo pipefail
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  src="${args[$i]}"
  case "$src" in
    */Unity/unity_*_cxx.cxx)
      [ -f "$src" ] || continue
      dir="$(dirname "$src")"
      rel="${src%.cxx}.rel.cxx"
      tmp="$rel.$$"
      while IFS= read -r line; do
        if [[ "$line" =~ ^#include\ \"(/[^\"]+)\"$ ]]; then
          printf '#include "%s"\n' "$(realpath -m --relative-to="$dir" "${BASH_REMATCH[1]}")"
        else
          printf '%s\n' "$line"
        fi
      done < "$src" > "$tmp"
      if [ -f "$rel" ] && cmp -s "$tmp" "$rel"; then rm -f "$tmp"; else mv -f "$tmp" "$rel"; fi
      args[$i]="$rel"
      ;;
  esac
done
exec "${args[@]}"
