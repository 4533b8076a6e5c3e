import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Watching
import "../../support/qml/tree.js" as H

// The input streams page against the local service's seed, driven as a user: the headings and
// cadence lines, a card opened to its details, Pause from a card's menu (the list read again),
// the cadence dialog opened twice (the current choice sends nothing, another re-times), a
// provider's title and query, and a failed list with "Try again". Renders in both themes.
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}
    Component { id: streamsPage; InputStreamsPage { height: root.height } }

    UserTestCase {
        name: "InputStreamsPage"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function awaitToast(title) {
            let seen = []
            // Taken as they come; a failure shows the toasts that came instead.
            const toasts = { get shown() { seen = seen.concat(watchingService.takeToasts()); return seen.indexOf(title) >= 0 ? title : seen.join(" | ") } }
            tryCompare(toasts, "shown", title, 20000, "toasts")
        }
        function card(page, i) { return H.findShownNamed(page, "streamCard_" + i) }
        function chooseFromMenu(page, i, label) {
            mouseClick(reached(() => H.findShownNamed(card(page, i), "streamManage")))
            const item = H.findText(root.Window.window.contentItem, label)
            tryVerify(function() { return H.findText(root.Window.window.contentItem, label) !== null }, 20000)
            mouseClick(reached(() => H.findText(root.Window.window.contentItem, label)))
        }
        function init() {
            watchingService.reset()
            watchingService.takeToasts()
        }

        // Acting for the owner without the right to change its sources (the seed's staff member):
        // the page opens with nothing to add, and asking to add seeds nothing.
        function test_withoutTheRightToManage() {
            verify(watchingService.actForTeam("usr-mendara-staff", "usr-mendara-owner"), "the staff member acts for the owner")
            const page = createTemporaryObject(streamsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && H.findShownNamed(page, "streamsEmpty") !== null }, 20000)
            verify(!vm.canManage)
            compare(page.actions.length, 0)
            verify(!H.findShownNamed(page, "watchNewSource"), "no add in the header")
            verify(!H.findShownNamed(page, "streamsWatchNew"), "no add in the empty card")
            verify(H.findText(page, "The account's owner chooses the sources I watch."))
            const draft = AppScope.composer ? AppScope.composer.draft : ""
            vm.watchNewSource()
            compare(AppScope.composer ? AppScope.composer.draft : "", draft)
        }

        function test_cardsAndActions_data() { return looks() }
        function test_cardsAndActions(data) {
            AppTheme.setModeOverride(data.mode)
            watchingService.clearJournal()
            const page = createTemporaryObject(streamsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.list.count === 12 }, 20000)
            // The cards are made as the list lays them out, after the rows arrive.
            tryVerify(function() { return H.findShownNamed(card(page, 4), "streamCadence") !== null && H.findShownNamed(card(page, 0), "streamAnchor") !== null }, 20000,
                      "the first cards")
            compare(watchingService.requests("/bios/input-streams")[0].query.status, "ACTIVE,PAUSED")
            compare(vm.title, "Sources I'm watching")
            compare(H.findShownNamed(card(page, 0), "streamHeading").text, "Twitter \u2014 @lindqvist4ward4")
            compare(H.findShownNamed(card(page, 0), "streamCadence").text, "Checking every 15 min")
            compare(H.findShownNamed(card(page, 0), "streamAnchor").children[0].text, "Watching: Ward 4")
            compare(H.findShownNamed(card(page, 1), "streamCadence").text, "Checking every 3 hours")
            compare(H.findShownNamed(card(page, 4), "streamHeading").text, "Reddit \u2014 r/lunevalley")
            compare(H.findShownNamed(card(page, 4), "streamCadence").text, "Checking every 90 min")
            compare(vm.summary, "11 active, 1 paused")
            render("streams-list-" + data.tag)

            mouseClick(reached(() => card(page, 0)), 300, 40)
            tryVerify(function() { return H.findShownNamed(card(page, 0), "streamDetails") !== null })
            verify(H.findText(card(page, 0), "Anchored to"))
            render("streams-expanded-" + data.tag)

            // Pause: the body, the toast, and the list read again from the service.
            watchingService.clearJournal()
            chooseFromMenu(page, 0, "Pause")
            awaitToast("Paused \u2014 I'll stop checking until you resume.")
            const patches = watchingService.requests("/bios/input-streams/", "PATCH")
            compare(patches.length, 1)
            compare(JSON.stringify(patches[0].body), "{\"status\":\"PAUSED\"}")
            tryVerify(function() { return watchingService.requests("/bios/input-streams", "GET").length >= 1 }, 20000)
            tryVerify(function() { return !vm.loading && H.findShownNamed(card(page, 0), "streamStatus") && H.findShownNamed(card(page, 0), "streamStatus").label === "Paused" }, 20000)

            // The cadence dialog twice: the current one sends nothing; "Every 6 hours" re-times.
            watchingService.clearJournal()
            for (const pass of [1, 2]) {
                chooseFromMenu(page, 1, "Change cadence")
                tryVerify(function() { return H.findShownNamed(root.Window.window.contentItem, "cadence_360") !== null }, 20000)
                if (pass === 1)
                    keyClick(Qt.Key_Escape)
                else
                    mouseClick(reached(() => H.findShownNamed(root.Window.window.contentItem, "cadence_360")))
                tryVerify(function() { return H.findShownNamed(root.Window.window.contentItem, "cadence_360") === null }, 20000)
            }
            awaitToast("I'll check this one every 6 hours.")
            const retimed = watchingService.requests("/bios/input-streams/", "PATCH")
            compare(retimed.length, 1)
            compare(JSON.stringify(retimed[0].body), "{\"cadenceMinutes\":360}")
        }

        function test_providerTitle() {
            watchingService.clearJournal()
            const page = createTemporaryObject(streamsPage, root, { width: root.width, route: { inputs: { provider: "youtube" } } })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.list.count === 1 }, 20000)
            compare(vm.title, "YouTube \u2014 what I'm watching")
            compare(watchingService.requests("/bios/input-streams")[0].query.provider, "youtube")
            compare(H.findShownNamed(card(page, 0), "streamHeading").text, "YouTube \u2014 Council meetings")
            compare(H.findShownNamed(card(page, 0), "streamCadence").text, "Checking every 2 days")
        }

        function test_failedListTriesAgain() {
            watchingService.answerNext("GET", "/bios/input-streams", 500)
            const page = createTemporaryObject(streamsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.errorMessage.length > 0 }, 20000)
            verify(H.findText(page, "I couldn't load your sources"))
            render("streams-error-light")
            mouseClick(reached(() => H.findShownNamed(page, "streamsTryAgain")))
            tryVerify(function() { return !vm.loading && vm.list.count === 12 }, 20000)
        }
    }
}
