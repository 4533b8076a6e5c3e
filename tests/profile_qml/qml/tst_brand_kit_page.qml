import QtQuick
import QtQuick.Controls.Basic
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Profile

// The brand kit page against the local service's seed, driven as a user: the kits listed, a new
// kit typed and saved (a blank name refused first), files picked into the zones (a refused upload,
// fonts stopping at the first failure), removal asked twice, and the empty list. Renders go to
// APP_RENDER_DIR in both themes.
Item {
    id: root
    width: 1200
    height: 1600

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}

    Component { id: brandKitPage; BrandKitPage { height: root.height } }
    // The page beside the shell's rail, as the app shows it.
    Component {
        id: besideRail
        Item {
            width: root.width
            height: root.height
            property alias page: railPage
            LeftRail { height: parent.height }
            BrandKitPage { id: railPage; x: 72; width: parent.width - 72; height: parent.height }
        }
    }

    UserTestCase {
        name: "BrandKitPage"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() {
            AppTheme.setModeOverride("")
            profileService.runAsBrand("mendara")
        }

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function awaitToast(title) {
            tryVerify(function() { return profileService.toasts().indexOf(title) >= 0 }, 20000,
                      "toasts: " + profileService.toasts().join(" | "))
        }
        function scene() { return root.Window.window.contentItem }
        // Where menus and dialogs open, above the page: the window's last children.
        function overlay() {
            const kids = scene().children
            for (let i = kids.length - 1; i >= 0; --i)
                if (kids[i].toString().indexOf("Overlay") >= 0)
                    return kids[i]
            return scene()
        }
        function openPage() {
            const page = createTemporaryObject(brandKitPage, root, { width: root.width })
            tryVerify(function() { return !page.viewModel.loading }, 20000)
            return page
        }
        function init() { profileService.reset() }
        // A zone's status line; "" while it uploads (the bar shows instead).
        function statusOf(form, slot) {
            const line = Tree.findNamed(form, "zone_" + slot + "Status")
            return line ? line.text : ""
        }

        function test_listAndCreate_data() { return looks() }
        function test_listAndCreate(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openPage()
            compare(Tree.findNamed(page, "kitName_0").text, "Lindqvist campaign")
            verify(Tree.findNamed(page, "defaultChip_0"), "the default kit's chip")
            compare(Tree.findNamed(page, "kitName_1").text, "Events line")
            render("brand-kits-list-" + data.tag)

            mouseClick(reached(() => Tree.findNamed(page, "addKit")))
            const form = Tree.findNamed(page, "editor-_new")
            verify(form, "the new kit's form")
            verify(!Tree.findNamed(page, "addKit"), "no second add button while the form is open")
            mouseClick(reached(() => Tree.findNamed(form, "saveKit")))
            awaitToast("Give this kit a name before saving.")
            compare(profileService.requests("/brand-kits").filter(function(r) { return r.method === "POST" }).length, 0)

            mouseClick(reached(() => Tree.findNamed(form, "kitName")))
            type("  Summer line ")
            keyClick(Qt.Key_Tab)
            render("brand-kits-new-" + data.tag)
            mouseClick(reached(() => Tree.findNamed(form, "saveKit")))
            awaitToast("\"Summer line\" created.")
            tryVerify(function() { return !page.viewModel.newFormOpen })
            const posts = profileService.requests("/brand-kits").filter(function(r) { return r.method === "POST" })
            compare(posts.length, 1)
            compare(Object.keys(posts[0].body).length, 2)
            compare(posts[0].body.name, "Summer line")
            compare(posts[0].body.isDefault, false)
            tryCompare(Tree.findNamed(page, "kitName_0"), "text", "Summer line")
        }

        // A form with unsaved edits, then the page left by the rail: the unsaved-changes question;
        // Cancel stays with the form, asked again Save sends it and goes where the rail points.
        // A new form with nothing in it, or a kit's form opened and left as stored, asks nothing.
        function test_formLeftByTheRail_data() {
            return [
                { tag: "new kit", method: "POST", form: "editor-_new", typed: "Summer line", sent: "Summer line" },
                { tag: "kit edited", method: "PATCH", form: "editor-kit-mendara-events", typed: " CHANGED",
                  sent: "Events line CHANGED" }
            ]
        }
        function test_formLeftByTheRail(data) {
            testRouter.start("/profile")
            AppScope.router.push("/profile/brand-kit")
            const frame = createTemporaryObject(besideRail, root)
            tryVerify(function() { return !frame.page.viewModel.loading }, 20000)
            if (data.method === "POST") {
                mouseClick(reached(() => Tree.findNamed(frame.page, "addKit")))
            } else {
                mouseClick(reached(() => Tree.findNamed(frame.page, "kitMore_1")))
                tryVerify(function() { return Tree.findText(overlay(), "Edit") !== null })
                mouseClick(reached(() => Tree.findText(overlay(), "Edit")))
            }
            let form = null
            tryVerify(function() { form = Tree.findNamed(frame.page, data.form); return form !== null }, 20000, "the form")
            verify(!frame.page.viewModel.hasUnsavedChanges(), "a form as it came counts as an edit")
            const name = Tree.findNamed(form, "kitName")
            tryVerify(function() { return userInput.reachable(name) }, 20000)
            mouseClick(name)
            keyClick(Qt.Key_End)
            type(data.typed)
            verify(frame.page.viewModel.hasUnsavedChanges())
            for (const answer of ["cancelButton", "saveButton"]) {
                mouseClick(reached(() => Tree.findNamed(frame, "rail_dashboard")))
                let button = null
                tryVerify(function() { button = Tree.findNamed(overlay(), answer); return button !== null }, 20000, "no question")
                verify(Tree.findText(overlay(), "Do you want to save your brand kit before leaving?") !== null)
                mouseClick(button)
                if (answer === "cancelButton") {
                    tryVerify(function() { return Tree.findNamed(overlay(), answer) === null })
                    compare(AppScope.router.path, "/profile/brand-kit", "Cancel left the page")
                    compare(Tree.findNamed(form, "kitName").text, data.sent.trim(), "Cancel lost the edit")
                }
            }
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            const sent = profileService.requests("/brand-kits").filter(function(r) { return r.method === data.method })
            compare(sent.length, 1)
            compare(sent[0].body.name, data.sent)
            testRouter.stop()
        }

        // Saved, then the page left by the rail before the answer came: the question's Save waits
        // for that save and sends nothing more; gone through, the page goes where the rail points,
        // refused, it stays with the form and what was typed.
        function test_leftWhileItsSaveRuns_data() {
            return [
                { tag: "new kit", method: "POST", path: "/brand-kits", form: "editor-_new", typed: "Summer line",
                  sent: "Summer line", refused: false },
                { tag: "kit edited", method: "PATCH", path: "/brand-kits/kit-mendara-events",
                  form: "editor-kit-mendara-events", typed: " CHANGED", sent: "Events line CHANGED", refused: false },
                { tag: "new kit refused", method: "POST", path: "/brand-kits", form: "editor-_new", typed: "Summer line",
                  sent: "Summer line", refused: true }
            ]
        }
        function test_leftWhileItsSaveRuns(data) {
            testRouter.start("/profile")
            AppScope.router.push("/profile/brand-kit")
            const frame = createTemporaryObject(besideRail, root)
            tryVerify(function() { return !frame.page.viewModel.loading }, 20000)
            if (data.method === "POST") {
                mouseClick(reached(() => Tree.findNamed(frame.page, "addKit")))
            } else {
                mouseClick(reached(() => Tree.findNamed(frame.page, "kitMore_1")))
                tryVerify(function() { return Tree.findText(overlay(), "Edit") !== null })
                mouseClick(reached(() => Tree.findText(overlay(), "Edit")))
            }
            let form = null
            tryVerify(function() { form = Tree.findNamed(frame.page, data.form); return form !== null }, 20000, "the form")
            mouseClick(reached(() => Tree.findNamed(form, "kitName")))
            keyClick(Qt.Key_End)
            type(data.typed)
            if (data.refused)
                profileService.holdRefusal(data.method, data.path, 500, "Server error")
            else
                profileService.holdAnswer(data.method, data.path)
            mouseClick(reached(() => Tree.findNamed(form, "saveKit")))
            tryVerify(function() { return profileService.heldAnswers() === 1 }, 20000, "the save held")

            mouseClick(reached(() => Tree.findNamed(frame, "rail_dashboard")))
            let save = null
            tryVerify(function() { save = Tree.findNamed(overlay(), "saveButton"); return save !== null }, 20000, "no question")
            mouseClick(save)
            tryVerify(function() { return Tree.findNamed(overlay(), "saveButton") === null })
            compare(AppScope.router.path, "/profile/brand-kit", "left before the save had its answer")
            profileService.releaseAnswers()
            if (data.refused) {
                awaitToast("Could not save. Please try again.")
                tryVerify(function() { return !frame.page.viewModel.busy }, 20000)
                compare(AppScope.router.path, "/profile/brand-kit", "a refused save left the page")
                compare(Tree.findNamed(Tree.findNamed(frame.page, data.form), "kitName").text, data.sent, "the typed name went")
            } else {
                tryCompare(AppScope.router, "path", "/dashboard", 20000)
            }
            const sent = profileService.requests("/brand-kits").filter(function(r) { return r.method === data.method })
            compare(sent.length, 1)
            compare(sent[0].body.name, data.sent)
            testRouter.stop()
        }

        // While another kit action runs (another card's save, a default being set), the new kit's
        // Save is unavailable, and it is available again once that action has its answer.
        function test_saveWaitsForAnotherAction_data() {
            return [
                { tag: "another card's save", method: "PATCH", path: "/brand-kits/kit-mendara-main",
                  done: "\"Lindqvist campaign CHANGED\" saved.",
                  start: page => {
                      mouseClick(reached(() => Tree.findNamed(page, "kitMore_0")))
                      tryVerify(function() { return Tree.findText(overlay(), "Edit") !== null })
                      mouseClick(reached(() => Tree.findText(overlay(), "Edit")))
                      let form = null
                      tryVerify(function() { form = Tree.findNamed(page, "editor-kit-mendara-main"); return form !== null }, 20000)
                      mouseClick(reached(() => Tree.findNamed(form, "kitName")))
                      keyClick(Qt.Key_End)
                      type(" CHANGED")
                      mouseClick(reached(() => Tree.findNamed(form, "saveKit")))
                  } },
                { tag: "a default set", method: "PATCH", path: "/brand-kits/kit-mendara-events",
                  done: "\"Events line\" is now your default brand kit.",
                  start: page => {
                      mouseClick(reached(() => Tree.findNamed(page, "kitMore_1")))
                      tryVerify(function() { return Tree.findText(overlay(), "Set as default") !== null })
                      mouseClick(reached(() => Tree.findText(overlay(), "Set as default")))
                  } },
            ]
        }
        function test_saveWaitsForAnotherAction(data) {
            const page = openPage()
            mouseClick(reached(() => Tree.findNamed(page, "addKit")))
            const save = () => Tree.findNamed(Tree.findNamed(page, "editor-_new"), "saveKit")
            mouseClick(reached(() => Tree.findNamed(Tree.findNamed(page, "editor-_new"), "kitName")))
            type("Summer line")
            verify(save().enabled)
            profileService.holdAnswer(data.method, data.path)
            data.start(page)
            tryVerify(function() { return profileService.heldAnswers() === 1 }, 20000, "the action held")
            verify(!save().enabled, "Save offered while another kit action runs")
            profileService.releaseAnswers()
            awaitToast(data.done)
            tryVerify(function() { return !page.viewModel.busy && save().enabled }, 20000)
            compare(profileService.requests("/brand-kits").filter(function(r) { return r.method === "POST" }).length, 0)
        }

        function test_uploadZonesAndFonts() {
            failOnWarning(/activeFocusOnTab/)
            AppTheme.setModeOverride("light")
            const page = openPage()
            mouseClick(reached(() => Tree.findNamed(page, "kitHeader_1")))
            const form = Tree.findNamed(page, "editor-kit-mendara-events")
            verify(form, "the events kit's form")
            compare(Tree.findNamed(form, "zone_logoStatus").text, "Tap to upload  |  PNG or SVG")

            // A refused upload toasts the service's words; the zone stays empty.
            profileService.answerNext("POST", "/upload/multiple", 413, { error: "Too big" })
            profileService.pickNext([profileService.makeFile("LOGO.PNG")])
            mouseClick(reached(() => Tree.findNamed(form, "zone_logo")))
            awaitToast("Too big")
            tryVerify(function() { return statusOf(form, "logo") === "Tap to upload  |  PNG or SVG" })

            mouseClick(reached(() => Tree.findNamed(form, "zone_logo")))
            tryVerify(function() { return statusOf(form, "logo") === "Uploaded" })
            const uploads = profileService.requests("/upload/multiple")
            verify(uploads[uploads.length - 1].body.indexOf("Content-Type: image/png") >= 0, "sent as image/png")
            // A zone holding a file ignores taps until cleared.
            const picks = profileService.picks()
            mouseClick(reached(() => Tree.findNamed(form, "zone_logo")))
            compare(profileService.picks(), picks)
            // The keys go on from the zone they picked with to its clear mark, and back past it:
            // a zone holding a file is no stop of its own.
            const zone = Tree.findNamed(form, "zone_logo")
            verify(zone.activeFocus, "the zone clicked to pick has the keys")
            keyClick(Qt.Key_Tab)
            verify(Tree.findNamed(form, "zone_logoClear").activeFocus, "Tab goes on to the clear mark")
            keyClick(Qt.Key_Backtab)
            verify(!zone.activeFocus, "Shift+Tab passes over the zone that holds a file")
            mouseClick(reached(() => Tree.findNamed(form, "zone_logoClear")))
            tryVerify(function() { return statusOf(form, "logo") === "Tap to upload  |  PNG or SVG" })

            // Fonts wait for the licence box; the second of three failing leaves one row.
            verify(Tree.findNamed(form, "attestHint"), "the hint under the button")
            mouseClick(reached(() => Tree.findNamed(form, "addFonts")))
            compare(profileService.picks(), picks)
            mouseClick(reached(() => Tree.findNamed(form, "fontAttestation")))
            verify(!Tree.findNamed(form, "attestHint"))
            profileService.clearToasts()
            profileService.pickNext([profileService.makeFile("Brand.WOFF2"), profileService.missingFile("gone.ttf"),
                                     profileService.makeFile("Third.otf")])
            mouseClick(reached(() => Tree.findNamed(form, "addFonts")))
            awaitToast("Font upload failed. Please try again.")
            tryVerify(function() { return Tree.findNamed(form, "fontRow_0") !== null && Tree.findNamed(form, "addFonts") !== null })
            verify(!Tree.findNamed(form, "fontRow_1"), "one font row")
            compare(profileService.toasts().length, 1)
            render("brand-kits-form-light")
        }

        function test_removeAskedTwice() {
            const page = openPage()
            for (const answer of ["cancelButton", "confirmButton"]) {
                mouseClick(reached(() => Tree.findNamed(page, "kitMore_1")))
                tryVerify(function() { return Tree.findText(overlay(), "Remove") !== null })
                mouseClick(reached(() => Tree.findText(overlay(), "Remove")))
                tryVerify(function() { return Tree.findNamed(scene(), answer) !== null })
                compare(Tree.findNamed(scene(), "dialogTitle").text, "Remove this brand kit?")
                mouseClick(reached(() => Tree.findNamed(scene(), answer)))
                tryVerify(function() { return Tree.findNamed(scene(), answer) === null })
            }
            awaitToast("\"Events line\" removed.")
            const deletes = profileService.requests("/brand-kits").filter(function(r) { return r.method === "DELETE" })
            compare(deletes.length, 1)
            tryVerify(function() { return !Tree.findNamed(page, "kitName_1") })
        }

        // A kit's menu by the keyboard alone, twice: Tab reaches its button, Down moves through
        // the rows to Remove and Return chooses it: the removal is asked and Escape answers it;
        // Escape closes the menu; the keys end on the button and nothing is removed.
        function test_kitMenuByKeyboard() {
            const page = openPage()
            const button = reached(() => Tree.findNamed(page, "kitMore_1"))
            for (let i = 0; i < 120 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "Tab reaches the kit's menu button")
            const asksRemoval = () => {
                tryVerify(function() { return Tree.findNamed(scene(), "dialogTitle") !== null }, 20000, "the question")
                compare(Tree.findNamed(scene(), "dialogTitle").text, "Remove this brand kit?")
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return Tree.findNamed(scene(), "dialogTitle") === null }, 20000, "the question answered")
            }
            const round = { marked: "", downs: 3, row: "Remove", chosen: asksRemoval }
            chooseByKeys(button, [round, round], "a kit's menu")
            compare(profileService.requests("/brand-kits").filter(function(r) { return r.method === "DELETE" }).length, 0, "nothing removed")
            verify(Tree.findNamed(page, "kitName_1"), "the kit stays")
        }

        // "Add brand kit" pressed by the keys (Tab to it, Return) and by the mouse, below the kits
        // and on the empty list: the new kit's form opens with the keys in its name, so what is
        // typed at once lands there, where the button the keys were on is gone.
        function test_newKitFormTakesTheKeys_data() {
            return [{ tag: "by keys", byKeys: true, empty: false, button: "addKit" },
                    { tag: "by mouse", byKeys: false, empty: false, button: "addKit" },
                    { tag: "empty, by keys", byKeys: true, empty: true, button: "emptyAddKit" },
                    { tag: "empty, by mouse", byKeys: false, empty: true, button: "emptyAddKit" }]
        }
        function test_newKitFormTakesTheKeys(data) {
            if (data.empty)
                profileService.answerNext("GET", "/brand-kits", 200, { success: true, data: [] })
            const page = openPage()
            const button = reached(() => Tree.findNamed(page, data.button))
            if (data.byKeys) {
                page.forceActiveFocus() // as a click on the page's body does: Tab starts from the page
                tabUntilFocused(button, data.button)
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(button)
            }
            tryVerify(function() { return Tree.findNamed(page, "editor-_new") !== null }, 20000, "the new kit's form")
            type("Summer line")
            compare(Tree.findNamed(Tree.findNamed(page, "editor-_new"), "kitName").text, "Summer line",
                    "what was typed at once is not in the name")
        }

        // A kit's form closed, by its header or by its Cancel, gives its room back: the folded
        // card is as tall as its header (it once stood as tall as the form, blank). Cancel pressed
        // by the keys leaves them on what opened the form, with their ring: the kit's header, or
        // "Add brand kit" for a new kit's form, instead of on the form that went.
        function test_closedFormGivesBackRoomAndKeys_data() {
            return [{ tag: "a kit, by its header", opener: "kitHeader_1", close: "kitHeader_1", byKeys: false },
                    { tag: "a kit, by Cancel", opener: "kitHeader_1", close: "cancelKit", byKeys: true },
                    { tag: "a new kit, by Cancel", opener: "addKit", close: "cancelKit", byKeys: true }]
        }
        function test_closedFormGivesBackRoomAndKeys(data) {
            const page = openPage()
            const card = Tree.findNamed(page, "kitCard_1")
            const folded = card.height
            const opener = reached(() => Tree.findNamed(page, data.opener))
            page.forceActiveFocus() // as a click on the page's body does: Tab starts from the page
            tabUntilFocused(opener, data.opener)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return Tree.findNamed(page, "cancelKit") !== null }, 20000, "the form")
            if (data.opener !== "addKit")
                tryVerify(function() { return card.height > folded + 200 }, 20000, "the card opens into its form")
            const close = Tree.findNamed(page, data.close)
            if (data.byKeys) {
                for (let i = 0; i < 60 && !close.activeFocus; ++i)
                    keyClick(Qt.Key_Tab)
                verify(close.activeFocus, "Tab reaches " + data.close)
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(reached(close))
            }
            tryVerify(function() { return Tree.findNamed(page, "cancelKit") === null }, 20000, "the form closed")
            tryCompare(card, "height", folded)
            if (data.byKeys) {
                const back = Tree.findNamed(page, data.opener)
                tryVerify(function() { return back.activeFocus && back.visualFocus }, 20000,
                          "the keys on " + data.opener + " with their ring, not " + root.Window.activeFocusItem)
            }
        }

        function test_emptyList_data() { return looks() }
        function test_emptyList(data) {
            AppTheme.setModeOverride(data.mode)
            profileService.answerNext("GET", "/brand-kits", 200, { success: true, data: [] })
            const page = openPage()
            verify(Tree.findText(page, "No brand kits yet"), "the empty state")
            verify(Tree.findNamed(page, "emptyAddKit") && Tree.findNamed(page, "addKit"), "both add buttons")
            render("brand-kits-empty-" + data.tag)
            mouseClick(reached(() => Tree.findNamed(page, "emptyAddKit")))
            verify(!Tree.findText(page, "No brand kits yet"))
            verify(Tree.findNamed(page, "newKitCard"))
        }

        // The texts name the assistant of the brand the app runs as.
        function test_assistantOfTheBrand_data() {
            return [{ tag: "mendara", brand: "mendara", name: "Nerio" }, { tag: "quorvel", brand: "quorvel", name: "Quorvel" }]
        }
        function test_assistantOfTheBrand(data) {
            profileService.runAsBrand(data.brand)
            profileService.answerNext("GET", "/brand-kits", 200, { success: true, data: [] })
            const page = openPage()
            verify(Tree.findText(page, "Your logo, colors, and templates, so everything " + data.name + " creates looks like you. Add a kit for each brand or product line you run, and mark one as your default."), "the intro")
            verify(Tree.findText(page, "Add your first kit and " + data.name + " will use it whenever it creates something on your behalf."), "the empty state")
            mouseClick(reached(() => Tree.findNamed(page, "emptyAddKit")))
            const form = Tree.findNamed(page, "editor-_new")
            verify(form, "the new kit's form")
            verify(Tree.findText(form, data.name + " uses this kit unless you pick another."), "the default switch")
            verify(Tree.findText(form, "Upload your licensed font files. " + data.name + " uses them in branded documents."), "the fonts")
        }

        // A failed load says so with a way to try again that needs no pull: "Try again" lists the kits.
        function test_failedLoad() {
            AppTheme.setModeOverride("light")
            profileService.answerNext("GET", "/brand-kits", 500)
            const page = openPage()
            verify(Tree.findText(page, "Could not load your brand kits. Pull down to try again."), "the error")
            verify(!Tree.findNamed(page, "kitName_0"), "kits under the error")
            render("brand-kits-error-light")
            mouseClick(reached(() => Tree.findText(page, "Try again")))
            tryCompare(reached(() => Tree.findNamed(page, "kitName_0")), "text", "Lindqvist campaign", 20000)
            verify(!Tree.findText(page, "Could not load your brand kits. Pull down to try again."), "the error gone")
        }
    }
}
