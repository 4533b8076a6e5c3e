import QtQuick
import QtQuick.Controls.Basic
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Profile

// The skills page against the local service's seed, driven as a user: the groups, a switch clicked
// (it moves at once, the service's answer stays), a refused change put back with its toast.
// Renders go to APP_RENDER_DIR in both themes.
Item {
    id: root
    width: 1200
    height: 1400

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}

    Component { id: skillsPage; WhatIMakePage { height: root.height } }

    UserTestCase {
        name: "WhatIMakePage"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() {
            AppTheme.setModeOverride("")
            profileService.runAsBrand("mendara")
        }

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function init() { profileService.reset() }

        // The page's title shows once: in the shell's top bar on the desktop (none in the page), in
        // the page's own bar on a narrow window, never again above the list.
        function test_titleShownOnce_data() {
            return [{ tag: "desktop", width: 1200, inPage: 0 }, { tag: "narrow", width: 700, inPage: 1 }]
        }
        function test_titleShownOnce(data) {
            root.width = data.width
            tryCompare(root.Window.window, "width", data.width)
            try {
                const page = createTemporaryObject(skillsPage, root, { width: root.width })
                tryVerify(function() { return !page.viewModel.loading && page.viewModel.rows.count === 5 }, 20000)
                const count = item => {
                    if (!item || item.visible === false)
                        return 0
                    let n = item.text === "What I can make" ? 1 : 0
                    const kids = item.children || []
                    for (let i = 0; i < kids.length; ++i)
                        n += count(kids[i])
                    return n
                }
                tryCompare({ get shown() { return count(page) } }, "shown", data.inPage, 20000)
                compare(page.title, "What I can make")
            } finally {
                root.width = 1200
            }
        }

        function test_switches_data() { return looks() }
        function test_switches(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(skillsPage, root, { width: root.width })
            tryVerify(function() { return !page.viewModel.loading && page.viewModel.rows.count === 5 }, 20000)
            verify(Tree.findText(page, "Documents") && Tree.findText(page, "Images"), "the two groups")
            render("skills-" + data.tag)

            const images = Tree.findNamed(page, "switch_social_image")
            verify(!images.checked)
            profileService.clearJournal()
            mouseClick(reached(images))
            verify(images.checked, "moved at once")
            tryVerify(function() { return profileService.requests("/skills/").length === 1 && images.enabled })
            compare(profileService.requests("/skills/")[0].body.isEnabled, true)
            verify(images.checked)

            profileService.answerNext("PATCH", "/skills/:key", 500)
            mouseClick(reached(images))
            tryVerify(function() { return profileService.toasts().indexOf("Could not save. Please try again.") >= 0 }, 20000)
            tryVerify(function() { return images.checked && images.enabled }, 20000)
        }

        // The texts name the assistant of the brand the app runs as.
        function test_assistantOfTheBrand_data() {
            return [{ tag: "mendara", brand: "mendara", name: "Nerio" }, { tag: "quorvel", brand: "quorvel", name: "Quorvel" }]
        }
        function test_assistantOfTheBrand(data) {
            profileService.runAsBrand(data.brand)
            profileService.answerNext("GET", "/skills", 200, { success: true, data: [] })
            const page = createTemporaryObject(skillsPage, root, { width: root.width })
            tryVerify(function() { return !page.viewModel.loading }, 20000)
            verify(Tree.findText(page, data.name + " can draft, write, and produce content on your behalf. Turn on the types of output you want it to create for you."), "the intro")
            const empty = reached(() => Tree.findNamed(page, "skillsEmpty"))
            verify(Tree.findText(empty, "Nothing here yet"))
            verify(Tree.findText(empty, "More outputs will appear here as " + data.name + " expands what it can create for you."), "the empty state")
        }

        // A switch changed from the keyboard is disabled while its change saves; once the answer is
        // in, the keys and the focus ring are on it again, saved or put back, and Space goes on.
        function test_keysStayOnTheSwitch_data() {
            return [{ tag: "saved", key: Qt.Key_Space, status: 0, after: true },
                    { tag: "saved by Return", key: Qt.Key_Return, status: 0, after: true },
                    { tag: "refused", key: Qt.Key_Space, status: 500, after: false }]
        }
        function test_keysStayOnTheSwitch(data) {
            const page = createTemporaryObject(skillsPage, root, { width: root.width })
            tryVerify(function() { return !page.viewModel.loading && page.viewModel.rows.count === 5 }, 20000)
            const images = reached(() => Tree.findNamed(page, "switch_social_image"))
            for (let i = 0; i < 30 && !images.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(images.activeFocus && images.visualFocus, "Tab reaches the switch")
            if (data.status)
                profileService.answerNext("PATCH", "/skills/:key", data.status)
            profileService.clearJournal()
            keyClick(data.key)
            tryVerify(function() { return profileService.requests("/skills/").length === 1 && images.enabled }, 20000)
            compare(images.checked, data.after)
            verify(images.activeFocus, "the keys came back to the switch")
            verify(Tree.findNamed(images, "focusRing"), "the focus ring shows again")
            keyClick(Qt.Key_Space)
            tryVerify(function() { return profileService.requests("/skills/").length === 2 && images.enabled }, 20000)
            compare(images.checked, !data.after)
            verify(Tree.findNamed(images, "focusRing"), "the focus ring shows after the second change")
        }
    }
}
