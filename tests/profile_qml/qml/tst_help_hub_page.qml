import QtQuick
import QtQuick.Controls.Basic
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Profile

// The help hub driven as a user: opened on the "ads" topic from its route, an accordion opened and
// an example copied, a search typed that matches nothing; the invite PDF offered, asked for and
// refused by who may ask. Renders go to APP_RENDER_DIR in both
// themes.
Item {
    id: root
    width: 1200
    height: 1400

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}

    Component { id: helpPage; HelpHubPage { height: root.height } }

    UserTestCase {
        name: "HelpHubPage"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function init() { profileService.reset() }

        // The type and topic menus by the keyboard alone, twice each: Tab reaches the dropdown,
        // the first Down lands on the choice shown now (marked), the next on the one after it, and
        // Return chooses it: the dropdown shows it and the list follows; Escape closes the menu;
        // the keys end on the dropdown.
        function test_filterMenusByKeyboard_data() {
            return [
                { tag: "the type menu", button: "typeDropdown", rows: ["All types", "Prompts", "How-tos"], label: vm => vm.typeLabel },
                { tag: "the topic menu", button: "topicDropdown", rows: null, label: vm => vm.topicLabel },
            ]
        }
        function test_filterMenusByKeyboard(data) {
            const page = createTemporaryObject(helpPage, root, { width: root.width })
            tryVerify(function() { return page.viewModel.rows.count > 0 })
            const button = reached(() => Tree.findNamed(page, data.button))
            for (let i = 0; i < 60 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "Tab reaches " + data.button)
            // The topics are the app's own list: its first three rows.
            const rows = data.rows || page.viewModel.topicItems.slice(0, 3).map(e => e.label)
            const before = page.viewModel.rows.count
            const shows = (label) => () => {
                tryCompare(button, "label", label)
                compare(data.label(page.viewModel), label)
            }
            chooseByKeys(button, [{ marked: rows[0], downs: 2, row: rows[1], chosen: shows(rows[1]) },
                                  { marked: rows[1], downs: 2, row: rows[2], chosen: shows(rows[2]) }], data.tag)
            verify(page.viewModel.rows.count < before, "the list narrowed")
        }

        function test_topicCopyAndSearch_data() { return looks() }
        function test_topicCopyAndSearch(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(helpPage, root, { width: root.width, route: { inputs: { topic: "ads" } } })
            tryVerify(function() { return page.viewModel.rows.count === 3 })
            verify(Tree.findText(page, "Ads"), "the Ads heading")
            compare(page.viewModel.topicLabel, "Ads")
            const accordion = Tree.findNamed(page, "accordion_prompt:21")
            verify(accordion, "prompt 22")
            mouseClick(reached(accordion), 40, 20)
            tryVerify(function() { return Tree.findNamed(accordion, "copyExample_0") !== null })
            render("help-ads-" + data.tag)
            // The accordion opens over 220 ms: click once its button has come to rest.
            const copyButton = Tree.findNamed(accordion, "copyExample_0")
            tryVerify(function() { return accordion.height === accordion.implicitHeight && copyButton.mapToItem(root, 0, 0).y > 0 })
            tryVerify(function() {
                mouseClick(reached(copyButton))
                return profileService.copied() !== ""
            }, 20000)
            compare(profileService.copied(), "Show me how my ad campaigns are performing and where I am overspending.")
            verify(profileService.toasts().indexOf("Copied. Paste it into chat with me.") >= 0)

            mouseClick(reached(() => Tree.findNamed(page, "helpSearch")))
            type("zzz")
            tryVerify(function() { return Tree.findText(page, "Nothing matches that yet. Try a different word or clear the filters.") !== null })
        }

        // "Get my invite PDF" is offered to whoever may manage supporters (the owner), not to a
        // member acting without that right; pressed, the service's PDF opens, and a refusal says
        // why (the service's words, or the plain refusal when it only names the right).
        function test_invitePdf_data() {
            return [
                { tag: "the owner", offered: true, toast: "Your invite PDF is ready to save or share." },
                { tag: "a staff member without the right", member: "usr-mendara-staff", offered: false },
                { tag: "the owner, refused", offered: true,
                  refusal: { status: "error", error: "forbidden", message: "Supporter invites are paused for this workspace." },
                  toast: "I couldn't build your PDF just now. / Supporter invites are paused for this workspace." },
                { tag: "a member the service no longer lets", believed: ["supporters_management"], offered: true,
                  toast: "I couldn't build your PDF just now. / This isn't available on your account. If that seems wrong, let the team know." },
            ]
        }
        function test_invitePdf(data) {
            if (data.member)
                verify(profileService.actForTeam(data.member, "usr-mendara-owner"), "the member acts for the owner")
            if (data.believed)
                verify(profileService.actAsMemberWith([], data.believed), "a member believed to hold the right")
            if (data.refusal)
                profileService.answerNext("POST", "/supporters/onboarding-pdf", 403, data.refusal)
            profileService.wordToastsWithMessages()
            const page = createTemporaryObject(helpPage, root, { width: root.width, route: { inputs: { topic: "teamSupporters" } } })
            tryVerify(function() { return page.viewModel.rows.count > 0 })
            let accordion = null
            for (let i = 0; i < page.viewModel.rows.count && !accordion; ++i) {
                const row = page.viewModel.rows.get(i)
                if (row.title === "Onboarding your supporters")
                    accordion = Tree.findNamed(page, "accordion_" + row.id)
            }
            verify(accordion, "the supporters how-to")
            mouseClick(reached(accordion), 40, 20)
            if (!data.offered) {
                // Opened: its steps are in view, and no button under them.
                verify(reached(() => Tree.findText(accordion, "Share it with your team over WhatsApp, email, or print.")))
                compare(Tree.findShownNamed(accordion, "helpAction"), null, "no invite PDF to ask for")
                return
            }
            profileService.clearJournal()
            mouseClick(reached(() => Tree.findShownNamed(accordion, "helpAction")))
            tryVerify(function() { return profileService.toasts().indexOf(data.toast) >= 0 }, 20000,
                      "toasts: " + profileService.toasts().join(" | "))
            compare(profileService.requests("/supporters/onboarding-pdf").length, 1)
            compare(profileService.linksOpened().length, data.refusal || data.believed ? 0 : 1)
        }
    }
}
