#!/usr/bin/env bash
# Refuses an include in src/ that points to a higher layer. Where each file sits comes from
# src/layers.txt (the table the build reads too); which layer may include which is the table below.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f src/layers.txt ]] || { echo "src/layers.txt not found" >&2; exit 1; }

# Allowed edges: a layer includes its own headers and those of the layers listed after it.
declare -A allowed=(
    [base]="base"
    [services]="services base"
    [core]="core services base"
    [theme]="theme core services base"
    [views]="views theme core services base"
    [main]="main views theme core services base"
)

awk -v table=src/layers.txt '
    BEGIN {
        while ((getline line < table) > 0) {
            sub(/#.*/, "", line)
            if (split(line, f, " ") == 2) place[f[1]] = f[2]
        }
    }
    # The layer of a path under src/ (without "src/" and without extension): longest line first.
    function layerOf(p,    q) {
        q = p
        while (q != "") {
            if (q in place) return place[q]
            if (q !~ /\//) break
            sub(/\/[^\/]*$/, "", q)
        }
        return ""
    }
    FNR == 1 {
        file = FILENAME; sub(/^src\//, "", file)
        unit = file; sub(/\.[^.\/]*$/, "", unit)
        from = layerOf(unit)
        if (from == "") { printf "%s: not placed in src/layers.txt\n", FILENAME; bad = 1 }
    }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
        inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
        target = inc; sub(/\.[^.\/]*$/, "", target)
        to = layerOf(target)
        if (to != "" && from != "") print FILENAME ":" FNR ": " from " -> " to " (" inc ")"
    }
    END { exit bad }
' $(find src -name '*.h' -o -name '*.cpp' | sort) > /tmp/check_layers.$$ || { cat /tmp/check_layers.$$; rm -f /tmp/check_layers.$$; exit 1; }

status=0
while IFS= read -r line; do
    edge=${line#*: }; edge=${edge#*: }
    from=${edge%% -> *}; rest=${edge#* -> }; to=${rest%% *}
    if [[ " ${allowed[$from]} " != *" $to "* ]]; then
        echo "include against the layers: $line" >&2
        status=1
    fi
done < /tmp/check_layers.$$
rm -f /tmp/check_layers.$$
if [[ $status -ne 0 ]]; then
    echo "A lower layer must not include a higher one; see src/layers.txt and scripts/check_layers.sh." >&2
fi
exit $status
