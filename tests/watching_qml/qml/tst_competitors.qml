import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Watching
import "../../support/qml/tree.js" as H

// The competitors pages and the profile hub's block against the local service's seed, driven as
// a user: the cards in two columns from 720 px, the add dialog opened twice (a pasted Instagram
// URL cleaned as typed; three channels of which one fails; a label the service refuses as too
// long), a person removed after the question;
// the detail page with its chips, relative times and a profile link; the block's rows and its
// removal naming the account. Renders in both themes.
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}
    Component { id: competitorsPage; CompetitorsPage { height: root.height } }
    Component { id: detailPage; CompetitorDetailPage { height: root.height } }
    Component { id: section; CompetitorsSection { } }
    Component { id: card; CompetitorCard { } }

    UserTestCase {
        name: "Competitors"
        when: windowShown

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function awaitToast(title) {
            let seen = []
            // Taken as they come; a failure shows the toasts that came instead.
            const toasts = { get shown() { seen = seen.concat(watchingService.takeToasts()); return seen.indexOf(title) >= 0 ? title : seen.join(" | ") } }
            tryCompare(toasts, "shown", title, 20000, "toasts")
        }
        function scene() { return root.Window.window.contentItem }
        function init() {
            watchingService.reset()
            watchingService.takeToasts()
        }
        function cleanup() {
            while (watchingService.dialogs().length > 0)
                watchingService.answerDialog(false)
            if (AppScope.teamContext.hasCurrentTeam)
                watchingService.actAsOwner()
            AppTheme.setModeOverride("")
        }

        function test_cardsAddAndRemove_data() { return looks() }
        function test_cardsAddAndRemove(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(competitorsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.rows.count === 3 }, 20000)
            const first = H.findShownNamed(page, "competitorCard_0")
            const second = H.findShownNamed(page, "competitorCard_1")
            compare(H.findShownNamed(first, "competitorName").text, "Ada Brennan")
            compare(H.findShownNamed(first, "competitorChannels").text, "2 channels tracked")
            compare(H.findShownNamed(first, "competitorLabel").text, "Main rival")
            verify(second.mapToItem(page, 0, 0).y === first.mapToItem(page, 0, 0).y, "two columns at 1200 px")
            render("competitors-list-" + data.tag)

            // The add dialog, dismissed once, then three channels of which the first POST fails.
            page.openAdd()
            tryVerify(function() { return H.findShownNamed(scene(), "competitorAddSubmit") !== null }, 20000)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return H.findShownNamed(scene(), "competitorAddSubmit") === null }, 20000)
            page.openAdd()
            tryVerify(function() { return H.findShownNamed(scene(), "channel_INSTAGRAM") !== null }, 20000)
            const submit = H.findShownNamed(scene(), "competitorAddSubmit")
            mouseClick(reached(() => H.findShownNamed(scene(), "competitorLabelField")))
            type("Acme")
            verify(!submit.enabled, "a label alone does not enable Add")
            // A profile URL pasted in: only the handle stays.
            mouseClick(reached(() => H.findShownNamed(scene(), "channel_INSTAGRAM")))
            watchingService.setClipboard("HTTPS://WWW.instagram.com/acme/?x")
            keySequence(StandardKey.Paste)
            compare(H.findShownNamed(scene(), "channel_INSTAGRAM").text, "acme")
            mouseClick(reached(() => H.findShownNamed(scene(), "channel_TWITTER")))
            type(" @acme/ ")
            compare(H.findShownNamed(scene(), "channel_TWITTER").text, "acme")
            mouseClick(reached(() => H.findShownNamed(scene(), "channel_YOUTUBE")))
            type("acmetv")
            render("competitors-add-" + data.tag)
            watchingService.answerNext("POST", "/competitors", 500)
            mouseClick(reached(submit))
            awaitToast("Added 2, 1 failed")
            tryVerify(function() { return H.findShownNamed(scene(), "competitorAddSubmit") === null }, 20000)
            compare(watchingService.requests("/competitors", "POST").length, 3)
            tryVerify(function() { return !vm.loading && vm.rows.count === 4 }, 20000)

            // Removing a person asks first, then every account of it goes.
            mouseClick(reached(() => H.findShownNamed(H.findShownNamed(page, "competitorCard_0"), "removeCompetitor")))
            tryVerify(function() { return watchingService.dialogs().length === 1 })
            compare(watchingService.dialogs()[0], "Remove competitor? | Stop tracking Ada Brennan across all 2 channels?")
            watchingService.answerDialog(true)
            awaitToast("Removed Ada Brennan")
            compare(watchingService.requests("/competitors/", "DELETE").length, 2)
            tryVerify(function() { return !vm.loading && vm.rows.count === 3 }, 20000)
        }

        // Enter in the dialog's fields: with only a label nothing is sent and the dialog stays;
        // with a channel typed it adds, as "Add" does.
        function test_enterAdds() {
            const page = createTemporaryObject(competitorsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.rows.count === 3 }, 20000)
            page.openAdd()
            tryVerify(function() { return H.findShownNamed(scene(), "channel_INSTAGRAM") !== null }, 20000)
            watchingService.clearJournal()
            mouseClick(reached(() => H.findShownNamed(scene(), "competitorLabelField")))
            type("Acme")
            keyClick(Qt.Key_Return)
            // An add starts on the key itself: nothing under way, nothing sent.
            verify(!H.findShownNamed(scene(), "competitorAddSubmit").isLoading, "Enter started an add with no channel")
            compare(watchingService.requests("/competitors", "POST").length, 0)
            verify(H.findShownNamed(scene(), "competitorAddSubmit") !== null, "the dialog closed on Enter with nothing to add")
            mouseClick(reached(() => H.findShownNamed(scene(), "channel_TWITTER")))
            type("acme")
            keyClick(Qt.Key_Return)
            tryVerify(function() { return H.findShownNamed(scene(), "competitorAddSubmit") === null }, 20000)
            const posts = watchingService.requests("/competitors", "POST")
            compare(posts.length, 1)
            compare(posts[0].body.handle, "acme")
        }

        // A handle with a path and a profile URL typed out key by key, as the examples under the
        // fields show them: the slash each path goes on with stays, and what is sent is the handle.
        function test_pathsTypedKeyByKey() {
            const page = createTemporaryObject(competitorsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.rows.count === 3 }, 20000)
            page.openAdd()
            tryVerify(function() { return H.findShownNamed(scene(), "channel_LINKEDIN") !== null }, 20000)
            watchingService.clearJournal()
            mouseClick(reached(() => H.findShownNamed(scene(), "channel_LINKEDIN")))
            type("in/acme-corp/")
            compare(H.findShownNamed(scene(), "channel_LINKEDIN").text, "in/acme-corp/")
            mouseClick(reached(() => H.findShownNamed(scene(), "channel_TWITTER")))
            type("https://x.com/acme")
            compare(H.findShownNamed(scene(), "channel_TWITTER").text, "acme")
            mouseClick(reached(() => H.findShownNamed(scene(), "competitorAddSubmit")))
            awaitToast("Added 2 channels")
            const handles = watchingService.requests("/competitors", "POST").map(r => r.body.platform + ":" + r.body.handle)
            compare(handles.sort(), ["LINKEDIN:in/acme-corp", "TWITTER:acme"])
        }

        // Escape while an add is out leaves the dialog open with what was typed: the answer is held
        // until the Escape has been pressed, then the add is told and the dialog closes. The page's
        // dialog and the profile block's own.
        function test_escapeWhileAdding_data() {
            return [
                { tag: "page", field: "channel_TWITTER", submit: "competitorAddSubmit", toast: "Added 1 channel", rows: 4 },
                { tag: "section", field: "sectionHandle", submit: "sectionAddSubmit", toast: "", rows: 7 },
            ]
        }
        function test_escapeWhileAdding(data) {
            let owner
            if (data.tag === "page") {
                owner = createTemporaryObject(competitorsPage, root, { width: root.width })
                tryVerify(function() { return !owner.viewModel.loading && owner.viewModel.rows.count === 3 }, 20000)
                owner.openAdd()
            } else {
                owner = createTemporaryObject(section, root, { width: 600 })
                tryVerify(function() { return owner.model.rows.count === 6 }, 20000)
                mouseClick(reached(() => H.findShownNamed(owner, "sectionAddPill")))
            }
            const rows = data.tag === "page" ? owner.viewModel.rows : owner.model.rows
            mouseClick(reached(() => H.findShownNamed(scene(), data.field)))
            type("newrival")
            watchingService.clearJournal()
            watchingService.holdAnswer("POST", "/competitors")
            keyClick(Qt.Key_Return)
            tryVerify(function() { return watchingService.heldAnswers() === 1 }, 20000)
            keyClick(Qt.Key_Escape)
            verify(H.findShownNamed(scene(), data.submit) !== null, "Escape closed the dialog while it added")
            compare(H.findShownNamed(scene(), data.field).text, "newrival")
            watchingService.releaseAnswers()
            tryVerify(function() { return H.findShownNamed(scene(), data.submit) === null }, 20000)
            if (data.toast)
                awaitToast(data.toast)
            compare(watchingService.requests("/competitors", "POST").length, 1)
            tryCompare(rows, "count", data.rows, 20000)
        }

        // A label longer than the service takes: the add is refused with the service's reason
        // (not "Please try again"), and the dialog stays with what was typed. 2,000 characters
        // are put in the field, the last one typed.
        function test_labelTooLong() {
            const page = createTemporaryObject(competitorsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.rows.count === 3 }, 20000)
            watchingService.wordToastsWithMessages()
            page.openAdd()
            tryVerify(function() { return H.findShownNamed(scene(), "channel_TWITTER") !== null }, 20000)
            watchingService.clearJournal()
            const label = reached(() => H.findShownNamed(scene(), "competitorLabelField"))
            mouseClick(label)
            label.text = "x".repeat(2000)
            keyClick(Qt.Key_End)
            type("x")
            mouseClick(reached(() => H.findShownNamed(scene(), "channel_TWITTER")))
            type("acme")
            mouseClick(reached(() => H.findShownNamed(scene(), "competitorAddSubmit")))
            awaitToast("Failed to add competitor / Field label is longer than 2000 characters")
            const posts = watchingService.requests("/competitors", "POST")
            compare(posts.length, 1)
            compare(posts[0].body.label.length, 2001)
            verify(H.findShownNamed(scene(), "competitorAddSubmit") !== null, "the dialog stays")
            compare(H.findShownNamed(scene(), "competitorLabelField").text.length, 2001, "the label is kept")
            compare(H.findShownNamed(scene(), "channel_TWITTER").text, "acme")
            compare(vm.rows.count, 3)
        }

        // A competitor added with a 300-character label, opened from its card: the detail page's
        // header keeps the label to two lines inside the page.
        function test_detailLongLabel() {
            const page = createTemporaryObject(competitorsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.rows.count === 3 }, 20000)
            page.openAdd()
            tryVerify(function() { return H.findShownNamed(scene(), "channel_TWITTER") !== null }, 20000)
            const label = reached(() => H.findShownNamed(scene(), "competitorLabelField"))
            mouseClick(label)
            label.text = "A long note about this rival ".repeat(11).slice(0, 299)
            keyClick(Qt.Key_End)
            type("x")
            mouseClick(reached(() => H.findShownNamed(scene(), "channel_TWITTER")))
            type("longrival")
            keyClick(Qt.Key_Return)
            awaitToast("Added 1 channel")
            tryVerify(function() { return !vm.loading && vm.rows.count === 4 }, 20000)
            let opened = ""
            vm.pushRoute.connect(location => opened = location)
            mouseClick(reached(() => H.findShownNamed(page, "competitorCard_3")))
            verify(opened.startsWith("/profile/competitors/"), "the card opens its person: " + opened)
            const id = decodeURIComponent(opened.slice("/profile/competitors/".length))
            const detail = createTemporaryObject(detailPage, root, { width: root.width, route: { inputs: { competitorUserId: id } } })
            tryVerify(function() { return detail.viewModel.loaded }, 20000)
            const shown = reached(() => H.findShownNamed(detail, "detailLabel"))
            compare(shown.text.length, 300)
            verify(shown.mapToItem(detail, shown.width, 0).x <= detail.width - 24, "the label ends inside the page: " + shown.width)
            verify(shown.lineCount <= 2, "at most two lines: " + shown.lineCount)
        }

        // An account tracked already, typed again in any case: the service refuses it, and the
        // toast says so in the refusal's words; the page's dialog with it alone (the dialog stays)
        // and beside a new channel (the new one is added), and the hub block's own dialog.
        function test_trackedAccountRefused_data() {
            return [
                { tag: "page, alone", page: true, channels: [["channel_TWITTER", "AdaBrennan"]],
                  toast: "Failed to add competitor / AdaBrennan on TWITTER is tracked already", stays: true, rows: 3 },
                { tag: "page, beside a new one", page: true,
                  channels: [["channel_TWITTER", "adabrennan"], ["channel_YOUTUBE", "newrivaltv"]],
                  toast: "Added 1, 1 failed / adabrennan on TWITTER is tracked already", stays: false, rows: 4 },
                { tag: "hub block", page: false, channels: [["sectionHandle", "greenway.party"]],
                  toast: "Failed to add competitor / greenway.party on INSTAGRAM is tracked already", stays: true, rows: 6 },
            ]
        }
        function test_trackedAccountRefused(data) {
            watchingService.wordToastsWithMessages()
            const view = data.page ? createTemporaryObject(competitorsPage, root, { width: root.width })
                                   : createTemporaryObject(section, root, { width: 600 })
            const rows = data.page ? view.viewModel.rows : view.model.rows
            tryVerify(function() { return rows.count === (data.page ? 3 : 6) }, 20000)
            if (data.page) {
                view.openAdd()
            } else {
                mouseClick(reached(() => H.findShownNamed(view, "sectionAddPill")))
                mouseClick(reached(() => H.findShownNamed(scene(), "platform_INSTAGRAM")))
            }
            watchingService.clearJournal()
            for (const [field, text] of data.channels) {
                mouseClick(reached(() => H.findShownNamed(scene(), field)))
                type(text)
            }
            const submit = data.page ? "competitorAddSubmit" : "sectionAddSubmit"
            mouseClick(reached(() => H.findShownNamed(scene(), submit)))
            awaitToast(data.toast)
            compare(watchingService.requests("/competitors", "POST").length, data.channels.length)
            if (data.stays) {
                verify(H.findShownNamed(scene(), submit) !== null, "the dialog stays")
                compare(H.findShownNamed(scene(), data.channels[0][0]).text, data.channels[0][1])
            }
            tryCompare(rows, "count", data.rows, 20000)
        }

        // A 300-character label and a 300-character handle stay inside their card, and a TikTok
        // handle (near-black accent) stays readable on the dark card.
        function test_longLabelAndDarkChip() {
            AppTheme.setModeOverride("dark")
            const entry = { name: "Greenway Party", initials: "GP", channelCount: "2 channels tracked",
                            label: "A long note about this rival ".repeat(11).slice(0, 300),
                            chips: [{ platform: "TIKTOK", handle: "@greenwayparty", accent: "#010101" },
                                    { platform: "TWITTER", handle: "@" + "h".repeat(300), accent: "#1DA1F2" }] }
            const c = createTemporaryObject(card, root, { width: 360, entry: entry })
            const label = reached(() => H.findShownNamed(c, "competitorLabel"))
            verify(label.mapToItem(c, label.width, 0).x <= c.width, "the label ends inside the card: " + label.width)
            verify(label.lineCount <= 2, "at most two lines: " + label.lineCount)
            const longChip = reached(() => H.findShownNamed(c, "platformChip_1"))
            verify(longChip.mapToItem(c, longChip.width, 0).x <= c.width, "the chip ends inside the card: " + longChip.width)
            const longHandle = H.findShownNamed(longChip, "chipHandle")
            verify(longHandle.mapToItem(c, longHandle.width, 0).x <= c.width, "the handle ends inside the card: " + longHandle.width)
            verify(longHandle.truncated, "the handle ends in an ellipsis")
            const handle = reached(() => H.findShownNamed(c, "chipHandle"))
            const ratio = contrastRatio(handle.color, AppTheme.bgCard)
            verify(ratio >= 4.5, "the handle reads on the dark card: " + handle.color + " at " + ratio)
        }

        function test_oneColumnBelow720() {
            const page = createTemporaryObject(competitorsPage, root, { width: 767 })
            tryVerify(function() { return !page.viewModel.loading && page.viewModel.rows.count === 3 }, 20000)
            const first = H.findShownNamed(page, "competitorCard_0")
            const second = H.findShownNamed(page, "competitorCard_1")
            verify(second.mapToItem(page, 0, 0).y > first.mapToItem(page, 0, 0).y, "one column under 720 px of content")
        }

        function test_failedListIsAnError() {
            watchingService.answerNext("GET", "/competitors", 500)
            const page = createTemporaryObject(competitorsPage, root, { width: root.width })
            tryVerify(function() { return page.viewModel.errorMessage.length > 0 }, 20000)
            verify(H.findShownNamed(page, "competitorsError"), "the error view")
            verify(!H.findText(page, "No competitors added yet"))
        }

        function test_detail_data() { return looks() }
        function test_detail(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(detailPage, root, { width: root.width, route: { inputs: { competitorUserId: "cmp-mendara-brennan" } } })
            const vm = page.viewModel
            tryVerify(function() { return vm.loaded }, 20000)
            compare(H.findShownNamed(page, "trackedLine").text, "2 channels tracked across 2 platforms")
            compare(H.findShownNamed(page, "activityWindow").text, "\u00B7 last 30 days")
            verify(H.findShownNamed(page, "chip_ALL") && H.findShownNamed(page, "chip_TWITTER") && H.findShownNamed(page, "chip_NEWS"))
            verify(!H.findShownNamed(page, "chip_LINKEDIN"), "no chip without activity")
            compare(H.findShownNamed(page, "activityLine_1").text, "News mention \u00B7 4w ago")
            compare(H.findShownNamed(page, "activityLine_2").text, "Tweet \u00B7 1mo ago")
            render("competitor-detail-" + data.tag)
            mouseClick(reached(() => H.findShownNamed(page, "chip_NEWS")))
            tryCompare(vm, "filter", "NEWS")
            compare(vm.activity.length, 1)
            mouseClick(reached(() => H.findShownNamed(page, "openAccount_1")))
            compare(watchingService.linksOpened(), ["https://linkedin.com/in/ada-brennan"])
        }

        // The keys alone: Space or Return on a platform chip narrows the activity and the keys stay
        // on that chip, so the next Tab and Space act on the chip after it.
        function test_detailChipsKeepTheKeys() {
            const page = createTemporaryObject(detailPage, root, { width: root.width, route: { inputs: { competitorUserId: "cmp-mendara-brennan" } } })
            const vm = page.viewModel
            tryVerify(function() { return vm.loaded }, 20000)
            const keys = vm.chips.map(c => c.value)
            compare(keys.length, 3)
            compare(keys[0], "ALL")
            const focusedName = () => root.Window.activeFocusItem ? String(root.Window.activeFocusItem.objectName) : ""
            reached(() => H.findShownNamed(page, "chip_ALL"))
            for (let i = 0; i < 30 && focusedName() !== "chip_ALL"; ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), "chip_ALL")
            for (const [move, press, key] of [[Qt.Key_Tab, Qt.Key_Space, keys[1]], [Qt.Key_Tab, Qt.Key_Return, keys[2]],
                                              [Qt.Key_Backtab, Qt.Key_Space, keys[1]]]) {
                keyClick(move)
                compare(focusedName(), "chip_" + key)
                keyClick(press)
                compare(vm.filter, key)
                compare(focusedName(), "chip_" + key, "the keys left the chip picked")
                verify(root.Window.activeFocusItem.selected, "the " + key + " chip does not show as picked")
            }
        }

        function test_detailMissing() {
            const page = createTemporaryObject(detailPage, root, { width: root.width, route: { inputs: { competitorUserId: "cmp-quorvel-harbour" } } })
            tryVerify(function() { return page.viewModel.errorMessage === "Could not load competitor" }, 20000)
            verify(H.findShownNamed(page, "competitorTryAgain"))
        }

        function test_section_data() { return looks() }
        function test_section(data) {
            AppTheme.setModeOverride(data.mode)
            const block = createTemporaryObject(section, root, { width: 600 })
            tryVerify(function() { return block.model.rows.count === 6 }, 20000)
            compare(H.findShownNamed(block, "sectionHandle_0").text, "adabrennan")
            compare(H.findShownNamed(block, "sectionTag_2").text, "youtube")
            render("competitors-section-" + data.tag)
            mouseClick(reached(() => H.findShownNamed(block, "sectionRemove_0")))
            tryVerify(function() { return watchingService.dialogs().length === 1 })
            compare(watchingService.dialogs()[0], "Remove Competitor | Remove adabrennan from your competitors?")
            watchingService.answerDialog(true)
            tryVerify(function() { return watchingService.requests("/competitors/", "DELETE").length === 1 }, 20000)
            tryCompare(block.model.rows, "count", 5)

            // The block's own dialog: one channel sent as typed.
            mouseClick(reached(() => H.findShownNamed(block, "sectionAddPill")))
            tryVerify(function() { return H.findShownNamed(scene(), "sectionHandle") !== null }, 20000)
            mouseClick(reached(() => H.findShownNamed(scene(), "platform_LINKEDIN")))
            mouseClick(reached(() => H.findShownNamed(scene(), "sectionHandle")))
            type("@newrival")
            mouseClick(reached(() => H.findShownNamed(scene(), "sectionAddSubmit")))
            tryVerify(function() { return H.findShownNamed(scene(), "sectionAddSubmit") === null }, 20000)
            const posts = watchingService.requests("/competitors", "POST")
            compare(posts.length, 1)
            compare(posts[0].body.platform, "LINKEDIN")
            compare(posts[0].body.handle, "@newrival")  // as typed
            verify(posts[0].body.label === undefined, "no empty label sent")
            tryCompare(block.model.rows, "count", 6)
        }

        // A team member who may see the social data but not manage competitors (the service
        // refuses adding and removing one): the page lists the persons without "Add competitor"
        // or a bin, and the hub's block its rows without "+ Add", a remove or the add row.
        function test_competitorsForAViewer() {
            verify(watchingService.actAsMemberWith(["social_media_view"]), "the viewer acts for the owner")
            const page = createTemporaryObject(competitorsPage, root, { width: root.width })
            tryVerify(function() { return !page.viewModel.loading && page.viewModel.rows.count === 3 }, 20000)
            verify(H.findShownNamed(page, "competitorCard_0") !== null)
            compare(page.actions.length, 0)
            compare(H.findShownNamed(page, "removeCompetitor"), null)
            const block = createTemporaryObject(section, root, { width: 600 })
            tryVerify(function() { return block.model.rows.count === 6 }, 20000)
            verify(H.findShownNamed(block, "sectionHandle_0") !== null)
            compare(H.findShownNamed(block, "sectionAddPill"), null)
            compare(H.findShownNamed(block, "sectionRemove_0"), null)
            compare(H.findShownNamed(block, "sectionAddRow"), null)
        }

        // A removal that fails while the list cannot be read again either: the person stays
        // where it was, with its channels, and the failure is told.
        function test_failedRemovalKeepsTheCard() {
            const page = createTemporaryObject(competitorsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.rows.count === 3 }, 20000)
            watchingService.answerNext("DELETE", "/competitors/:id", 500, 2)
            watchingService.answerNext("GET", "/competitors", 500)
            mouseClick(reached(() => H.findShownNamed(H.findShownNamed(page, "competitorCard_0"), "removeCompetitor")))
            tryVerify(function() { return watchingService.dialogs().length === 1 })
            watchingService.answerDialog(true)
            awaitToast("Failed to remove competitor")
            tryVerify(function() { return watchingService.requests("/competitors", "GET").length >= 2 }, 20000, "read again")
            tryVerify(function() { return !vm.loading }, 20000)
            compare(vm.rows.count, 3)
            const first = H.findShownNamed(page, "competitorCard_0")
            compare(H.findShownNamed(first, "competitorName").text, "Ada Brennan")
            compare(H.findShownNamed(first, "competitorChannels").text, "2 channels tracked")
        }

        // A member whose session still says it may manage competitors, the right since taken
        // away: the service refuses the removal, and the toast says so in the refusal's words
        // instead of asking to try again; the person stays.
        function test_competitorRemovalRefused_data() {
            return [{ tag: "page", page: true }, { tag: "hub block", page: false }]
        }
        function test_competitorRemovalRefused(data) {
            verify(watchingService.actAsMemberWith(["social_media_view"], ["social_media_view", "competitors_management"]),
                   "the member acts for the owner")
            watchingService.wordToastsWithMessages()
            const view = data.page ? createTemporaryObject(competitorsPage, root, { width: root.width })
                                   : createTemporaryObject(section, root, { width: 600 })
            const rows = data.page ? view.viewModel.rows : view.model.rows
            const count = data.page ? 3 : 6
            tryVerify(function() { return rows.count === count }, 20000)
            mouseClick(reached(() => data.page ? H.findShownNamed(H.findShownNamed(view, "competitorCard_0"), "removeCompetitor")
                                               : H.findShownNamed(view, "sectionRemove_0")))
            tryVerify(function() { return watchingService.dialogs().length === 1 })
            watchingService.answerDialog(true)
            awaitToast("Failed to remove competitor / This isn't available on your account. If that seems wrong, let the team know.")
            verify(watchingService.requests("/competitors/", "DELETE").length >= 1)
            tryVerify(function() { return rows.count === count }, 20000)
        }
    }
}
