import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Dev

// The strategy-card gallery driven as a user: the two drafts picked by their chips (by mouse and
// by keyboard), what the chat's ratification card shows for each, and the one-second snack bar of
// its two buttons. No request may be made (every one is refused and counted).
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component { id: galleryPage; StrategyCardGalleryPage { anchors.fill: parent } }

    function find(item, objectName) {
        if (!item || item.visible === false)
            return null
        if (item.objectName === objectName)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = find(kids[i], objectName)
            if (hit)
                return hit
        }
        return null
    }
    function findAll(item, objectName, out) {
        out = out || []
        if (!item || item.visible === false)
            return out
        if (item.objectName === objectName)
            out.push(item)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            findAll(kids[i], objectName, out)
        return out
    }
    function findText(item, text) {
        if (!item || item.visible === false)
            return null
        if (typeof item.text === "string" && item.text.indexOf(text) >= 0)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findText(kids[i], text)
            if (hit)
                return hit
        }
        return null
    }

    UserTestCase {
        name: "StrategyCardGallery"
        when: windowShown
        property var page: null

        // Lets the scene lay itself out and paint: a frame follows at once when something changed,
        // and a click that changes nothing (as most of these buttons do) needs no five-second wait.
        function settle() { waitForRendering(page, 300) }

        function init() {
            qmlWarnings.take()
            AppTheme.setModeOverride("light")
            page = createTemporaryObject(galleryPage, root)
            verify(page)
            settle()
        }
        function cleanup() {
            compare(labNetwork.requestCount, 0, "the gallery made no request")
            compare(qmlWarnings.take(), [], "no QML warnings")
            AppTheme.setModeOverride("")
        }

        function reveal(item) {
            const s = find(page, "galleryScroller")
            const p = item.mapToItem(s.contentItem, 0, 0)
            if (p.y < s.contentY || p.y + item.height > s.contentY + s.height)
                s.contentY = Math.max(0, Math.min(p.y - 80, s.contentHeight - s.height))
            settle()
        }
        function click(item) {
            verify(item, "an item to click")
            reveal(item)
            mouseClick(reached(item))
            settle()
        }
        function card() { return find(page, "strategyDraftCard") }
        function handles() { return findAll(card(), "accountChip").map(c => c.modelData.handle) }
        function platforms() { return findAll(card(), "accountChip").map(c => c.modelData.platform) }

        function test_opensOnTheCohortDraft() {
            compare(page.title, "Strategy card — design sandbox")
            compare(find(page, "fixtureChip-0").selected, true)
            compare(find(page, "fixtureChip-1").selected, false)
            compare(find(find(page, "fixtureChip-0"), "chipLabel").text, "LinkedIn — operator-class cohort")
            compare(find(card(), "draftTitle").text, "10K followers on LinkedIn by end of 2026")
            compare(platforms(), ["linkedin", "linkedin", "linkedin", "linkedin", "linkedin"])
            verify(handles().every(h => h.startsWith("@")))
            compare(findAll(card(), "topicChip").length, 6)
            verify(findText(card(), "Why these accounts"))
            verify(!findText(card(), "Why these topics"))
            verify(find(card(), "cadenceSentence").text.indexOf("every day") >= 0)
            verify(find(card(), "actionLine-0") && find(card(), "actionLine-1"))
            verify(!find(card(), "actionLine-2"))
            verify(find(page, "fixtureNotesText").text.startsWith("Mirrors the 10K LinkedIn goal screenshot"))
            // The ribbon follows the running brand.
            compare(find(card(), "ribbonCaption").text, "Mendara · just now")
        }

        function test_crossChannelDraft() {
            click(find(page, "fixtureChip-1"))
            compare(find(page, "fixtureChip-1").selected, true)
            compare(platforms(), ["twitter", "twitter", "twitter", "linkedin", "linkedin", "linkedin"])
            compare(findAll(card(), "topicChip").map(t => t.modelData),
                    ["agentic systems", "B2B distribution", "founder economics", "AI EA", "operator copilot", "agentic ops"])
            verify(find(card(), "cadenceSentence").text.indexOf("every hour") >= 0)
            verify(find(card(), "actionLine-2"))
            verify(!find(card(), "actionLine-3"))
            verify(findText(card(), "Every Tuesday 09:00 IST") && findText(card(), "Every Friday 18:00 IST"))
            verify(!findText(card(), "Why these topics"))
            verify(find(page, "fixtureNotesText").text.startsWith("Stress test"))
        }

        // Picking the chosen chip again builds the card anew: a line opened on it closes.
        function test_samePickRebuildsTheCard() {
            click(find(page, "fixtureChip-1"))
            const model = page.gallery.card
            const routine = find(card(), "actionLine-1")
            verify(routine.enabled, "the routine line opens")
            click(routine)
            verify(find(card(), "actionLine-1").modelData.open)
            click(find(page, "fixtureChip-1"))
            verify(page.gallery.card !== model)
            verify(!find(card(), "actionLine-1").modelData.open)
        }

        function test_chipsByKeyboard() {
            const first = find(page, "fixtureChip-0")
            first.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            verify(find(page, "fixtureChip-1").activeFocus)
            keyClick(Qt.Key_Return)
            compare(page.gallery.selectedIndex, 1)
            keyClick(Qt.Key_Backtab)
            keyClick(Qt.Key_Space)
            compare(page.gallery.selectedIndex, 0)
        }

        // Each button shows its own snack bar, then it goes; nothing else changes.
        function test_buttonsShowASnack_data() {
            return [{ tag: "lock in", button: "lockInButton", text: "Lock it in tapped" },
                    { tag: "tweak", button: "tweakButton", text: "Tweak something tapped" }]
        }
        function test_buttonsShowASnack(data) {
            const model = page.gallery.card
            verify(!find(page, "gallerySnack"))
            click(find(card(), data.button))
            verify(find(page, "gallerySnack"))
            compare(find(page, "gallerySnackText").text, data.text)
            compare(find(page, "gallerySnack").hideAfterMs, 1000)
            tryVerify(() => find(page, "gallerySnack") === null, 20000, "the snack bar goes after a second")
            compare(page.gallery.card, model)
            compare(page.gallery.selectedIndex, 0)
            // Again: the second press shows it again.
            click(find(card(), data.button))
            compare(find(page, "gallerySnackText").text, data.text)
        }
    }
}
