#!/usr/bin/env python3
"""Writes the link order of the code and QML units a start touches (src/main/startup_order.txt).

An optimised build compiles every function and constant into a section of its own, and the
executable is linked with the sections this file names first, in its order. The kernel maps an
executable's pages in 64 KB runs around each one a process touches, so a start that touches code
and compiled QML spread over all 25 MB of the file keeps most of it resident; gathered at the front,
the same start keeps a few MB. What the list leaves out only lands later in the executable, and the
linker skips the names it no longer finds: a stale list costs memory, never correctness.

The list, in order:
  1. every function of the executable that a start runs (callgrind);
  2. the compiled QML units a start loads (from the engine's import log);
  3. the resource tree and names, which every resource lookup reads;
  4. every other compiled QML unit, so that none lies between the constants a start reads;
  5. the resources' contents.

    scripts/startup_order.py BUILD_DIR [CALLGRIND_DIR ...]

BUILD_DIR is an optimised build (CMAKE_BUILD_TYPE=Release) with main_mendara built. The script runs
its sign-in start twice offscreen in a fresh home (under callgrind to the idle page, then with the
engine's import log). A CALLGRIND_DIR is one the start-up bench kept its counted runs in
(STARTUP_BENCH_CALLGRIND_DIR, with QT_LOGGING_RULES=qt.qml.import=true in the bench's environment):
its `*.callgrind` dumps and `*.log` outputs add what those starts ran and loaded (the restored
session's home page above all).
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "src" / "main" / "startup_order.txt"
SETTLE_SECONDS = 90  # under callgrind the sign-in start reaches its idle page in well under this


def start_environment(home: str) -> dict:
    env = dict(os.environ)
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    env.pop("DISPLAY", None)
    env.update(HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share",
               XDG_CACHE_HOME=home + "/.cache", QT_QUICK_BACKEND="software",
               QT_QPA_PLATFORM="offscreen:configfile=" + str(ROOT / "tests" / "support" / "desktop_screen.json"))
    return env


def run_callgrind(exe: Path, out_dir: str) -> Path:
    with tempfile.TemporaryDirectory() as home:
        out = Path(out_dir) / "signin.callgrind"
        child = subprocess.Popen(
            ["valgrind", "--tool=callgrind", "--demangle=no", f"--callgrind-out-file={out}", str(exe)],
            env=start_environment(home), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(SETTLE_SECONDS)
        subprocess.run(["callgrind_control", "-d", str(child.pid)], stdout=subprocess.DEVNULL, check=False)
        time.sleep(5)
        child.send_signal(signal.SIGKILL)
        child.wait()
    dumps = sorted(Path(out_dir).glob("signin.callgrind*"), key=lambda p: p.stat().st_size)
    return dumps[-1]


def import_log(exe: Path) -> str:
    with tempfile.TemporaryDirectory() as home:
        env = start_environment(home)
        env["QT_LOGGING_RULES"] = "qt.qml.import=true"
        try:
            done = subprocess.run([str(exe)], env=env, capture_output=True, text=True, errors="replace", timeout=8)
            return done.stdout + done.stderr
        except subprocess.TimeoutExpired as expired:
            return (expired.stdout or b"").decode(errors="replace") + (expired.stderr or b"").decode(errors="replace")


def symbols(exe: Path):
    """(mangled names, demangled -> mangled) of the executable's defined symbols."""
    mangled = subprocess.run(["nm", "--defined-only", str(exe)], capture_output=True, text=True, check=True).stdout
    plain = subprocess.run(["nm", "--defined-only", "-C", str(exe)], capture_output=True, text=True, check=True).stdout
    names, by_plain = [], {}
    for m, p in zip(mangled.splitlines(), plain.splitlines()):
        m_name, p_name = m.split(" ", 2)[-1], p.split(" ", 2)[-1]
        names.append(m_name)
        by_plain.setdefault(p_name, m_name)
    return names, by_plain


def executed_functions(dump: Path, exe_name: str):
    """Names of the functions of `exe_name` with a cost in a callgrind file (as the file spells them)."""
    names, current_object, table_ob, table_fn = set(), None, {}, {}
    for line in dump.read_text(errors="replace").splitlines():
        m = re.match(r"^(c?ob|c?fn)=(?:\((\d+)\))?\s*(.*)$", line)
        if not m:
            continue
        kind, index, name = m.groups()
        table = table_ob if kind.endswith("ob") else table_fn
        if index is not None:
            name = table.setdefault(index, name) if name else table.get(index, "")
        if kind == "ob":
            current_object = name
        elif kind == "fn" and current_object and current_object.endswith(exe_name):
            names.add(re.sub(r"'\d+$", "", name))
    return names


def unit_key(qrc_path: str) -> str:
    return "_0x5f_" + re.sub(r"[^A-Za-z0-9]", "_", qrc_path.lstrip("/"))


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    build = Path(sys.argv[1])
    exe = build / "src" / "main_mendara"
    for tool in ("valgrind", "callgrind_control", "nm"):
        if not shutil.which(tool):
            print(f"{tool} is needed")
            return 1
    names, by_plain = symbols(exe)
    defined = set(names)
    units = [n for n in names if n.endswith("qmlDataE") and "QmlCacheGeneratedCode" in n]

    extra = [Path(p) for p in sys.argv[2:]]
    with tempfile.TemporaryDirectory() as work:
        dumps = [run_callgrind(exe, work)] + [f for d in extra for f in sorted(d.glob("*.callgrind"))]
        ran = set()
        for dump in dumps:
            for name in executed_functions(dump, exe.name):
                mangled = name if name in defined else by_plain.get(name)
                if mangled:
                    ran.add(mangled)
    logs = [import_log(exe)] + [f.read_text(errors="replace") for d in extra for f in sorted(d.glob("*.log"))]

    loaded = [unit_key(p) for log in logs for p in re.findall(r"addImplicitImport: qrc:(/\S+?\.qml)", log)]
    unit_by_key = {}
    for unit in units:
        key = re.match(r"_ZN21QmlCacheGeneratedCode\d+(_0x5f_\w+?_qml)7qmlDataE", unit)
        if key:
            unit_by_key[key.group(1)] = unit
    hot_units = [unit_by_key[k] for k in dict.fromkeys(loaded) if k in unit_by_key]
    cold_units = sorted(set(units) - set(hot_units))
    functions = sorted(f for f in ran if not f.endswith("qmlDataE"))

    order = functions + hot_units + ["_ZL18qt_resource_struct", "_ZL16qt_resource_name"] + cold_units + ["_ZL16qt_resource_data"]
    OUT.write_text("\n".join(order) + "\n")
    print(f"{OUT.relative_to(ROOT)}: {len(functions)} functions, {len(hot_units)} QML units loaded, "
          f"{len(cold_units)} others")
    return 0


if __name__ == "__main__":
    sys.exit(main())
