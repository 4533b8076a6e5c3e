#!/usr/bin/env python3
"""Refuses a page where the user types text that leaving would lose while the page is not under the
editors' leave guard.

A registered page (src/main/qml/PageRegistry.qml) whose QML, with the components of its own folder
it is made of (dialogs and sheets left out: they are modal), has a field to type in and a call that
sends what was typed (save, approve or submit) or a "Save" control is an editor: it must be on
RouteTable::editorPageIds() (src/core/route_table.cpp), whose pages hold the guard while they show
(tests/router/test_page_registry.cpp checks that), or on the short list below with why it is left
out. The router test keeps the same list of pages left out; this check refuses the two drifting
apart, and a page on either list that no longer exists.
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# Pages with a typed field and a send that leaving loses nothing of, each with why.
LEFT_OUT = {
    # A full-screen onboarding step: no rail or menu leads away, and the step's own "Continue" (or
    # "Skip") commits the pick that was typed with.
    "OnboardingPage": "an onboarding step",
}

FIELD = re.compile(r"\b(ElegantTextField|ElegantSecretField|ElegantTextArea|TextField|TextArea|AppTextArea|TextEditorBody)\s*\{")
SEND = re.compile(r"\b([sS]ave|[aA]pprove|[sS]ubmit)\w*\s*\(|\"Save\"")
TYPE = re.compile(r"\b([A-Z][A-Za-z0-9_]*)\s*\{")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def registered_pages():
    text = read(os.path.join(ROOT, "src/main/qml/PageRegistry.qml"))
    return dict(re.findall(r'"(\w+)":\s*"([^"]+\.qml)"', text))


def editor_ids():
    text = read(os.path.join(ROOT, "src/core/route_table.cpp"))
    body = re.search(r"RouteTable::editorPageIds\(\)\s*\{(.*?)\};", text, re.S)
    if not body:
        sys.exit("check_editor_guards: RouteTable::editorPageIds() not found in src/core/route_table.cpp")
    return set(re.findall(r'QStringLiteral\("(\w+)"\)', body.group(1)))


def router_test_left_out():
    text = read(os.path.join(ROOT, "tests/router/test_page_registry.cpp"))
    body = re.search(r"notEditors\s*=\s*\{(.*?)\n\};", text, re.S)
    if not body:
        sys.exit("check_editor_guards: the list notEditors not found in tests/router/test_page_registry.cpp")
    return set(re.findall(r'\{QStringLiteral\("(\w+)"\)', body.group(1)))


def source_of(qrc_path):
    # "Settings/pages/settings/X.qml" is built from src/pages/settings/X.qml.
    path = os.path.join(ROOT, "src", qrc_path.split("/", 1)[1])
    return path if os.path.exists(path) else None


def page_text(path, seen):
    if path in seen:
        return ""
    seen.add(path)
    text = read(path)
    folder = os.path.dirname(path)
    out = [text]
    for name in TYPE.findall(text):
        if name.endswith("Dialog") or name.endswith("Sheet"):
            continue
        part = os.path.join(folder, name + ".qml")
        if os.path.exists(part):
            out.append(page_text(part, seen))
    return "".join(out)


def main():
    pages = registered_pages()
    editors = editor_ids()
    problems = []
    for page_id, qrc in sorted(pages.items()):
        path = source_of(qrc)
        if path is None:
            continue
        text = page_text(path, set())
        if FIELD.search(text) and SEND.search(text) and page_id not in editors and page_id not in LEFT_OUT:
            problems.append(
                f"{page_id} ({os.path.relpath(path, ROOT)}): a field to type in and a send, not under the editors' "
                "leave guard: hold an EditorLeaveGuard in its view model and add it to RouteTable::editorPageIds(), "
                "or add it with why to LEFT_OUT here and to notEditors in tests/router/test_page_registry.cpp"
            )
    for page_id in sorted((editors | set(LEFT_OUT)) - set(pages)):
        problems.append(f"{page_id}: named on a list of editors or of pages left out, but not a registered page")
    both = editors & set(LEFT_OUT)
    for page_id in sorted(both):
        problems.append(f"{page_id}: both an editor and left out")
    test_list = router_test_left_out()
    if test_list != set(LEFT_OUT):
        problems.append(
            "the pages left out here and notEditors in tests/router/test_page_registry.cpp differ: "
            + ", ".join(sorted(test_list ^ set(LEFT_OUT)))
        )
    for line in problems:
        print("check_editor_guards: " + line, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
