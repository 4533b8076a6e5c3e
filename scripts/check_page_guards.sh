#!/usr/bin/env bash
# Refuses hand-written lifetime guards and generation counters in the pages and their view models:
# AsyncViewModel's load() and act() hold them once (src/view_models/async_view_model.h), and a page
# that writes its own drifts from the rest. Looked at: everything under src/pages/, the page
# models under src/view_models/ (*page_model*, *page_view_model*) and the sheet models under
# src/widgets/ (*sheet_model*). Refused: a QPointer made from `this` (QPointer<T>(this),
# QPointer<T> alive(this), QPointer alive{this}) and a member counter named _…generation. The files
# on the allow-list below are not ported yet; the check prints them.
#
# Then counts the kit's own escape hatch, `lifetime()`, in src/pages/, src/view_models/ (the kit
# itself aside) and the sheet models: a page that guards a coroutine by hand instead of through the
# kit's helpers. The count may not pass the ceiling below, and the ceiling only falls: a port that
# removes some lowers it to the new count in the same change.
set -euo pipefail
cd "$(dirname "$0")/.."

# Not ported yet: each line a path prefix.
allowed=(
)

# The most `lifetime()` calls the pages and view models may hold.
lifetime_ceiling=31

sheet_models=$(find src/widgets -name '*sheet_model*' \( -name '*.h' -o -name '*.cpp' \))
files=$( { find src/pages -name '*.h' -o -name '*.cpp'; find src/view_models -name '*page_model*' -o -name '*page_view_model*'; echo "$sheet_models"; } | sed '/^$/d' | sort)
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

# Calls of lifetime() outside comments, per file (the kit's own files define it and are not counted).
counted=$( { find src/pages src/view_models \( -name '*.h' -o -name '*.cpp' \) ! -path 'src/view_models/async_view_model.*'; echo "$sheet_models"; } | sed '/^$/d' | sort -u)
per_file=$(for f in $counted; do
    n=$(sed 's|//.*||' "$f" | grep -oP '\blifetime\s*\(\s*\)' | wc -l)
    [[ $n -gt 0 ]] && echo "$n $f"
done || true)
count=$(awk '{ n += $1 } END { print n + 0 }' <<<"$per_file")
echo "page guards: lifetime() in pages and view models: $count (ceiling $lifetime_ceiling)"
if [[ $count -gt $lifetime_ceiling ]]; then
    echo "$per_file" | sort -rn >&2
    echo "lifetime() is used $count times, more than the ceiling of $lifetime_ceiling: guard the new coroutine through AsyncViewModel's load() or act() instead." >&2
    status=1
elif [[ $count -lt $lifetime_ceiling ]]; then
    echo "lifetime() is used $count times, fewer than the ceiling: lower lifetime_ceiling in scripts/check_page_guards.sh to $count."
fi
exit $status
