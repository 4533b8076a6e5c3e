#!/usr/bin/env bash
# Refuses hand-written lifetime guards and generation counters in the pages and their view models:
# AsyncViewModel's load() and act() hold them once (src/view_models/async_view_model.h), and a page
# that writes its own drifts from the rest. Looked at: everything under src/pages/ and the page
# models under src/view_models/ (*page_model*, *page_view_model*). Refused: a QPointer made from
# `this` (QPointer<T>(this), QPointer<T> alive(this), QPointer alive{this}) and a member counter
# named _…generation. The files on the allow-list below are not ported yet; the check prints them.
set -euo pipefail
cd "$(dirname "$0")/.."

# Not ported yet: each line a path prefix.
allowed=(
    src/pages/dashboard/
    src/view_models/speech_page_model
)

files=$( { find src/pages -name '*.h' -o -name '*.cpp'; find src/view_models -name '*page_model*' -o -name '*page_view_model*'; } | sort)
status=0
for f in $files; do
    skip=0
    for prefix in "${allowed[@]}"; do
        [[ $f == "$prefix"* ]] && skip=1
    done
    [[ $skip -eq 1 ]] && continue
    if grep -nP 'QPointer\s*(<[^;()]*>)?\s*(\w+\s*)?[({]\s*this\s*[)}]' "$f" | sed "s|^|$f:|"; then
        status=1
    fi
    if grep -nP '\b_\w*[gG]eneration\b' "$f" | sed "s|^|$f:|"; then
        status=1
    fi
done
echo "page guards: not ported yet, allowed: ${allowed[*]}"
if [[ $status -ne 0 ]]; then
    echo "A page guards its loads and actions through AsyncViewModel (load, act, lifetime()), not its own QPointer(this) or generation counter." >&2
fi
exit $status
