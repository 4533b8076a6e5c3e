import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.MessagingTemplates

// The templates page and the template form driven as a user does: the rows with their chips and
// menus, "Check status", removal with its question (asked twice), a failed first load and its
// "Retry"; the form typed into field by field, blanks added, buttons added, submitted.
Item {
    id: root
    width: 1280
    height: 900
    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost { anchors.fill: parent }

    Component { id: listPage; WhatsAppTemplatesPage { width: root.width; height: root.height } }
    Component { id: formPage; WhatsAppTemplateFormPage { width: root.width; height: root.height } }
    // The form beside the shell's rail, as the app shows it.
    Component {
        id: formBesideRail
        Item {
            width: root.width
            height: root.height
            property alias page: railForm
            LeftRail { height: parent.height }
            WhatsAppTemplateFormPage { id: railForm; x: 72; width: parent.width - 72; height: parent.height }
        }
    }

    function findShown(item, name) {
        if (!item || !item.visible)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findShown(kids[i], name)
            if (hit)
                return hit
        }
        return null
    }
    function inWindow(name) { return findShown(root.Window.window.contentItem.parent || root.Window.window.contentItem, name) }

    SignalSpy { id: openSpy; signalName: "openForm" }

    UserTestCase {
        name: "WhatsAppTemplates"
        when: windowShown

        function init() {
            templatesService.reset()
            templatesService.clearScripts()
            templatesService.syncedJustNow()
            templatesService.takeToasts()
            seenToasts = []
        }
        function cleanup() {
            while (templatesService.dialogs().length > 0)
                templatesService.answerDialog(false)
            AppTheme.setModeOverride("")
            testRouter.stop()
            templatesService.setToastsWithMessages(false)
            if (AppScope.teamContext.hasCurrentTeam)
                templatesService.actAsOwner()
        }
        // Whether a toast with this title has been shown since the case began.
        property var seenToasts: []
        function toastShown(title) {
            seenToasts = seenToasts.concat(templatesService.takeToasts())
            return seenToasts.indexOf(title) >= 0
        }
        function clickInView(item) {
            for (let f = item.parent; f; f = f.parent) {
                if (f.contentY === undefined || f.contentHeight === undefined || f.contentHeight <= f.height)
                    continue
                const y = item.mapToItem(f.contentItem, 0, 0).y
                f.contentY = Math.max(0, Math.min(y - f.height / 2, f.contentHeight - f.height))
            }
            // The scrolled list is laid out before the click lands.
            waitForRendering(item)
            mouseClick(reached(item))
        }
        function openList() {
            const page = createTemporaryObject(listPage, root)
            tryVerify(function() { return findChild(page, "templateRow_surgery_booking") !== null }, 20000, "the list did not load")
            return page
        }
        function chipOf(page, name) {
            return findChild(findChild(page, "templateRow_" + name), "statusChipText").text
        }
        function menuRows(menuName) {
            const menu = inWindow("elegantPopupMenu") || inWindow(menuName)
            return menu
        }

        function test_rowsShowStatusAndLanguage() {
            const page = openList()
            const row = findChild(page, "templateRow_surgery_booking")
            compare(findChild(row, "templateSubtitle").text, "English (US) \u00b7 Utility")
            compare(findChild(findChild(page, "templateRow_login_code"), "templateSubtitle").text, "English (UK) \u00b7 Authentication")
            compare(chipOf(page, "surgery_booking"), "Ready to use")
            compare(chipOf(page, "winter_surgeries_invite"), "Waiting for WhatsApp review")
            compare(chipOf(page, "rally_today"), "Not approved")
            compare(chipOf(page, "surgery_reminder"), "Temporarily paused")
            compare(chipOf(page, "newsletter_teaser"), "Draft")
            compare(chipOf(page, "boas_vindas_campanha"), "Unavailable")
            // The reason of a rejection shows on hover; a rejection without one has no tooltip.
            const rejected = findChild(findChild(page, "templateRow_rally_today"), "statusChip")
            mouseMove(rejected, rejected.width / 2, rejected.height / 2)
            tryVerify(function() { return findChild(rejected, "rejectionTip").visible }, 20000, "no reason on hover")
            verify(!findChild(findChild(findChild(page, "templateRow_crossing_survey"), "statusChip"), "rejectionTip").visible)
        }

        // Every status reads at 4.5:1 on its chip, in both themes: the light fills and the status
        // colours are for a light card, and "Temporarily paused" was grey on grey on the dark one.
        function test_statusChipsLegible_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_statusChipsLegible(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openList()
            for (const name of ["surgery_booking", "winter_surgeries_invite", "rally_today", "surgery_reminder", "newsletter_teaser", "boas_vindas_campanha"]) {
                const row = findChild(page, "templateRow_" + name)
                const chip = findChild(row, "statusChip")
                const text = findChild(chip, "statusChipText")
                const ratio = contrastRatio(text.color, Qt.tint(row.color, chip.color))
                verify(ratio >= 4.5, name + " (" + text.text + "): " + text.color + " on " + chip.color + ", " + ratio.toFixed(2))
            }
        }

        function test_menuOffersWhatTheStatusAllows() {
            const page = openList()
            const pending = findChild(page, "templateRow_winter_surgeries_invite")
            mouseClick(reached(() => findChild(pending, "templateMenuButton")))
            const menu = findChild(pending, "templateMenu")
            tryVerify(function() { return menu.shown }, 20000, "the menu did not open")
            compare(menu.items[0].label, "Edit (review in progress)")
            compare(menu.items[0].enabled, false)
            compare(menu.items[1].label, "Remove")
            menu.dismiss()
            const approved = findChild(page, "templateRow_surgery_booking")
            openSpy.target = page.viewModel
            openSpy.clear()
            mouseClick(reached(() => findChild(approved, "templateMenuButton")))
            const menu2 = findChild(approved, "templateMenu")
            tryVerify(function() { return menu2.shown }, 20000)
            compare(menu2.items[0].label, "Edit")
            compare(menu2.items[0].enabled, true)
            menu2.selected("edit")
            compare(openSpy.count, 1)
        }

        function test_removeAsksFirst() {
            const page = openList()
            const row = findChild(page, "templateRow_newsletter_teaser")
            const menu = findChild(row, "templateMenu")
            function ask() {
                mouseClick(reached(() => findChild(row, "templateMenuButton")))
                tryVerify(function() { return menu.shown }, 20000, "the menu did not open")
                mouseClick(reached(() => inWindow("popupRow1")))
                tryVerify(function() { return inWindow("confirmButton") !== null }, 20000, "no question")
                compare(inWindow("dialogTitle").text, "Remove this template?")
            }
            // Asked and cancelled: nothing is removed.
            ask()
            mouseClick(reached(() => inWindow("cancelButton")))
            tryVerify(function() { return inWindow("confirmButton") === null }, 20000, "the question stayed")
            compare(templatesService.requests("/messaging/templates/").filter(r => r.method === "DELETE").length, 0)
            verify(findChild(page, "templateRow_newsletter_teaser") !== null)
            // Asked again and confirmed.
            ask()
            mouseClick(reached(() => inWindow("confirmButton")))
            tryVerify(function() { return findChild(page, "templateRow_newsletter_teaser") === null }, 20000, "the row stayed")
            tryVerify(function() { return toastShown("Template removed.") }, 20000)
        }

        function test_checkStatusSummaryThenClears() {
            const page = openList()
            // The message stays until the case ends its hold: a loaded machine cannot miss it.
            templatesService.holdSyncMessage(page.viewModel, 600000)
            templatesService.planSync(JSON.stringify([{ templateName: "winter_surgeries_invite", status: "APPROVED" }]),
                                      JSON.stringify([{ templateName: "imported_one", status: "APPROVED", category: "UTILITY", language: "en" },
                                                      { templateName: "imported_two", status: "PAUSED", category: "MARKETING", language: "hi" }]))
            // The button is hidden while a sync and the list it reads again are under way (the
            // opening's own sync too): a click before it is back would land on nothing.
            const button = findChild(page, "checkStatusButton")
            tryVerify(function() { return button.visible }, 20000)
            mouseClick(reached(button))
            tryCompare(findChild(page, "syncMessage"), "text", "2 new, 1 updated from WhatsApp", 20000)
            tryVerify(function() { return findChild(page, "templateRow_imported_one") !== null }, 20000, "the list was not read again")
            compare(chipOf(page, "winter_surgeries_invite"), "Ready to use")
            templatesService.endSyncMessage(page.viewModel)
            tryVerify(function() { return !findChild(page, "syncMessage").visible }, 20000, "the message stayed")
            // Nothing more to bring: "Up to date".
            tryVerify(function() { return button.visible }, 20000)
            mouseClick(reached(button))
            tryCompare(findChild(page, "syncMessage"), "text", "Up to date", 20000)
            // A sync that fails says so.
            templatesService.answerNext("POST", "/messaging/templates/sync", 503)
            tryVerify(function() { return button.visible }, 20000)
            mouseClick(reached(button))
            tryVerify(function() { return toastShown("Couldn't reach WhatsApp right now. Please try again in a moment.") }, 20000)
        }

        function test_twoOpeningsSyncOnce() {
            templatesService.forgetSync()
            templatesService.clearJournal()
            const lists = function() { return templatesService.requests("/messaging/templates").filter(r => r.method === "GET").length }
            openList()
            // The opening's list, and the list again once the sync has answered.
            tryVerify(function() { return lists() === 2 }, 20000)
            compare(templatesService.requests("/messaging/templates/sync").length, 1)
            templatesService.advanceClock(60000)
            const second = openList()
            tryVerify(function() { return lists() === 3 && !second.viewModel.loading }, 20000)
            compare(templatesService.requests("/messaging/templates/sync").length, 1)
            templatesService.advanceClock(61000)
            openList()
            tryVerify(function() { return templatesService.requests("/messaging/templates/sync").length === 2 }, 20000)
        }

        function test_failedFirstLoadOffersRetry() {
            templatesService.answerNext("GET", "/messaging/templates", 500)
            const page = createTemporaryObject(listPage, root)
            tryVerify(function() { return findChild(page, "pageErrorMessage") !== null }, 20000, "no error shown")
            compare(findChild(page, "pageErrorMessage").text, "I had trouble loading your templates. Please try again.")
            verify(findChild(page, "templatesEmpty") === null)
            const retry = findChild(page, "tryAgain")
            compare(retry.text, "Retry")
            mouseClick(reached(retry))
            tryVerify(function() { return findChild(page, "templateRow_surgery_booking") !== null }, 20000, "retry did not load")
        }

        function test_emptyList() {
            templatesService.answerNext("GET", "/messaging/templates", 200, JSON.stringify({ status: "success", data: { items: [] } }))
            const page = createTemporaryObject(listPage, root)
            tryVerify(function() { return findChild(page, "templatesEmpty") !== null }, 20000, "no empty state")
            openSpy.target = page.viewModel
            openSpy.clear()
            mouseClick(reached(() => findChild(page, "emptyNewTemplate")))
            compare(openSpy.count, 1)
        }

        // A team member who may view the templates but not manage them (the service refuses any
        // change): the list and "Check status", with no "New template" and no row menu, on a list
        // with templates and on an empty one.
        function test_viewerCannotManage_data() { return [{ tag: "templates", empty: false }, { tag: "none yet", empty: true }] }
        function test_viewerCannotManage(data) {
            verify(templatesService.actAsMemberWith(["messaging_view"]), "the viewer acts for the owner")
            if (data.empty)
                templatesService.answerNext("GET", "/messaging/templates", 200, JSON.stringify({ status: "success", data: { items: [] } }))
            const page = createTemporaryObject(listPage, root)
            if (data.empty) {
                tryVerify(function() { return findShown(page, "templatesEmpty") !== null }, 20000, "no empty state")
                compare(findShown(page, "emptyNewTemplate"), null)
            } else {
                tryVerify(function() { return findShown(page, "templateRow_surgery_booking") !== null }, 20000, "the list did not load")
                compare(findShown(page, "templateMenuButton"), null)
            }
            compare(findShown(page, "newTemplateButton"), null)
            verify(findShown(page, "checkStatusButton") !== null)
        }

        // A new template typed field by field: the name keeps only what WhatsApp allows, two
        // blanks come from "Add a blank", each gets its example, a link button and a quick reply
        // are added; the content goes with quick replies first.
        // A new template typed into, then the page left by the rail: the unsaved-changes question;
        // Cancel stays with the text, asked again Discard goes where the rail points and nothing
        // is sent. The untouched form asks nothing.
        function test_newTemplateLeftByTheRail() {
            testRouter.start("/configurations/whatsapp-templates")
            AppScope.router.push("/configurations/whatsapp-templates/edit")
            const frame = createTemporaryObject(formBesideRail, root)
            verify(!frame.page.viewModel.hasUnsavedChanges(), "the untouched form counts as an edit")
            const name = findChild(frame.page, "nameField")
            tryVerify(function() { return userInput.reachable(name) }, 20000)
            mouseClick(name)
            type("spring_sale")
            verify(frame.page.viewModel.hasUnsavedChanges())
            templatesService.clearJournal()
            for (const answer of ["cancelButton", "discardButton"]) {
                mouseClick(reached(() => findChild(frame, "rail_dashboard")))
                tryVerify(function() { return inWindow(answer) !== null }, 20000, "no question")
                compare(templatesService.dialogs().length, 1)
                mouseClick(reached(() => inWindow(answer)))
                tryVerify(function() { return templatesService.dialogs().length === 0 }, 20000, "the question stayed open")
                if (answer === "cancelButton") {
                    compare(AppScope.router.path, "/configurations/whatsapp-templates/edit", "Cancel left the page")
                    compare(name.text, "spring_sale", "Cancel lost the text")
                }
            }
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            compare(templatesService.requests("/messaging/templates").filter(function(r) { return r.method === "POST" }).length, 0,
                    "Discard sent the template")
        }

        function test_newTemplateByTyping() {
            const page = createTemporaryObject(formPage, root)
            compare(page.title, "New template")
            const name = findChild(page, "nameField")
            mouseClick(reached(name))
            type("Order Update-2")
            compare(page.viewModel.name, "rderpdate2")
            compare(name.text, "rderpdate2")
            // Pasted over the whole name: only what is allowed stays.
            templatesService.setClipboard("Spring Sale-2026!")
            keySequence(StandardKey.SelectAll)
            keySequence(StandardKey.Paste)
            compare(name.text, "pringale2026")
            keyClick(Qt.Key_Home)
            type("s_")
            compare(page.viewModel.name, "s_pringale2026")
            // Press submit with nothing else: the checks speak, nothing is sent.
            templatesService.clearJournal()
            clickInView(findChild(page, "submitButton"))
            compare(findChild(page, "bodyField").errorText, "Please add body text")
            compare(templatesService.requests("/messaging/templates").length, 0)

            const body = findChild(page, "bodyField")
            clickInView(body)
            type("Hi ")
            clickInView(findChild(page, "addBlankButton"))
            compare(page.viewModel.body, "Hi {{1}}")
            clickInView(body)
            keyClick(Qt.Key_End)
            type(", order ")
            clickInView(findChild(page, "addBlankButton"))
            compare(page.viewModel.body, "Hi {{1}}, order {{2}}")
            tryVerify(function() { return findChild(page, "exampleField_2") !== null })
            // Only blank 2 has an example: the toast names blank 1 and nothing is sent.
            clickInView(findChild(page, "exampleField_2"))
            type("A-7")
            clickInView(findChild(page, "submitButton"))
            verify(toastShown("WhatsApp needs an example for each blank. Please fill in blank 1."))
            compare(templatesService.requests("/messaging/templates").length, 0)
            clickInView(findChild(page, "exampleField_1"))
            type("Sam")

            clickInView(findChild(page, "addButtonButton"))
            const menu = findChild(page, "addButtonMenu")
            tryVerify(function() { return menu.shown }, 20000)
            menu.selected("URL")
            menu.dismiss()
            clickInView(findChild(page, "addButtonButton"))
            tryVerify(function() { return menu.shown }, 20000)
            menu.selected("QUICK_REPLY")
            menu.dismiss()
            tryVerify(function() { return findChild(page, "buttonLabel_1") !== null })
            clickInView(findChild(page, "buttonLabel_0"))
            type("Track order")
            clickInView(findChild(page, "buttonUrl_0"))
            type("https://shop.example.com/o/{{1}}")
            clickInView(findChild(page, "submitButton"))
            compare(findChild(page, "buttonExampleUrl_0").errorText, "WhatsApp needs an example link when the URL has a blank")
            compare(findChild(page, "buttonLabel_1").errorText, "Please add a label for this button")
            clickInView(findChild(page, "buttonExampleUrl_0"))
            type("https://shop.example.com/o/1")
            clickInView(findChild(page, "buttonLabel_1"))
            type("Thanks")

            clickInView(findChild(page, "submitButton"))
            mouseClick(reached(() => findChild(page, "submitButton")))
            tryVerify(function() { return templatesService.requests("/messaging/templates").filter(r => r.method === "POST").length > 0 }, 20000)
            tryVerify(function() { return toastShown("Template submitted to WhatsApp for review.") }, 20000)
            const posts = templatesService.requests("/messaging/templates").filter(r => r.method === "POST")
            compare(posts.length, 1)
            const sent = posts[0].body
            compare(sent.templateName, "s_pringale2026")
            compare(sent.category, "UTILITY")
            compare(sent.language, "en")
            compare(sent.variables, ["1", "2"])
            compare(sent.content.components[0].example.body_text[0], ["Sam", "A-7"])
            compare(sent.content.components[1].buttons[0].type, "QUICK_REPLY")
            compare(sent.content.components[1].buttons[1].example, ["https://shop.example.com/o/1"])
        }

        // An approved template: name, language and category locked, the banner shown, and the
        // update names no category.
        function test_editApprovedTemplate() {
            const list = openList()
            openSpy.target = list.viewModel
            openSpy.clear()
            list.viewModel.openEdit("tpl-mendara-order")
            compare(openSpy.count, 1)
            const page = createTemporaryObject(formPage, root, { route: { inputs: { template: openSpy.signalArguments[0][0] } } })
            compare(page.title, "Edit template")
            verify(findChild(page, "editBanner").visible)
            verify(!findChild(page, "nameField").enabled)
            verify(!findChild(page, "languageFieldButton").enabled)
            verify(!findChild(page, "categoryFieldButton").enabled)
            compare(findChild(page, "submitButton").text, "Save changes")
            verify(findChild(page, "headerSectionSwitch").checked)
            compare(findChild(page, "buttonLabel_1").text, "See the venue")
            // The stored examples are not brought back: both are typed again.
            clickInView(findChild(page, "exampleField_1"))
            type("Ann")
            clickInView(findChild(page, "exampleField_2"))
            type("B-2")
            templatesService.clearJournal()
            clickInView(findChild(page, "submitButton"))
            tryVerify(function() { return templatesService.requests("/messaging/templates/").length > 0 }, 20000)
            const put = templatesService.requests("/messaging/templates/")[0]
            compare(put.method, "PUT")
            compare(Object.keys(put.body), ["content", "variables"])
            tryVerify(function() { return toastShown("Template updated and sent back to WhatsApp for review.") }, 20000)
        }

        // A button label as long as WhatsApp takes (25 characters) comes back from the service
        // whole into the editor, and typing on stops at that length.
        function test_longButtonLabelKeptWhole() {
            const label = "Confirm my surgery place"
            const stored = {
                id: "tpl-long-label", channel: "WHATSAPP", vendor: "meta", templateName: "surgery_place",
                category: "UTILITY", language: "en_US", status: "APPROVED", variables: [],
                content: { components: [{ type: "BODY", text: "Your place at the ward surgery is booked." },
                                        { type: "BUTTONS", buttons: [{ type: "QUICK_REPLY", text: label }] }] },
                createdAt: "2026-12-01T16:20:00Z", updatedAt: "2026-12-02T09:14:00Z"
            }
            templatesService.answerNext("GET", "/messaging/templates", 200, JSON.stringify({ status: "success", data: { items: [stored] } }))
            const list = createTemporaryObject(listPage, root)
            tryVerify(function() { return findChild(list, "templateRow_surgery_place") !== null }, 20000, "the list did not load")
            openSpy.target = list.viewModel
            openSpy.clear()
            list.viewModel.openEdit("tpl-long-label")
            compare(openSpy.count, 1)
            const page = createTemporaryObject(formPage, root, { route: { inputs: { template: openSpy.signalArguments[0][0] } } })
            const field = findChild(page, "buttonLabel_0")
            compare(field.text, label)
            // The form grows as its sections lay out: it is scrolled to the field until the field
            // stays in view.
            const form = findChild(page, "templateForm")
            tryVerify(function() {
                const y = field.mapToItem(form.contentItem, 0, 0).y
                form.contentY = Math.max(0, Math.min(y - form.height / 2, form.contentHeight - form.height))
                return userInput.reachable(field)
            }, 20000, "the label field in view")
            mouseClick(reached(field))
            keyClick(Qt.Key_End)
            type("s, please")
            compare(field.text, label + "s")
        }

        // WhatsApp takes a body of at most 1,024 characters: a paste past it keeps what fits,
        // typing stops there, and a blank that has no room is not put in, so the body sent is
        // the one shown.
        function test_bodyStopsAtItsLimit() {
            const page = createTemporaryObject(formPage, root)
            const body = findChild(page, "bodyField")
            mouseClick(reached(body))
            templatesService.setClipboard("x".repeat(1019) + "\u{1F600}" + "y".repeat(40))
            keySequence(StandardKey.Paste)
            compare(page.viewModel.body, "x".repeat(1019) + "\u{1F600}" + "yyyy")
            compare(body.text, page.viewModel.body)
            keySequence(StandardKey.SelectAll)
            type("Hi ")
            templatesService.setClipboard("a".repeat(1018))
            keySequence(StandardKey.Paste)
            compare(page.viewModel.body.length, 1021)
            clickInView(findChild(page, "addBlankButton"))
            compare(page.viewModel.body.length, 1021)
            compare(body.text, page.viewModel.body)
            compare(page.viewModel.blanks, [])
            clickInView(body)
            keySequence(StandardKey.MoveToEndOfDocument)
            type("!!!!!")
            compare(page.viewModel.body, "Hi " + "a".repeat(1018) + "!!!")
        }

        function test_failedSaveShowsTheAnswersMessage() {
            const page = createTemporaryObject(formPage, root)
            mouseClick(reached(() => findChild(page, "nameField")))
            type("surgery_booking")
            clickInView(findChild(page, "bodyField"))
            type("Hello there")
            clickInView(findChild(page, "submitButton"))
            tryVerify(function() { return toastShown("A template named surgery_booking already exists") }, 20000)
            verify(page.viewModel.busy === false)
            compare(findChild(page, "submitButton").text, "Submit for review")
        }

        // "Submit for review" pressed, then the form left by the rail while the template is on its
        // way: leaving asks nothing (a Discard would not call it back), and the service's
        // refusal, coming after the page has gone, is still told: the template was not saved, and
        // why.
        function test_refusedAfterLeaving() {
            testRouter.start("/configurations/whatsapp-templates")
            AppScope.router.push("/configurations/whatsapp-templates/edit")
            const frame = createTemporaryObject(formBesideRail, root)
            mouseClick(reached(() => findChild(frame.page, "nameField")))
            type("surgery_booking")
            clickInView(findChild(frame.page, "bodyField"))
            type("Hello there")
            templatesService.holdAnswer("POST", "/messaging/templates")
            clickInView(findChild(frame.page, "submitButton"))
            tryVerify(function() { return templatesService.heldAnswers() === 1 }, 20000)
            mouseClick(reached(() => findChild(frame, "rail_dashboard")))
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            compare(templatesService.dialogs().length, 0, "leaving asked about a template already sent")
            // The shell lets the page go once it is left.
            frame.destroy()
            tryVerify(function() { return findChild(root, "whatsAppTemplateFormPage") === null }, 20000)
            templatesService.takeToasts()
            templatesService.setToastsWithMessages(true)
            compare(templatesService.releaseAnswers(), 1)
            tryVerify(function() { return toastShown("Your template was not saved / A template named surgery_booking already exists") },
                      20000, "the refusal was not told as a template not saved")
            compare(seenToasts.filter(function(t) { return t === "" }).length, 0, "an empty toast was shown")
        }

        // Pictures of the page's states and of the form, in both themes, for a person to look at
        // (saved when APP_RENDER_DIR is set).
        function render(name) {
            const scene = root.Window.window.contentItem
            root.Window.window.update()
            verify(waitForRendering(scene, 20000), "no frame drawn")
            if (appRenderDir.length > 0)
                grabImage(scene).save(appRenderDir + "/" + name + ".png")
        }
        function test_renders_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_renders(data) {
            AppTheme.setModeOverride(data.mode)
            // The list with every chip, the reason of a rejection on hover.
            let page = openList()
            const chip = findChild(findChild(page, "templateRow_rally_today"), "statusChip")
            mouseMove(chip, chip.width / 2, chip.height / 2)
            tryVerify(function() { return findChild(chip, "rejectionTip").visible }, 20000)
            render("templates-list-" + data.tag)
            page.destroy()
            // Loading, then the failed first load, then the empty list.
            templatesService.answerNext("GET", "/messaging/templates", 500)
            page = createTemporaryObject(listPage, root)
            verify(findChild(page, "templatePlaceholders") !== null)
            render("templates-loading-" + data.tag)
            tryVerify(function() { return findChild(page, "pageErrorMessage") !== null }, 20000)
            render("templates-error-" + data.tag)
            page.destroy()
            templatesService.answerNext("GET", "/messaging/templates", 200, JSON.stringify({ status: "success", data: { items: [] } }))
            page = createTemporaryObject(listPage, root)
            tryVerify(function() { return findChild(page, "templatesEmpty") !== null }, 20000)
            render("templates-empty-" + data.tag)
            page.destroy()
            // The form creating a template with two blanks and three buttons, its checks shown.
            const form = createTemporaryObject(formPage, root)
            form.viewModel.setBody("Hi {{1}}, your order {{2}} is on its way.")
            form.viewModel.headerOn = true
            form.viewModel.addButton("QUICK_REPLY")
            form.viewModel.addButton("URL")
            form.viewModel.addButton("PHONE_NUMBER")
            form.viewModel.submit()
            render("template-form-new-" + data.tag)
            const flick = findChild(form, "templateForm")
            flick.contentY = flick.contentHeight - flick.height
            tryVerify(function() { return findChild(form, "headerSectionSwitch").position === 1 }, 20000)
            render("template-form-buttons-" + data.tag)
            form.destroy()
            // The form editing an approved template.
            const list = openList()
            openSpy.target = list.viewModel
            openSpy.clear()
            list.viewModel.openEdit("tpl-mendara-order")
            const edit = createTemporaryObject(formPage, root, { route: { inputs: { template: openSpy.signalArguments[0][0] } } })
            verify(findChild(edit, "editBanner").visible)
            render("template-form-edit-approved-" + data.tag)
            AppTheme.setModeOverride("")
        }
    }
}
