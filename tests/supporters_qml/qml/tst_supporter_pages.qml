import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme
import App.Views
import App.Views.Supporters

// The supporter pages against the local service's seed, driven as a user: the card page with its
// copy, download and regeneration; the link entry and the join page; the supporters list with its
// search, chips and tag sheet; the leaders list and its edit page; the associates tabs. Renders
// of each state in both themes go to APP_RENDER_DIR.
Item {
    id: root
    width: 700
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}

    Component { id: cardPage; MendaraCardPage { width: root.width; height: root.height } }
    Component { id: entryPage; SupportUrlEntryPage { width: root.width; height: root.height } }
    Component { id: joinPage; SupportJoinPage { width: root.width; height: root.height } }
    Component { id: supportersPage; MySupportersPageV2 { width: root.width; height: root.height } }
    Component { id: leadersPage; MyLeadersPage { width: root.width; height: root.height } }
    Component { id: associatesPage; AssociatesPage { width: root.width; height: root.height } }

    // The pages as the app shows them: on the router's root navigator, outside the shell, under the
    // window's caption overlay, opened from a row outside the navigator (the menu's, flagged so the
    // keys follow it into the page) by a click or by the keys.
    Component {
        id: coveringHost
        Item {
            id: host
            property string opens: ""
            property alias navigator: nav
            implicitWidth: root.width
            implicitHeight: root.height
            PageRegistry { id: registry }
            WindowsCaptionOverlay {
                anchors.fill: parent
                RouteStackView {
                    id: nav
                    objectName: "rootNavigator"
                    coversWindow: true
                    anchors.fill: parent
                    registry: registry
                    pages: AppScope.router ? AppScope.router.rootPages : []
                }
            }
            CleanButton {
                objectName: "openingRow"
                readonly property bool keysFollowToPage: true
                // A press gives it the keys, as it gives them to a menu row.
                focusPolicy: Qt.StrongFocus
                x: 200
                y: host.height - 60
                text: "Open"
                // Only until the page covers it, as the menu row is covered.
                visible: nav.depth < 2
                onClicked: AppScope.router.push(host.opens)
            }
        }
    }

    function findShown(item, objectName) {
        if (!item || item.visible === false)
            return null
        if (item.objectName === objectName)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findShown(kids[i], objectName)
            if (hit)
                return hit
        }
        return item.contentItem && !Tree.among(kids, item.contentItem) ? findShown(item.contentItem, objectName) : null
    }
    function textsOf(item, objectName, out) {
        out = out || []
        if (!item || item.visible === false)
            return out
        if (item.objectName === objectName)
            out.push(item.text)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            textsOf(kids[i], objectName, out)
        return out
    }

    SignalSpy { id: pushSpy; signalName: "pushRoute" }
    SignalSpy { id: goSpy; signalName: "goRoute" }

    UserTestCase {
        name: "SupporterPages"
        when: windowShown

        function themes() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function renderBoth(name) {
            for (const mode of ["light", "dark"]) {
                AppTheme.setModeOverride(mode)
                render(name + "-" + mode)
            }
            AppTheme.setModeOverride("")
        }
        function awaitToast(title) {
            let seen = []
            // Taken as they come; a failure shows the toasts that came instead.
            const toasts = { get shown() { seen = seen.concat(supportersService.takeToasts()); return seen.indexOf(title) >= 0 ? title : seen.join(" | ") } }
            tryCompare(toasts, "shown", title, 20000, "toasts")
        }
        // The one toast titled `title` among those that come, as {title, message}.
        function awaitToastWithMessage(title) {
            let seen = []
            let toast = null
            const toasts = { get shown() {
                seen = seen.concat(supportersService.takeToastMessages())
                toast = seen.find(function(t) { return t.title === title }) || null
                return toast ? title : JSON.stringify(seen)
            } }
            tryCompare(toasts, "shown", title, 20000, "toasts")
            compare(seen.filter(function(t) { return t.title === title }).length, 1, JSON.stringify(seen))
            return toast
        }
        function awaitDialog(title) {
            tryVerify(function() { return supportersService.dialogs().indexOf(title) >= 0 }, 20000,
                      "no dialog " + title + ", open: " + JSON.stringify(supportersService.dialogs()))
        }
        function settled(vm) { tryVerify(function() { return !vm.loading && !vm.busy }, 20000) }
        // `page` may be a function giving the item to look in: a list's card is made as the list lays
        // it out, so it is looked up again at each look.
        function press(page, name) {
            let item = null
            tryVerify(function() {
                const scope = typeof page === "function" ? page() : page
                item = scope ? findShown(scope, name) : null
                return item !== null && item.enabled
            }, 20000, "no " + name)
            mouseClick(reached(item))
        }
        function typeInto(page, name, text) {
            let field = null
            tryVerify(function() { field = findShown(page, name); return field !== null }, 20000, "no field " + name)
            mouseClick(reached(field))
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        // A popup still in the window's overlay (a dialog closing) catches the next click.
        function overlayBusy() {
            const kids = T.Overlay.overlay.children
            for (let i = 0; i < kids.length; ++i)
                if (kids[i].visible && kids[i].opacity > 0)
                    return true
            return false
        }

        function init() {
            supportersService.reset()
            supportersService.clearJournal()
            supportersService.takeToasts()
            supportersService.takeCopied()
            pushSpy.clear()
            goSpy.clear()
        }
        function cleanup() {
            supportersService.setReachable(true)
            supportersService.mountClient(false)
            testRouter.stop()
            root.Window.window.width = root.width
            while (supportersService.dialogs().length > 0)
                supportersService.answerDialog(false)
            supportersService.unpinNow()
            if (AppScope.teamContext.hasCurrentTeam)
                supportersService.actAsOwner()
            AppTheme.setModeOverride("")
            supportersService.runAsBrand("mendara")
        }

        function test_cardPage_copyDownloadRegenerate() {
            const page = createTemporaryObject(cardPage, root)
            const card = page.viewModel
            tryVerify(function() { return findShown(page, "cardView") !== null }, 20000)
            renderBoth("card")
            const link = card.supportLink
            verify(link.indexOf("/support/avery-lindqvist") > 0, link)
            compare(findShown(page, "cardQr").shows, "qr")  // the data-URL form decodes

            press(page, "copyLink")
            compare(supportersService.takeCopied(), [link])
            awaitToast("Support link copied")

            // No share sheet here: the file stays and the toast names it.
            supportersService.shareAnswers("unavailable")
            press(page, "download")
            let saved = ""
            tryVerify(function() {
                for (const t of supportersService.takeToasts())
                    if (t.indexOf("Saved to ") === 0) saved = t.substring(9)
                return saved !== ""
            }, 20000, "a toast naming the saved file")
            verify(/mendara-card-\d+\.png$/.test(saved), saved)
            verify(supportersService.fileExists(saved))
            supportersService.removeFile(saved)
            // Shared: said so, and the file goes.
            supportersService.shareAnswers("success")
            press(page, "download")
            awaitToast("QR code shared")
            const shared = supportersService.sharedFiles()[1]
            tryVerify(function() { return !supportersService.fileExists(shared) })
            // Dismissed: nothing said, nothing left.
            supportersService.shareAnswers("dismissed")
            press(page, "download")
            tryVerify(function() { return supportersService.sharedFiles().length === 3 })
            const dismissed = supportersService.sharedFiles()[2]
            tryVerify(function() { return !supportersService.fileExists(dismissed) })
            compare(supportersService.takeToasts().filter(function(t) { return t.indexOf("Saved") === 0 }).length, 0)

            // Regenerating asks first; "No" keeps the link, asked again "Yes" replaces it.
            press(page, "regenerateCard")
            tryVerify(function() { return supportersService.dialogs().length > 0 }, 20000, "dialogs: " + supportersService.dialogs() + " busy " + card.busy)
            awaitDialog("Regenerate your card")
            renderBoth("card-regenerate-question")
            supportersService.answerDialog(false)
            settled(card)
            compare(card.supportLink, link)
            // (once the dialog has gone from the overlay)
            tryVerify(function() { return !overlayBusy() }, 20000)
            press(page, "regenerateCard")
            awaitDialog("Regenerate your card")
            supportersService.answerDialog(true)
            const introduction = "Standing for Riverside council: cleaner streets, a library open late, a market on Sundays."
            compare(card.leaderIntroduction, introduction)
            awaitToast("Mendara Card generated")
            verify(card.supportLink !== link)
            compare(supportersService.requests("/supporters/generate-card").length, 1)
            // The new card still carries the leader's introduction, on the page as in the answer.
            compare(card.leaderIntroduction, introduction)
            verify(Tree.findText(page, introduction) !== null, "the introduction shows")
        }

        function test_cardPage_failedLoadAndNoCard() {
            supportersService.answerNext("GET", "/supporters/card", 500)
            const page = createTemporaryObject(cardPage, root)
            tryVerify(function() { return Tree.findText(page, "Failed to load card") !== null }, 20000)
            renderBoth("card-error")
            press(page, "tryAgain")
            tryVerify(function() { return findShown(page, "cardView") !== null }, 20000)
            page.destroy()
            tryVerify(function() { return findShown(root, "mendaraCardPage") === null })

            // The staff member has no card yet.
            supportersService.signInAs("usr-mendara-staff")
            const empty = createTemporaryObject(cardPage, root)
            tryVerify(function() { return findShown(empty, "noCard") !== null }, 20000)
            verify(Tree.findText(empty, "No Mendara Card") !== null)
            renderBoth("card-none")
            press(empty, "generateCard")
            awaitToast("Mendara Card generated")
            tryVerify(function() { return findShown(empty, "cardView") !== null })
        }

        // A member who may view the supporters but not manage them reads the owner's card, to copy
        // or download, without "Regenerate Card", and no card yet without "Generate Card": the
        // service refuses a new card to them, and a refused regeneration left the page without one.
        function test_cardPage_forAViewer_data() {
            return [
                { tag: "a card", card: true },
                { tag: "no card yet", card: false },
            ]
        }
        function test_cardPage_forAViewer(data) {
            verify(supportersService.actAsMemberWith(["supporters_view"]), "the member acts for the owner")
            if (!data.card)
                supportersService.answerNext("GET", "/supporters/card", 200, '{"status": "not_found", "message": "No supporter card yet", "data": null}')
            const page = createTemporaryObject(cardPage, root)
            if (data.card) {
                tryVerify(function() { return findShown(page, "cardView") !== null }, 20000)
                verify(findShown(page, "copyLink") !== null)
                verify(findShown(page, "download") !== null)
                compare(findShown(page, "regenerateCard"), null)
            } else {
                tryVerify(function() { return findShown(page, "noCard") !== null }, 20000)
                compare(findShown(page, "generateCard"), null)
                compare(findShown(page, "noCardText").text, "Someone who may manage the supporters can generate it.")
            }
            compare(supportersService.requests("/supporters/generate-card").length, 0)
        }

        function test_entry_slugs() {
            // The field's submission reaches the page by a formal parameter, not an injected one.
            failOnWarning(/Injection of parameters into signal handlers is deprecated/)
            const page = createTemporaryObject(entryPage, root)
            pushSpy.target = page.viewModel
            typeInto(page, "supportLinkField", "   ")
            press(page, "continueButton")
            tryVerify(function() { return Tree.findText(page, "Please paste a support link or slug.") !== null })
            compare(supportersService.requests("/supporters").length, 0)
            renderBoth("entry-error")
            // The message in the plain red on the light theme, at 4.5:1 on its card on the dark.
            const message = findShown(page, "entryError")
            for (const mode of ["light", "dark"]) {
                AppTheme.setModeOverride(mode)
                if (mode === "light") {
                    verify(Qt.colorEqual(message.color, "#E53E3E"), "the message: " + message.color)
                } else {
                    const ratio = contrastRatio(message.color, AppTheme.bgCard)
                    verify(ratio >= 4.5, "the message: " + ratio.toFixed(2) + ":1 (" + message.color + " on " + AppTheme.bgCard + ")")
                }
            }
            AppTheme.setModeOverride("")
            // Typing takes the message away; a full link finds the card and opens its page.
            keyClick(Qt.Key_A, Qt.ControlModifier)
            const link = "https://mendara.example/support/rosa-delacroix"
            for (let i = 0; i < link.length; ++i)
                keyClick(link[i])
            verify(Tree.findText(page, "Please paste a support link or slug.") === null)
            press(page, "continueButton")
            tryCompare(pushSpy, "count", 1, 20000)
            compare(pushSpy.signalArguments[0][0], "/support-join/card-m-leader2")
            // A slug no card has, sent from the field by Return.
            mouseClick(reached(findShown(page, "supportLinkField")))
            keyClick(Qt.Key_A, Qt.ControlModifier)
            for (const c of "nobody-here")
                keyClick(c)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return Tree.findText(page, "We couldn't find that support link. Make sure you copied it in full.") !== null }, 20000)
        }

        // The link field shows what a support link of the brand the app runs as looks like.
        function test_entry_hintOfTheBrand_data() {
            return [{ tag: "mendara", brand: "mendara", hint: "mendara.example/support/…" },
                    { tag: "quorvel", brand: "quorvel", hint: "quorvel.example/support/…" }]
        }
        function test_entry_hintOfTheBrand(data) {
            supportersService.runAsBrand(data.brand)
            const page = createTemporaryObject(entryPage, root)
            const field = reached(() => findShown(page, "supportLinkField"))
            tryVerify(() => field.activeFocus, 20000, "the field has the keys on opening")
            tryVerify(() => Tree.findText(field, data.hint) !== null, 20000, "the hint")
            keyClick(Qt.Key_A)
            verify(Tree.findText(field, data.hint) === null, "typing hides the hint")
        }

        // Opened as the app opens them, at a desktop and a narrow width: the page's own bar with
        // its title and back at both (no shell bar is drawn around them), the back taking a click
        // (the caption's drag strip stands back from the bar), and the entry page's field keeping
        // the keys it asked for, so what is typed at once lands there.
        function test_coveringPagesBarBackAndKeys_data() {
            const rows = []
            for (const w of [{ tag: "wide", width: 1280 }, { tag: "narrow", width: 800 }]) {
                for (const by of ["click", "keys"]) {
                    rows.push({ tag: "entry-" + w.tag + "-" + by, width: w.width, by: by, path: "/support/enter",
                                page: "supportUrlEntryPage", title: "Support someone", field: "supportLinkField" })
                }
                rows.push({ tag: "join-" + w.tag, width: w.width, by: "click", path: "/support-join/card-m-leader2",
                            page: "supportJoinPage", title: "Support Leader", field: "" })
            }
            return rows
        }
        function test_coveringPagesBarBackAndKeys(data) {
            supportersService.signInAs("usr-mendara-staff")
            root.Window.window.width = data.width
            testRouter.start("/contact")
            const host = createTemporaryObject(coveringHost, root, { width: data.width, opens: data.path })
            const win = host.Window.window
            tryVerify(() => host.navigator.depth === 1 && !host.navigator.busy, 20000, "the first page")
            const opener = reached(() => findShown(host, "openingRow"))
            if (data.by === "click") {
                mouseClick(opener)
            } else {
                opener.forceActiveFocus(Qt.TabFocusReason)
                verify(opener.visualFocus)
                keyClick(Qt.Key_Return)
            }
            tryCompare(AppScope.router, "path", data.path)
            tryVerify(() => host.navigator.depth === 2 && !host.navigator.busy, 20000, "the page opened")
            const page = host.navigator.currentItem
            compare(page.objectName, data.page)
            const strip = Tree.findAnyNamed(host, "captionDragStrip")
            tryCompare(strip, "visible", false, 20000, "the drag strip stands back")
            const title = reached(() => findShown(page, "topBarTitle"))
            compare(title.text, data.title + " | " + ShellTheme.appName)
            if (data.field !== "") {
                const field = findShown(page, data.field)
                tryVerify(() => field.activeFocus, 20000, "the field keeps the keys: " + win.activeFocusItem)
                for (const c of "rosa")
                    keyClick(c)
                compare(field.text, "rosa")
            }
            mouseClick(reached(() => findShown(page, "topBarBack")))
            tryCompare(AppScope.router, "path", "/contact")
            tryVerify(() => host.navigator.depth === 1 && !host.navigator.busy, 20000, "back on the page below")
        }

        function test_join_pledgeThenOfficeBot() {
            supportersService.signInAs("usr-mendara-staff")
            const page = createTemporaryObject(joinPage, root, { route: { inputs: { cardId: "card-m-leader2" } } })
            goSpy.target = page.viewModel
            tryVerify(function() { return findShown(page, "pledgeView") !== null }, 20000)
            compare(findShown(page, "joinLeaderName").text, "Rosa Delacroix-Finn")
            renderBoth("join-pledge")
            press(page, "pledgeButton")
            tryVerify(function() { return findShown(page, "joinSuccess") !== null }, 20000)
            renderBoth("join-success")
            const pledges = supportersService.requests("/supporters/confirm")
            // (the key order is checked against the journal in test_supporters)
            const body = pledges[0].body
            compare([body.cardId, body.supportLevel, body.subcategory, body.message, body.skills, body.availability],
                    ["card-m-leader2", "REGULAR", "General Supporter", null, null, null])
            // A failed upgrade shows its error; "Try Again" returns to the success view.
            supportersService.answerNext("POST", "/supporters/confirm", 500)
            press(page, "registerOfficeBot")
            tryVerify(function() { return Tree.findText(page, "Failed to upgrade. Please try again.") !== null }, 20000)
            press(page, "tryAgain")
            tryVerify(function() { return findShown(page, "joinSuccess") !== null }, 20000)
            press(page, "registerOfficeBot")
            awaitToast("Upgraded to Office Bot")
            tryCompare(goSpy, "count", 1)
            compare(goSpy.signalArguments[0][0], "/supporter-home")
            const last = supportersService.requests("/supporters/confirm").pop()
            compare(last.body.supportLevel, "SENSITIVE")
            compare(last.body.subcategory, "Office")
            verify(supportersService.requests("/auth/me").length >= 1)
        }

        // A pledge the service turns down for good says why, once (the error view alone, no toast
        // of the client's besides), with no "Try Again" that could only be turned down again; one
        // that failed otherwise offers it, and it leads back to the pledge.
        function test_join_failedPledge_data() {
            return [
                { tag: "already supporting", user: "usr-mendara-supporter", status: 0,
                  text: "You are already supporting this leader.", retry: false, render: "join-already" },
                { tag: "own card", user: "usr-mendara-owner", status: 0, text: "You cannot support yourself", retry: false },
                { tag: "service fault", user: "usr-mendara-staff", status: 500,
                  text: "Failed to pledge support. Please try again.", retry: true }
            ]
        }
        function test_join_failedPledge(data) {
            supportersService.signInAs(data.user)
            const page = createTemporaryObject(joinPage, root, { route: { inputs: { cardId: "card-m-owner" } } })
            tryVerify(function() { return findShown(page, "pledgeView") !== null }, 20000)
            supportersService.takeToasts()
            supportersService.mountClient(true)
            if (data.status)
                supportersService.answerNext("POST", "/supporters/confirm", data.status)
            press(page, "pledgeButton")
            tryVerify(function() { return Tree.findText(page, data.text) !== null }, 20000)
            tryVerify(() => !page.viewModel.busy)
            compare(findShown(page, "tryAgain") !== null, data.retry, "Try Again offered")
            verify(Tree.findText(page, "You don't have access to this") === null, "no heading of a missing right")
            compare(supportersService.takeToasts(), [], "no second message")
            if (data.render)
                renderBoth(data.render)
            if (!data.retry)
                return
            press(page, "tryAgain")
            tryVerify(function() { return findShown(page, "pledgeView") !== null }, 20000)
        }

        function test_mySupporters_searchChipsAndTags() {
            const page = createTemporaryObject(supportersPage, root)
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.shown.count === 20 }, 20000)
            compare(findShown(page, "figure_Total").text, "45")
            renderBoth("supporters")
            // No on-screen keyboard on the desktop: nothing offers to hide one, the search focused or not.
            verify(findShown(page, "hideKeyboard") === null)
            typeInto(page, "searchInput", "")
            verify(findShown(page, "hideKeyboard") === null, "\"Hide keyboard\" offered on the desktop")
            const fullLoads = function() { return supportersService.requests("/supporters").filter(function(r) { return r.path === "/supporters" && r.query.page === "1" }).length }
            const loads = fullLoads()
            // The search filters what is loaded, on every keystroke, and asks nothing of its own
            // (a shorter list may bring the next page into reach).
            typeInto(page, "searchInput", "JOAN")
            tryVerify(function() { return vm.shown.count >= 1 && vm.shown.get(0).name === "Joanna Pike" }, 20000, "search " + vm.search + ": " + vm.shown.count)
            compare(vm.shown.count, 1)
            compare(fullLoads(), loads)
            typeInto(page, "searchInput", "zzz")
            tryVerify(function() { return Tree.findText(page, "No supporters found") !== null })
            renderBoth("supporters-none-found")
            for (let i = 0; i < 7; ++i)
                keyClick(Qt.Key_Backspace)
            tryVerify(function() { return vm.search === "" && vm.shown.count === vm.list.count })
            // A level chip reloads from page 1 with the level; the chip already chosen asks nothing.
            supportersService.clearJournal()
            press(page, "level_FULL")
            tryVerify(function() { return !vm.loading && supportersService.requests("/supporters").length >= 1 }, 20000)
            const levelRequest = supportersService.requests("/supporters")[0]
            compare(levelRequest.query.supportLevel, "FULL")
            compare(levelRequest.query.page, "1")
            const after = supportersService.requests("/supporters").length
            press(page, "level_FULL")
            wait(200)  // nothing marks a request that is not sent: a pause, then the check that none went out
            compare(supportersService.requests("/supporters").length, after)
            press(page, "level_ALL")
            tryVerify(function() { return !vm.loading && vm.shown.count >= 20 }, 20000)

            // The sheet: add a tag (trimmed, case kept) and the list loads again.
            const first = vm.shown.get(0)
            press(page, "supporterCard_" + first.id)
            tryVerify(function() { return findShown(T.Overlay.overlay, "sheetName") !== null })
            renderBoth("supporter-sheet")
            press(T.Overlay.overlay, "addTag")
            tryVerify(function() { return findShown(T.Overlay.overlay, "tagInput") !== null })
            for (const c of "  Ward 7 ")
                keyClick(c)
            renderBoth("supporter-add-tag")
            supportersService.clearJournal()
            press(T.Overlay.overlay, "confirmAddTag")
            tryVerify(function() { return supportersService.requests("/supporters/tags/add").length === 1 }, 20000)
            compare(supportersService.requests("/supporters/tags/add")[0].body.tags, ["Ward 7"])
            tryVerify(function() { return findShown(T.Overlay.overlay, "sheetName") === null }, 20000)
            tryVerify(function() { return vm.allTags.indexOf("Ward 7") >= 0 }, 20000)

            // Another supporter's tag from the suggestions, by the keyboard: the suggestion a
            // few letters bring up is reached and taken with Return.
            const second = vm.shown.get(1)
            press(page, "supporterCard_" + second.id)
            tryVerify(function() { return findShown(T.Overlay.overlay, "sheetName") !== null })
            press(T.Overlay.overlay, "addTag")
            tryVerify(function() { return findShown(T.Overlay.overlay, "tagInput") !== null })
            for (const c of "war")
                keyClick(c)
            const suggestion = reached(() => findShown(T.Overlay.overlay, "suggestion_Ward 7"))
            suggestion.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return findShown(T.Overlay.overlay, "suggestion_Ward 7") === null })
            const field = findShown(T.Overlay.overlay, "tagInput")
            compare(field.text, "Ward 7")
            // The keyboard is back in the field, at the end of the chosen tag.
            tryVerify(function() { return field.editorFocused }, 20000, "the field has the keyboard")
            compare(field.editorItem.cursorPosition, "Ward 7".length)
            press(T.Overlay.overlay, "cancelTag")
        }

        // A tag of 315 characters, added through the sheet, is cut with "…" wherever it shows: in
        // the tag filter row (whose other chips stay in view), on the supporter's card and in the
        // sheet, each chip inside what holds it.
        function test_mySupporters_longTagStaysInItsRow() {
            const page = createTemporaryObject(supportersPage, root)
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.shown.count === 20 }, 20000)
            let longTag = ""
            while (longTag.length < 315)
                longTag += "ward seven volunteers "
            longTag = longTag.slice(0, 315).trim()
            const first = vm.shown.get(0)
            press(page, "supporterCard_" + first.id)
            press(T.Overlay.overlay, "addTag")
            tryVerify(function() { return findShown(T.Overlay.overlay, "tagInput") !== null })
            for (const c of longTag)
                keyClick(c)
            press(T.Overlay.overlay, "confirmAddTag")
            tryVerify(function() { return findShown(T.Overlay.overlay, "sheetName") === null }, 20000)
            tryVerify(function() { return vm.allTags.indexOf(longTag) >= 0 && !vm.loading }, 20000)
            const inside = function(item, holder, why) {
                const left = item.mapToItem(holder, 0, 0).x
                const right = item.mapToItem(holder, item.width, 0).x
                verify(left >= 0 && right <= holder.width + 0.5, why + ": [" + left + ", " + right + "] in " + holder.width)
            }
            // The filter row: the longTag chip is cut, and the row still has room for others.
            const row = reached(() => findShown(page, "tagChips"))
            const chip = reached(() => findShown(row, "tag_" + longTag))
            verify(chip.width <= row.width / 2, "the filter chip is " + chip.width + " wide in a row of " + row.width)
            // Its label is cut inside the chip, clear of the border on both sides.
            const label = chip.contentItem
            verify(label.truncated, "the filter chip's tag is cut")
            verify(label.x >= 12 && label.x + label.width <= chip.width - 12,
                   "the label runs over [" + label.x + ", " + (label.x + label.width) + "] of a chip " + chip.width + " wide")
            // The card's chip within the card.
            const card = reached(() => findShown(page, "supporterCard_" + first.id))
            let onCard = null
            tryVerify(function() { return (onCard = Tree.findText(card, longTag)) !== null }, 20000, "the tag on the card")
            inside(onCard, card, "on the card")
            verify(onCard.truncated, "the card's tag is cut")
            // The sheet's chip within the sheet.
            mouseClick(card)
            let sheetName = null
            tryVerify(function() { return (sheetName = findShown(T.Overlay.overlay, "sheetName")) !== null })
            let inSheet = null
            tryVerify(function() { return (inSheet = Tree.findText(T.Overlay.overlay, longTag)) !== null }, 20000, "the tag in the sheet")
            waitForRendering(sheetName)
            inside(inSheet, sheetName.parent, "in the sheet")
            verify(inSheet.truncated, "the sheet's tag is cut")
        }

        // An add the service refuses, or answers as failed, says so in a toast and leaves the
        // add-tag dialog open with what was typed, over the sheet, to be sent again; while that
        // second add is out, Enter and Add send nothing more and Escape closes nothing, and once
        // the service took the tag both close and the list loads it.
        function test_mySupporters_failedAddKeepsTheTag_data() {
            return [
                { tag: "refused", status: 500, body: "", message: "Something went wrong on my end. Give it a moment and try again." },
                { tag: "answered failed", status: 200, body: '{"status": "failed"}',
                  message: "Something went wrong on my end. Give it another try in a moment." },
            ]
        }
        function test_mySupporters_failedAddKeepsTheTag(data) {
            const page = createTemporaryObject(supportersPage, root)
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.shown.count === 20 }, 20000)
            const first = vm.shown.get(0)
            press(page, "supporterCard_" + first.id)
            press(T.Overlay.overlay, "addTag")
            typeInto(T.Overlay.overlay, "tagInput", "Ward 9")
            supportersService.clearJournal()
            supportersService.answerNext("POST", "/supporters/tags/add", data.status, data.body)
            keyClick(Qt.Key_Return)
            const adds = function() { return supportersService.requests("/supporters/tags/add") }
            tryVerify(function() { return adds().length === 1 && !vm.busy }, 20000, "the add answered")
            compare(awaitToastWithMessage("Failed to add tag").message, data.message)
            const field = findShown(T.Overlay.overlay, "tagInput")
            verify(field !== null, "the add-tag dialog closed on a failed add")
            compare(field.text, "Ward 9")
            verify(findShown(T.Overlay.overlay, "sheetName") !== null, "the sheet closed on a failed add")
            verify(vm.allTags.indexOf("Ward 9") < 0)

            supportersService.holdAnswer("POST", "/supporters/tags/add")
            press(T.Overlay.overlay, "confirmAddTag")
            tryVerify(function() { return supportersService.heldAnswers() === 1 }, 20000, "the second add is out")
            mouseClick(reached(field))
            keyClick(Qt.Key_Return)
            mouseClick(reached(() => findShown(T.Overlay.overlay, "confirmAddTag")))
            // Escape closes neither the dialog nor the sheet under it while the add is out.
            mouseClick(reached(field))
            keyClick(Qt.Key_Escape)
            verify(findShown(T.Overlay.overlay, "tagInput") !== null, "Escape closed the add-tag dialog while it added")
            verify(findShown(T.Overlay.overlay, "sheetName") !== null, "Escape closed the sheet while the tag was added")
            compare(field.text, "Ward 9")
            supportersService.releaseAnswers()
            tryVerify(function() { return findShown(T.Overlay.overlay, "tagInput") === null && findShown(T.Overlay.overlay, "sheetName") === null }, 20000,
                      "the dialog and the sheet close once the tag went in")
            tryVerify(function() { return !vm.busy && !vm.loading && vm.allTags.indexOf("Ward 9") >= 0 }, 20000)
            compare(adds().length, 2)
            for (const add of adds())
                compare(add.body.tags, ["Ward 9"])
        }

        // A removal the service refuses, or answers as failed in its body, says so in a toast and
        // leaves the sheet open with the tag on it; the list still shows the supporter with it.
        function test_mySupporters_failedRemovalKeepsTheSheet_data() {
            return [
                { tag: "refused", status: 500, body: "", message: "Something went wrong on my end. Give it a moment and try again." },
                { tag: "answered failed", status: 200, body: '{"status": "failed"}',
                  message: "Something went wrong on my end. Give it another try in a moment." },
            ]
        }
        function test_mySupporters_failedRemovalKeepsTheSheet(data) {
            const page = createTemporaryObject(supportersPage, root)
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.shown.count > 0 }, 20000)
            let row = null
            for (let i = 0; i < vm.shown.count && row === null; ++i)
                if (vm.shown.get(i).tags.length > 0)
                    row = vm.shown.get(i)
            verify(row !== null, "a supporter with tags")
            const kept = row.tags[0]
            press(page, "supporterCard_" + row.id)
            const sheet = findChild(page, "supporterSheet")
            tryVerify(function() { return sheet.opened }, 20000)
            supportersService.clearJournal()
            supportersService.answerNext("POST", "/supporters/tags/remove", data.status, data.body)
            press(T.Overlay.overlay, "removeTag_" + kept)
            tryVerify(function() { return supportersService.requests("/supporters/tags/remove").length === 1 && !vm.busy }, 20000,
                      "the removal answered")
            compare(awaitToastWithMessage("Failed to remove tag").message, data.message)
            verify(sheet.visible, "the sheet closed on a failed removal")
            compare(findShown(T.Overlay.overlay, "sheetName").text, row.name)
            verify(findShown(T.Overlay.overlay, "removeTag_" + kept) !== null, "the tag left the sheet")
            for (let i = 0; i < vm.shown.count; ++i)
                if (vm.shown.get(i).id === row.id)
                    verify(vm.shown.get(i).tags.indexOf(kept) >= 0, "the list lost the tag")
        }

        // While a tag's removal is out the supporter's sheet stays: neither Escape nor a tap beside
        // it closes it (closed, the answer would land on whichever supporter's sheet was opened
        // next and close that one, with a tag being typed for it). Once the service has it, the
        // sheet closes and the list shows the supporter without the tag.
        function test_mySupporters_sheetStaysWhileATagGoes_data() {
            return [{ tag: "Escape", key: true }, { tag: "a tap beside it", key: false }]
        }
        function test_mySupporters_sheetStaysWhileATagGoes(data) {
            const page = createTemporaryObject(supportersPage, root)
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.shown.count > 0 }, 20000)
            let row = null
            for (let i = 0; i < vm.shown.count && row === null; ++i)
                if (vm.shown.get(i).tags.length > 0)
                    row = vm.shown.get(i)
            verify(row !== null, "a supporter with tags")
            const gone = row.tags[0]
            press(page, "supporterCard_" + row.id)
            const sheet = findChild(page, "supporterSheet")
            tryVerify(function() { return sheet.opened }, 20000)
            supportersService.holdAnswer("POST", "/supporters/tags/remove")
            press(T.Overlay.overlay, "removeTag_" + gone)
            tryVerify(function() { return supportersService.heldAnswers() === 1 }, 20000, "the removal is out")
            if (data.key)
                keyClick(Qt.Key_Escape)
            else
                mouseClick(reached(root), 4, 4)
            verify(sheet.visible, "the sheet closed while the removal was out")
            compare(findShown(T.Overlay.overlay, "sheetName").text, row.name)
            supportersService.releaseAnswers()
            tryVerify(function() { return !sheet.visible }, 20000, "the sheet closes once the tag went")
            tryVerify(function() {
                if (vm.busy || vm.loading)
                    return false
                for (let i = 0; i < vm.shown.count; ++i)
                    if (vm.shown.get(i).id === row.id)
                        return vm.shown.get(i).tags.indexOf(gone) < 0
                return false
            }, 20000, "the list reads the supporter without the tag")
        }

        // A member the service lets view the supporters but not manage them, while the app still
        // believes it may (rights changed since the session was read): a tag's add or removal is
        // refused, said in a toast with the refusal's words, and the supporter keeps its tags (an
        // add's text stays in its dialog).
        function test_mySupporters_refusedTagChange_data() {
            return [{ tag: "add", path: "/supporters/tags/add", title: "Failed to add tag" },
                    { tag: "remove", path: "/supporters/tags/remove", title: "Failed to remove tag" }]
        }
        function test_mySupporters_refusedTagChange(data) {
            verify(supportersService.actAsMemberWith(["supporters_view"], ["supporters_view", "supporters_management"]),
                   "the member acts for the owner")
            const page = createTemporaryObject(supportersPage, root)
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.shown.count > 0 }, 20000)
            verify(vm.canManage)
            let row = null
            for (let i = 0; i < vm.shown.count && row === null; ++i)
                if (vm.shown.get(i).tags.length > 0)
                    row = vm.shown.get(i)
            verify(row !== null, "a supporter with tags")
            press(page, "supporterCard_" + row.id)
            supportersService.clearJournal()
            if (data.tag === "add") {
                press(T.Overlay.overlay, "addTag")
                typeInto(T.Overlay.overlay, "tagInput", "Ward 9")
                press(T.Overlay.overlay, "confirmAddTag")
            } else {
                press(T.Overlay.overlay, "removeTag_" + row.tags[0])
            }
            tryVerify(function() { return supportersService.requests(data.path).length === 1 && !vm.busy }, 20000, "the change answered")
            compare(awaitToastWithMessage(data.title).message, "This isn't available on your account. If that seems wrong, let the team know.")
            verify(findShown(T.Overlay.overlay, "sheetName") !== null, "the sheet stays")
            if (data.tag === "add")
                compare(findShown(T.Overlay.overlay, "tagInput").text, "Ward 9")
            else
                verify(findShown(T.Overlay.overlay, "removeTag_" + row.tags[0]) !== null, "the tag stays")
        }

        // A member who may view the supporters but not manage them reads a supporter's tags
        // without "+ Add" or a tag's remove, and the associates' supporters without Remove.
        function test_supportersForAViewer() {
            verify(supportersService.actAsMemberWith(["supporters_view"]), "the member acts for the owner")
            const page = createTemporaryObject(supportersPage, root)
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.shown.count > 0 }, 20000)
            let row = null
            for (let i = 0; i < vm.shown.count && row === null; ++i)
                if (vm.shown.get(i).tags.length > 0)
                    row = vm.shown.get(i)
            verify(row !== null, "a supporter with tags")
            press(page, "supporterCard_" + row.id)
            tryVerify(function() { return Tree.findText(T.Overlay.overlay, row.tags[0]) !== null }, 20000, "the tags show")
            compare(findShown(T.Overlay.overlay, "addTag"), null)
            compare(findShown(T.Overlay.overlay, "removeTag_" + row.tags[0]), null)
            page.destroy()
            tryVerify(function() { return !overlayBusy() }, 20000)
            const associates = createTemporaryObject(associatesPage, root)
            press(associates, "tab_Supporters")
            let tab = null
            tryVerify(function() { tab = findShown(associates, "supportersTab"); return tab !== null && !tab.viewModel.loading && tab.viewModel.shown.count > 0 }, 20000)
            const first = tab.viewModel.shown.get(0)
            tryVerify(function() { return findShown(tab, "associate_" + first.id) !== null }, 20000, "the cards show")
            verify(findShown(findShown(tab, "associate_" + first.id), "editAssociate") !== null)
            compare(findShown(tab, "removeAssociate"), null)
        }

        // A supporter's card on the desktop: a centred dialog, dimmed behind, inside the window
        // however short it is (the window made shorter while it is open); what does not fit
        // scrolls by the wheel. Opened twice.
        function test_mySupporters_cardAsDialog_data() {
            return [
                { tag: "room for all of it", height: 900, scrolls: false },
                { tag: "a short window", height: 400, scrolls: true },
            ]
        }
        function test_mySupporters_cardAsDialog(data) {
            const page = createTemporaryObject(supportersPage, root)
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.shown.count > 0 }, 20000)
            const first = vm.shown.get(0)
            for (const round of [1, 2]) {
                press(page, "supporterCard_" + first.id)
                const sheet = findChild(page, "supporterSheet")
                tryVerify(function() { return sheet.opened }, 20000, "opened, round " + round)
                root.height = data.height
                tryCompare(root.Window.window, "height", data.height)
                const area = sheet.parent
                verify(sheet.y >= 24 && sheet.y + sheet.height <= area.height - 24,
                       "inside the window: " + sheet.y + "+" + sheet.height + " of " + area.height)
                verify(Math.abs(sheet.y + sheet.height / 2 - area.height / 2) <= 1, "centred")
                const barrier = findShown(area, "sheetBarrier")
                verify(barrier && barrier.color.a >= 0.3, "dimmed behind")
                const scroller = findShown(sheet.contentItem, "sheetScroller")
                const overflow = scroller.contentHeight - scroller.height
                compare(overflow > 0, data.scrolls, "taller than the room: " + overflow)
                if (data.scrolls) {
                    tryVerify(function() { return userInput.reachable(scroller) }, 20000)
                    mouseWheel(scroller, scroller.width / 2, scroller.height / 2, 0, -240)
                    tryVerify(function() { return scroller.contentY > 0 }, 20000, "the wheel scrolled the card")
                }
                render("supporter-card-dialog-" + data.height)
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return !sheet.visible }, 20000, "closed, round " + round)
                root.height = 900
                tryCompare(root.Window.window, "height", 900)
            }
        }

        // The figures over the list read at 4.5:1 on their cards in both themes (the page's indigo
        // on the dark card read at 2.5:1).
        function test_mySupporters_figuresLegible_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_mySupporters_figuresLegible(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(supportersPage, root)
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.shown.count === 20 }, 20000)
            for (const name of ["Total", "Sensitive", "Regular"]) {
                const figure = findShown(page, "figure_" + name)
                verify(figure, name)
                const ratio = contrastRatio(figure.color, AppTheme.bgCard)
                verify(ratio >= 4.5, name + ": " + ratio.toFixed(2) + ":1")
            }
        }

        // The selected level and tag chips read at 4.5:1 on what they are drawn on, in both themes
        // (the page's indigo as the tag chip's text read at about 2:1 on the dark page), and the
        // light theme draws them in the indigo itself. The tag is chosen by a click.
        function test_mySupporters_selectedChipsLegible_data() { return themes() }
        function test_mySupporters_selectedChipsLegible(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(supportersPage, root)
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.shown.count === 20 && vm.allTags.length > 0 }, 20000)
            const tag = vm.allTags[0]
            press(page, "tag_" + tag)
            tryVerify(function() { return vm.selectedTags.indexOf(tag) >= 0 && !vm.loading }, 20000)
            for (const name of ["level_ALL", "tag_" + tag]) {
                const chip = reached(() => findShown(page, name))
                verify(chip.selected, name + " is selected")
                const fill = chip.background
                // The fill as drawn (a translucent tint over the page behind it), once its change of
                // colour has run.
                const behind = () => Qt.tint(AppTheme.bg, fill.color)
                const ratio = () => contrastRatio(chip.contentItem.color, behind())
                tryVerify(() => ratio() >= 4.5, 5000,
                          name + ": " + ratio().toFixed(2) + ":1 (" + chip.contentItem.color + " on " + behind() + ")")
                if (data.mode === "light" && name !== "level_ALL")
                    verify(Qt.colorEqual(chip.contentItem.color, page.accent), name + " in the indigo: " + chip.contentItem.color)
            }
        }

        // The detail sheet's "+ Add" reads at 4.5:1 on its wash over the sheet in both themes, in
        // the page's indigo itself on the light theme.
        function test_mySupporters_addTagLegible_data() { return themes() }
        function test_mySupporters_addTagLegible(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(supportersPage, root)
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.shown.count > 0 }, 20000)
            press(page, "supporterCard_" + vm.shown.get(0).id)
            const add = reached(() => findShown(T.Overlay.overlay, "addTag"))
            const under = Qt.tint(AppTheme.bgCard, add.background.color)
            const ratio = contrastRatio(add.contentItem.color, under)
            verify(ratio >= 4.5, "+ Add: " + ratio.toFixed(2) + ":1 (" + add.contentItem.color + " on " + under + ")")
            if (data.mode === "light")
                verify(Qt.colorEqual(add.contentItem.color, page.accent), "in the indigo: " + add.contentItem.color)
        }

        // A declined, suspended or terminated supporter's red words (the initial in its ring and
        // the status pill on the card, the initial on the detail sheet) are the red itself on the
        // light theme and read at 4.5:1 on what they are drawn on in the dark; the ring keeps the
        // plain red.
        function test_mySupporters_endedSupporterRedWords_data() { return themes() }
        function test_mySupporters_endedSupporterRedWords(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(supportersPage, root)
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.shown.count > 0 }, 20000)
            let row = null
            for (let i = 0; i < vm.shown.count && !row; ++i)
                if (Qt.colorEqual(vm.shown.get(i).statusColor, "#E53E3E"))
                    row = vm.shown.get(i)
            verify(row, "a supporter in red among the first page")
            const list = findShown(page, "supportersList")
            const seen = () => { const c = findShown(page, "supporterCard_" + row.id); return c !== null && userInput.reachable(c) }
            wheelDownUntil(list, seen, "the supporter in red scrolled into sight")
            const card = reached(() => findShown(page, "supporterCard_" + row.id))
            const initial = findShown(card, "supporterInitial")
            const ring = initial.parent
            const pill = findShown(card, "supporterStatus")
            const pillText = findShown(pill, "tintText")
            compare(pillText.text, row.status)
            verify(Qt.colorEqual(ring.border.color, "#E53E3E"), "the ring: " + ring.border.color)
            const checks = [{ what: "the card's initial", words: initial, under: Qt.tint(card.background.color, ring.color) },
                            { what: "the status pill", words: pillText, under: Qt.tint(card.background.color, pill.color) }]
            press(page, "supporterCard_" + row.id)
            const sheetInitial = reached(() => findShown(T.Overlay.overlay, "sheetInitial"))
            checks.push({ what: "the sheet's initial", words: sheetInitial, under: Qt.tint(AppTheme.bgCard, sheetInitial.parent.color) })
            const wrong = []
            for (const c of checks) {
                const ratio = contrastRatio(c.words.color, c.under)
                if (data.mode === "light" ? !Qt.colorEqual(c.words.color, "#E53E3E") : ratio < 4.5)
                    wrong.push(c.what + ": " + ratio.toFixed(2) + ":1 (" + c.words.color + " on " + c.under + ")")
            }
            verify(wrong.length === 0, wrong.join("; "))
        }

        // A filter chip stays under the pointer once its list has loaded again: the page scrolled a
        // little way down comes back where it was after a level or a tag is chosen, so the next
        // click lands on a chip again, not on a card.
        function test_mySupporters_chipsStayInPlace_data() {
            return [{ tag: "level", chip: () => "level_SENSITIVE" }, { tag: "tag", chip: vm => "tag_" + vm.allTags[0] }]
        }
        function test_mySupporters_chipsStayInPlace(data) {
            const page = createTemporaryObject(supportersPage, root)
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.shown.count === 20 && vm.allTags.length > 0 }, 20000)
            const list = reached(() => findShown(page, "supportersList"))
            mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
            tryVerify(() => !list.moving && list.contentY - list.originY > 20, 5000, "the wheel scrolled the page")
            const name = data.chip(vm)
            const chip = reached(() => findShown(page, name))
            const before = chip.mapToItem(null, 0, 0).y
            mouseClick(chip)
            tryVerify(function() { return vm.loading }, 20000)
            tryVerify(function() { return !vm.loading && vm.shown.count > 0 }, 20000)
            const again = reached(() => findShown(page, name))
            tryCompare(again, "selected", true)
            tryVerify(() => Math.abs(again.mapToItem(null, 0, 0).y - before) < 1, 5000,
                      name + " moved from " + before + " to " + again.mapToItem(null, 0, 0).y)
            // The wheel moves the page on from there; the page no longer holds it.
            const kept = list.contentY
            mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
            tryVerify(() => !list.moving && list.contentY > kept + 20, 5000, "the wheel moved the page on")
        }

        function test_mySupporters_nextPageNearTheEnd() {
            const page = createTemporaryObject(supportersPage, root)
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.shown.count === 20 }, 20000)
            const list = findShown(page, "supportersList")
            list.positionViewAtEnd()
            tryVerify(function() { return vm.shown.count >= 40 }, 20000, "count " + vm.shown.count)
            list.positionViewAtEnd()
            tryVerify(function() { return vm.shown.count === 45 }, 20000, "count " + vm.shown.count)
            const pages = supportersService.requests("/supporters").filter(function(r) { return r.path === "/supporters" })
            compare(pages.map(function(r) { return r.query.page }), ["1", "2", "3"])
            list.positionViewAtEnd()
            wait(200)  // nothing marks a request that is not sent: a pause, then the check that none went out
            compare(supportersService.requests("/supporters").filter(function(r) { return r.path === "/supporters" }).length, 3)
        }

        // Tab and Shift+Tab through the 45 supporters, card by card, the cards scrolled away and
        // the pages that come as the end nears too.
        function test_mySupporters_tabStepsThroughEverySupporter() {
            const page = createTemporaryObject(supportersPage, root)
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.shown.count === 20 }, 20000)
            const list = findShown(page, "supportersList")
            tryVerify(() => list.contentHeight > list.height * 2, 20000, "a longer list than the page shows")
            const focused = () => root.Window.activeFocusItem ? root.Window.activeFocusItem.objectName : ""
            const card = i => "supporterCard_" + vm.shown.get(i).id
            for (let i = 0; i < 60 && focused() !== card(0); ++i)
                keyClick(Qt.Key_Tab)
            compare(focused(), card(0), "Tab reaches the first supporter")
            for (let i = 1; i < 45; ++i) {
                tryVerify(() => vm.shown.count > i && !vm.loadingMore, 20000, "supporter " + i + " loaded")
                keyClick(Qt.Key_Tab)
                compare(focused(), card(i), "Tab from supporter " + (i - 1))
            }
            compare(vm.shown.count, 45)
            for (let round = 1; round <= 2; ++round) {
                for (let i = 43; i >= 0; --i) {
                    keyClick(Qt.Key_Backtab)
                    compare(focused(), card(i), "Shift+Tab from supporter " + (i + 1) + ", round " + round)
                }
                for (let i = 1; i < 45; ++i) {
                    keyClick(Qt.Key_Tab)
                    compare(focused(), card(i), "Tab from supporter " + (i - 1) + ", round " + round)
                }
            }
        }

        function test_myLeaders_durationsAndEdit() {
            supportersService.signInAs("usr-mendara-supporter")
            const page = createTemporaryObject(leadersPage, root)
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.leaders.length === 4 }, 20000)
            const since = vm.leaders.map(function(l) { return l.name + ": " + l.since })
            verify(since.indexOf("Rosa Delacroix-Finn: Supporting for 1 year") >= 0, since.join(" | "))
            verify(since.every(function(t) { return t.indexOf(": Supporting for ") > 0 }), since.join(" | "))
            renderBoth("leaders")
            const loads = supportersService.requests("/supporters/my-leaders").length
            // Rosa's relation is of category I: the edit page opens on "Full (Office)".
            press(() => findShown(page, "leaderCard_usr-mendara-leader2"), "leaderEdit")
            let edit = null
            tryVerify(function() { edit = findShown(page, "editSupportPage"); return edit !== null })
            compare(edit.viewModel.selectedLevel, "FULL")
            renderBoth("edit-support")
            // Left by its back control, the edit page changes nothing and the list does not load.
            press(edit, "narrowBackButton")
            tryVerify(function() { return findShown(page, "editSupportPage") === null })
            wait(200)  // nothing marks a request that is not sent: a pause, then the check that none went out
            compare(supportersService.requests("/supporters/my-leaders").length, loads)
            press(() => findShown(page, "leaderCard_usr-mendara-leader2"), "leaderEdit")
            tryVerify(function() { edit = findShown(page, "editSupportPage"); return edit !== null })
            press(edit, "level_SENSITIVE")
            press(edit, "saveChanges")
            awaitToast("Support level updated to Sensitive")
            tryVerify(function() { return supportersService.requests("/supporters/my-leaders").length === loads + 1 }, 20000)
            // Withdrawing asks first.
            press(() => findShown(page, "leaderCard_usr-mendara-staff"), "leaderEdit")
            tryVerify(function() { edit = findShown(page, "editSupportPage"); return edit !== null })
            press(edit, "withdrawSupport")
            awaitDialog("Withdraw Support")
            supportersService.answerDialog(true)
            awaitToast("Support withdrawn")
            tryVerify(function() { return !vm.loading && vm.leaders.length === 3 }, 20000)
        }

        // Saving and withdrawing each have their own flag: "Withdraw Your Support" pressed while a
        // level change is still out asks and withdraws; the save's button alone shows it waits.
        function test_withdrawDuringASave() {
            supportersService.signInAs("usr-mendara-supporter")
            const page = createTemporaryObject(leadersPage, root)
            tryVerify(function() { return !page.viewModel.loading && page.viewModel.leaders.length === 4 }, 20000)
            press(() => findShown(page, "leaderCard_usr-mendara-leader2"), "leaderEdit")
            let edit = null
            tryVerify(function() { edit = findShown(page, "editSupportPage"); return edit !== null })
            supportersService.holdAnswerWith("PUT", "/supporters/usr-mendara-leader2/relationship", 200, '{"status": "success"}')
            press(edit, "level_SENSITIVE")
            press(edit, "saveChanges")
            tryVerify(function() { return edit.viewModel.saving }, 20000, "the save runs")
            verify(!edit.viewModel.withdrawing)
            tryVerify(function() { return supportersService.heldAnswers() === 1 }, 20000, "the save is not out")
            press(edit, "withdrawSupport")
            awaitDialog("Withdraw Support")
            supportersService.answerDialog(true)
            awaitToast("Support withdrawn")
            tryVerify(function() { return findShown(page, "editSupportPage") === null }, 20000, "closed as withdrawn")
            compare(supportersService.requests("/supporters/usr-mendara-leader2/relationship").filter(function(r) {
                return r.method === "DELETE" }).length, 1)
            // The level change was still out the whole time.
            compare(supportersService.releaseAnswers(), 1)
        }

        // A failed generation, level change or withdrawal says why: its toast carries the failure's
        // friendly message (the answer's own "message" where it gives one); a generation answered
        // without a card has none.
        function test_failureToastsSayWhy_data() {
            const onMyEnd = "Something went wrong on my end. Give it a moment and try again."
            return [
                { tag: "generate, server error", action: "generate", method: "POST", path: "/supporters/generate-card",
                  status: 500, body: "", title: "Failed to generate card", message: onMyEnd },
                { tag: "generate, no card", action: "generate", method: "POST", path: "/supporters/generate-card",
                  status: 200, body: '{"status": "failed"}', title: "Failed to generate card", message: "" },
                { tag: "update, refused", action: "update", method: "PUT", path: "/supporters/usr-mendara-leader2/relationship",
                  status: 403, body: '{"status": "error", "message": "That level is not open to you."}', title: "Failed to update",
                  message: "That level is not open to you." },
                { tag: "withdraw, server error", action: "withdraw", method: "DELETE", path: "/supporters/usr-mendara-leader2/relationship",
                  status: 500, body: "", title: "Failed to withdraw", message: onMyEnd },
            ]
        }
        function test_failureToastsSayWhy(data) {
            let page = null
            if (data.action === "generate") {
                page = createTemporaryObject(cardPage, root)
                tryVerify(function() { return findShown(page, "cardView") !== null }, 20000)
                supportersService.answerNext(data.method, data.path, data.status, data.body)
                press(page, "regenerateCard")
                awaitDialog("Regenerate your card")
                supportersService.answerDialog(true)
            } else {
                supportersService.signInAs("usr-mendara-supporter")
                page = createTemporaryObject(leadersPage, root)
                tryVerify(function() { return !page.viewModel.loading && page.viewModel.leaders.length === 4 }, 20000)
                press(() => findShown(page, "leaderCard_usr-mendara-leader2"), "leaderEdit")
                let edit = null
                tryVerify(function() { edit = findShown(page, "editSupportPage"); return edit !== null })
                supportersService.answerNext(data.method, data.path, data.status, data.body)
                supportersService.takeToasts()
                if (data.action === "update") {
                    press(edit, "level_SENSITIVE")
                    press(edit, "saveChanges")
                } else {
                    press(edit, "withdrawSupport")
                    awaitDialog("Withdraw Support")
                    supportersService.answerDialog(true)
                }
            }
            let toast = null
            let seen = []
            // Taken as they come; a failure shows the toasts that came instead.
            const toasts = { get shown() {
                seen = seen.concat(supportersService.takeToastMessages())
                toast = seen.find(function(t) { return t.title === data.title }) || null
                return toast ? data.title : JSON.stringify(seen)
            } }
            tryCompare(toasts, "shown", data.title, 20000, "toasts")
            verify(toast, "toasts: " + JSON.stringify(seen))
            compare(toast.message, data.message)
            compare(seen.filter(function(t) { return t.title === data.title }).length, 1)
        }

        function test_associates_botCardStates() {
            supportersService.signInAs("usr-mendara-staff")
            const page = createTemporaryObject(associatesPage, root)
            tryVerify(function() { return findShown(page, "botNoCard") !== null }, 20000)
            // A generation answered without a card is the error card; its "Try Again" checks again.
            supportersService.answerNext("POST", "/supporters/generate-card", 200, '{"status": "failed"}')
            press(page, "botGenerate")
            tryVerify(function() { return Tree.findText(page, "Failed to generate card") !== null }, 20000)
            renderBoth("associates-bot-error")
            press(page, "botTryAgain")
            tryVerify(function() { return findShown(page, "botNoCard") !== null }, 20000)
            press(page, "botGenerate")
            tryVerify(function() { return findShown(page, "botCard") !== null }, 20000)
            const first = findShown(page, "botCardId").text
            const generated = supportersService.requests("/supporters/generate-card").length
            // "Refresh Card" kills the old link: it asks first, and "No" keeps the card.
            press(page, "botRefresh")
            awaitDialog("Regenerate your card")
            supportersService.answerDialog(false)
            tryVerify(function() { return !overlayBusy() }, 20000)
            compare(findShown(page, "botCardId").text, first)
            compare(supportersService.requests("/supporters/generate-card").length, generated)
            press(page, "botRefresh")
            awaitDialog("Regenerate your card")
            supportersService.answerDialog(true)
            tryVerify(function() { const id = findShown(page, "botCardId"); return id !== null && id.text !== first }, 20000)
        }

        // A "Refresh Card" that fails, on a server error or with the service out of reach, reads
        // the error card, never the "Generate Card" offer: the card and its link are still live,
        // and a press there would retire them without the question. Its "Try Again" finds the
        // card again, and no new card is made unasked once the service is back.
        function test_associates_failedRefreshKeepsTheCard_data() {
            return [
                { tag: "server error", down: false },
                { tag: "out of reach", down: true },
            ]
        }
        function test_associates_failedRefreshKeepsTheCard(data) {
            const page = createTemporaryObject(associatesPage, root)
            tryVerify(function() { return findShown(page, "botCard") !== null }, 20000)
            const first = findShown(page, "botCardId").text
            if (data.down)
                supportersService.setReachable(false)
            else
                supportersService.answerNext("POST", "/supporters/generate-card", 500)
            press(page, "botRefresh")
            awaitDialog("Regenerate your card")
            supportersService.answerDialog(true)
            tryVerify(function() { return findShown(page, "botError") !== null || findShown(page, "botNoCard") !== null }, 20000)
            compare(findShown(page, "botNoCard"), null)
            compare(findShown(page, "botErrorText").text, "Failed to generate card")
            supportersService.setReachable(true)
            press(page, "botTryAgain")
            tryVerify(function() { return findShown(page, "botCard") !== null }, 20000)
            compare(findShown(page, "botCardId").text, first)
            compare(supportersService.requests("/supporters/generate-card").length, data.down ? 0 : 1)
        }

        // The card and "How it works" hold their contents inside their frames, off every edge:
        // the steps' numbers and the card's buttons do not sit on the border.
        function test_associates_botCardsKeepTheirContentsInside() {
            const page = createTemporaryObject(associatesPage, root)
            tryVerify(function() { return findShown(page, "botCard") !== null }, 20000)
            const pairs = [["botCardBox", "botCard"], ["botStepsBox", "botSteps"]]
            for (let i = 0; i < pairs.length; ++i) {
                const box = findShown(page, pairs[i][0])
                const content = findShown(page, pairs[i][1])
                verify(box && content, pairs[i].join(" / "))
                // The box takes its height from its content's only once that is laid out, so the
                // edges are waited for, not read at once.
                const edges = function() {
                    const at = content.mapToItem(box, 0, 0)
                    return [at.x, at.y, box.width - at.x - content.width, box.height - at.y - content.height]
                }
                tryVerify(function() { return content.height > 0 && edges().every(function(e) { return e >= 12 }) }, 5000,
                          pairs[i][1] + " stays on its frame (every edge under 12 px)")
            }
        }

        // A supporter's initials read at 4.5:1 on their avatar in both themes (the accent itself
        // read at under 2:1 on the dark card), in the accent itself on the light one.
        function test_associates_initialsLegible_data() { return themes() }
        function test_associates_initialsLegible(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(associatesPage, root)
            press(page, "tab_Supporters")
            const initials = reached(() => findShown(page, "supporterInitials"))
            const under = Qt.tint(AppTheme.bgCard, initials.parent.color)
            const ratio = contrastRatio(initials.color, under)
            verify(ratio >= 4.5, initials.text + ": " + ratio.toFixed(2) + ":1 (" + initials.color + " on " + under + ")")
            if (data.mode === "light")
                verify(Qt.colorEqual(initials.color, "#6A3D94"), "in the accent: " + initials.color)
        }

        // A member whose right does not cover the card or the list reads a refusal, with no
        // "Try Again" (the same request would be refused again), never an empty state or a retry;
        // the card's refusal in the plain red on the light theme, at 4.5:1 on the card on the dark.
        function test_associates_refusals_data() {
            const bot = { error: "botError", title: "botRefusalTitle", text: "botErrorText", retry: "botTryAgain" }
            const list = { error: "pageError", title: "pageErrorTitle", text: "pageErrorMessage", retry: "tryAgain" }
            const rows = []
            for (const mode of ["light", "dark"]) {
                for (const row of [
                    { tag: "card check", user: "", method: "GET", path: "/supporters/card", right: "supporters_view",
                      tab: "", press: "", shows: bot },
                    { tag: "generation", user: "usr-mendara-staff", method: "POST", path: "/supporters/generate-card",
                      right: "supporters_management", tab: "", press: "botGenerate", shows: bot },
                    { tag: "supporters list", user: "", method: "GET", path: "/supporters", right: "supporters_view",
                      tab: "tab_Supporters", press: "", shows: list }
                ])
                    rows.push(Object.assign(row, { tag: row.tag + ", " + mode, mode: mode }))
            }
            return rows
        }
        function test_associates_refusals(data) {
            AppTheme.setModeOverride(data.mode)
            if (data.user !== "")
                supportersService.signInAs(data.user)
            const refusal = '{"status":"error","error":"forbidden","message":"This needs the ' + data.right +
                            ' permission of the account you act for","permission":"' + data.right + '"}'
            if (data.press === "")
                supportersService.answerNext(data.method, data.path, 403, refusal)
            const page = createTemporaryObject(associatesPage, root)
            if (data.tab !== "")
                press(page, data.tab)
            if (data.press !== "") {
                tryVerify(function() { return findShown(page, "botNoCard") !== null }, 20000)
                supportersService.answerNext(data.method, data.path, 403, refusal)
                press(page, data.press)
            }
            tryVerify(function() { return findShown(page, data.shows.error) !== null }, 20000)
            compare(findShown(page, data.shows.title).text, "You don't have access to this")
            const words = findShown(page, data.shows.text)
            compare(words.text, "This isn't available on your account. If that seems wrong, let the team know.")
            compare(findShown(page, data.shows.retry), null)
            if (data.shows.text !== "botErrorText")
                return
            if (data.mode === "light") {
                verify(Qt.colorEqual(words.color, "#E53E3E"), "the refusal: " + words.color)
            } else {
                const ratio = contrastRatio(words.color, AppTheme.bgCard)
                verify(ratio >= 4.5, "the refusal: " + ratio.toFixed(2) + ":1 (" + words.color + " on " + AppTheme.bgCard + ")")
            }
        }

        // A member who may view the supporters but not manage them reads the owner's card, to share
        // or copy, without "Refresh Card", and no card yet without "Generate Card": the service
        // refuses a new card to them, and a refused refresh left the card's place a refusal.
        function test_associates_botForAViewer_data() {
            return [
                { tag: "a card", card: true },
                { tag: "no card yet", card: false },
            ]
        }
        function test_associates_botForAViewer(data) {
            verify(supportersService.actAsMemberWith(["supporters_view"]), "the member acts for the owner")
            if (!data.card)
                supportersService.answerNext("GET", "/supporters/card", 200, '{"status": "not_found", "message": "No supporter card yet", "data": null}')
            const page = createTemporaryObject(associatesPage, root)
            if (data.card) {
                tryVerify(function() { return findShown(page, "botCard") !== null }, 20000)
                verify(findShown(page, "botCopy") !== null)
                verify(findShown(page, "botShare") !== null)
                compare(findShown(page, "botRefresh"), null)
            } else {
                tryVerify(function() { return findShown(page, "botNoCard") !== null }, 20000)
                compare(findShown(page, "botGenerate"), null)
                compare(findShown(page, "botNoCardText").text, "Someone who may manage the supporters can generate it.")
            }
            compare(supportersService.requests("/supporters/generate-card").length, 0)
        }

        // A leader with a card whose check fails reads the error card with "Try Again", never the
        // "Generate Card" offer: generating would retire the card's link without the question
        // "Refresh Card" asks.
        function test_associates_botCardCheckFails() {
            supportersService.answerNext("GET", "/supporters/card", 500)
            const page = createTemporaryObject(associatesPage, root)
            tryVerify(function() { return findShown(page, "botError") !== null }, 20000)
            compare(findShown(page, "botNoCard"), null)
            compare(findShown(page, "botGenerate"), null)
            compare(findShown(page, "botRefusalTitle"), null)
            press(page, "botTryAgain")
            tryVerify(function() { return findShown(page, "botCard") !== null }, 20000)
            compare(supportersService.requests("/supporters/generate-card").length, 0)
        }

        // Tab and Shift+Tab through the supporters of the associates' tab stop by stop, each
        // card's Edit and then its Remove (a member who may only view them: the Edits alone), the
        // cards scrolled away and the later pages too.
        function test_associates_tabStepsThroughEverySupporter_data() {
            return [{ tag: "owner", viewer: false }, { tag: "viewer", viewer: true }]
        }
        function test_associates_tabStepsThroughEverySupporter(data) {
            if (data.viewer)
                verify(supportersService.actAsMemberWith(["supporters_view"]), "the member acts for the owner")
            const page = createTemporaryObject(associatesPage, root)
            tryVerify(function() { return findShown(page, "botCard") !== null }, 20000)
            press(page, "tab_Supporters")
            let tab = null
            tryVerify(function() { tab = findShown(page, "supportersTab"); return tab !== null && !tab.viewModel.loading && tab.viewModel.shown.count > 0 }, 20000)
            const vm = tab.viewModel
            compare(vm.canManage, !data.viewer)
            const list = reached(() => findShown(tab, "associatesList"))
            tryVerify(() => list.contentHeight > list.height * 2, 20000, "a longer list than the tab shows")
            // The focused stop as "<card>/<button>".
            const focused = function() {
                const item = root.Window.activeFocusItem
                for (let p = item; p; p = p.parent) {
                    if (String(p.objectName).startsWith("associate_"))
                        return p.objectName + "/" + item.objectName
                }
                return item ? item.objectName : ""
            }
            const stops = []
            const stopsOf = i => data.viewer ? [stops[i] + "/editAssociate"] : [stops[i] + "/editAssociate", stops[i] + "/removeAssociate"]
            reached(() => findShown(findShown(list, "associate_" + vm.shown.get(0).id), "editAssociate")).forceActiveFocus(Qt.TabFocusReason)
            const walk = []
            for (let i = 0; i < 200; ++i) {
                tryVerify(() => !vm.list.isLoadingMore, 20000, "the next page")
                if (i >= vm.shown.count)
                    break
                stops.push("associate_" + vm.shown.get(i).id)
                for (const stop of stopsOf(i)) {
                    if (walk.length > 0)
                        keyClick(Qt.Key_Tab)
                    compare(focused(), stop, "Tab after " + walk[walk.length - 1])
                    walk.push(stop)
                }
            }
            compare(stops.length, 45)
            // Back to the top and down again: the cards made anew on the way up stay in order.
            for (let i = walk.length - 2; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                compare(focused(), walk[i], "Shift+Tab from " + walk[i + 1])
            }
            for (let i = 1; i < walk.length; ++i) {
                keyClick(Qt.Key_Tab)
                compare(focused(), walk[i], "Tab again from " + walk[i - 1])
            }
        }

        function test_associates_tabsSearchAndRemove() {
            const page = createTemporaryObject(associatesPage, root)
            verify(findShown(page, "associatesPlaceholder") !== null)
            renderBoth("associates-placeholder")
            tryVerify(function() { return findShown(page, "botCard") !== null }, 20000)
            renderBoth("associates-bot")
            press(page, "tab_Supporters")
            let tab = null
            tryVerify(function() { tab = findShown(page, "supportersTab"); return tab !== null && !tab.viewModel.loading }, 20000)
            typeInto(tab, "searchInput", "ANN")
            tryVerify(function() { return tab.viewModel.shown.count === 2 })
            const names = [tab.viewModel.shown.get(0).email, tab.viewModel.shown.get(1).email].sort()
            compare(names, ["joanna.pike@example.org", "petra@annexbooks.example"])
            renderBoth("associates-search")
            press(tab, "status_suspended")
            tryVerify(function() { return Tree.findText(tab, "No supporters match your filters") !== null })
            press(page, "tab_Bot")
            press(page, "tab_Supporters")
            tryVerify(function() { tab = findShown(page, "supportersTab"); return tab !== null && !tab.viewModel.loading }, 20000)
            compare(tab.viewModel.search, "")
            compare(tab.viewModel.statusFilter, "all")
            const row = tab.viewModel.shown.get(0)
            const card = findShown(tab, "associate_" + row.id)
            verify(card !== null)
            press(card, "removeAssociate")
            awaitDialog("Remove Supporter")
            supportersService.answerDialog(true)
            awaitToast(row.name + " removed")
        }
    }
}
