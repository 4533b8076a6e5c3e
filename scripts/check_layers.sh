#!/usr/bin/env bash
# Refuses an include in src/ that points to a higher layer. Where each file sits comes from
# src/layers.txt (the table the build reads too); which layer may include which is the table below.
# Then refuses an include of the HTTP client (services/dio_client.h) from the pages, view models and
# widgets, but for the files its allow-list names. Then refuses a QML import between the views
# layer's modules that its CMake lists do not declare, and a circle among those declarations.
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

# Pages, view models and widgets call services, never the HTTP client: none of their files includes
# services/dio_client.h unless it is listed below, each line a file and why it still does. A file
# that needs only the exception type is listed too until it leaves the client's header (routes
# are built with utils/url_path.h). A listed file that no longer includes it is reported, to drop its line.
dio_client_allowed=$(cat <<'LIST'
src/pages/dashboard/dashboard_view_model.cpp    calls the client: the reports list, a widget's resync and the digest audio are on no service yet
src/pages/pending_action_detail_page/pending_action_detail_view_model.cpp    calls the client: downloads an attachment to a file; also encodes a route segment
src/widgets/home_v2/widget_settings_sheet_model.cpp    calls the client: patches a widget instance; on no service yet
src/view_models/async_view_model.cpp    the page kit reads a failed call's DioException (status, body) to choose the outcome's toast
src/pages/auth/login_view_model.cpp    DioException only: its type tells a time-out or a lost connection apart in the sign-in message
src/pages/contact/contact_form_view_model.cpp    DioException only: its type tells a time-out or a lost connection apart in the save message
src/widgets/composer/input_bar_model.cpp    DioClient::maskedUrl only: masks a link's secrets in a log line
LIST
)
dio_status=0
declare -A dio_client_reason=()
while read -r path reason; do
    [[ -z $path ]] && continue
    if [[ -z $reason ]]; then
        echo "scripts/check_layers.sh: the allowed include of services/dio_client.h in $path gives no reason" >&2
        dio_status=1
    fi
    dio_client_reason[$path]=$reason
done <<<"$dio_client_allowed"
includers=$(grep -rlP '^\s*#\s*include\s*["<]([^">]*/)?dio_client\.h[">]' src/pages src/view_models src/widgets \
    --include='*.h' --include='*.cpp' | sort || true)
for f in $includers; do
    if [[ -z ${dio_client_reason[$f]+set} ]]; then
        grep -nP '^\s*#\s*include\s*["<]([^">]*/)?dio_client\.h[">]' "$f" | sed "s|^|include of the HTTP client: $f:|" >&2
        dio_status=1
    fi
done
for f in "${!dio_client_reason[@]}"; do
    if ! grep -qxF "$f" <<<"$includers"; then
        echo "scripts/check_layers.sh: $f no longer includes services/dio_client.h: drop its line from the allow-list"
    fi
done
if [[ $dio_status -ne 0 ]]; then
    status=1
    echo "A page, view model or widget calls a service (src/services/), never DioClient itself." >&2
fi

# The views layer's QML modules (src/CMakeLists.txt, app_layer_library with FOLDERS): a QML file
# imports its own module or one its module names in DEPENDENCIES, and those run downwards only.
python3 - src/CMakeLists.txt <<'PY' || status=1
import os, re, sys
lists = sys.argv[1]
src = os.path.dirname(lists)
text = re.sub(r"#[^\n]*", "", open(lists, encoding="utf-8").read())
modules = {}  # uri -> (folders, dependencies on modules of the layer)
for call in re.findall(r"app_layer_library\(([^)]*)\)", text):
    words = call.split()
    if len(words) < 3 or words[1] != "views":
        continue
    parts, key = {}, None
    for word in words[3:]:
        if re.fullmatch(r"[A-Z_]+", word):
            key = word
            parts.setdefault(key, [])
        elif key:
            parts[key].append(word)
    if parts.get("FOLDERS"):
        deps = [d for d in parts.get("DEPENDENCIES", []) if d.startswith("App.Views")]
        modules[words[2]] = (parts["FOLDERS"], deps)
bad = []
def module_of(path):
    best = None
    for uri, (folders, _) in modules.items():
        for folder in folders:
            if (path + "/").startswith(folder + "/") and (best is None or len(folder) > len(best[1])):
                best = (uri, folder)
    return best[0] if best else None
for uri, (folders, _) in sorted(modules.items()):
    for folder in folders:
        for root, _, files in os.walk(os.path.join(src, folder)):
            for name in sorted(files):
                if not name.endswith(".qml"):
                    continue
                path = os.path.join(root, name)
                if module_of(os.path.relpath(path, src)) != uri:
                    continue
                for number, line in enumerate(open(path, encoding="utf-8"), 1):
                    m = re.match(r"\s*import\s+(App\.Views(?:\.\w+)*)\b", line)
                    if m and m.group(1) != uri and m.group(1) not in modules[uri][1]:
                        bad.append(f"{path}:{number}: {uri} imports {m.group(1)}, which is not among its DEPENDENCIES")
# No circle among the modules' dependencies.
state = {}
def visit(uri, trail):
    if state.get(uri) == "done":
        return
    if state.get(uri) == "open":
        circle = trail[trail.index(uri):] + [uri]
        bad.append("views modules depend on each other in a circle: " + " -> ".join(circle))
        return
    state[uri] = "open"
    for dep in modules.get(uri, ((), ()))[1]:
        visit(dep, trail + [uri])
    state[uri] = "done"
for uri in sorted(modules):
    visit(uri, [])
if not modules:
    bad.append(f"{lists}: no module of the views layer found")
for line in bad:
    print("views module imports: " + line, file=sys.stderr)
sys.exit(1 if bad else 0)
PY
exit $status
