import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Chat

// The goal proposal card read and edited, and the strategy draft in its three forms (the
// ratification card of version 1, the sheet of version 2, the line of a draft that cannot be
// read), in both themes, each saved as a render under APP_RENDER_DIR.
Item {
    id: root
    width: 620
    height: 1400

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    function interrupt(kind, payload, extra) {
        const meta = { type: "interrupt", interruptId: "int-" + kind, payloadKind: kind, payload: payload }
        for (const k in (extra || {}))
            meta[k] = extra[k]
        return { id: "msg-" + kind, messageType: "interrupt", content: "Lock in?", metadata: meta }
    }

    readonly property var goalPayload: ({ spec: { name: "Grow the newsletter", anchorSubjectId: "s", anchorSubjectName: "Mendara", metricName: "Subscribers", metricUnit: "readers", metricDirection: "higher_is_better", targetValue: 5000, horizonKind: "window", horizonEnd: "2027-03-31T00:00:00Z" }, reasoning: "Get the newsletter to five thousand by spring" })
    readonly property var updatePayload: ({ spec: { name: "Faster replies", anchorSubjectId: "s", updatesGoalId: "g1", targetKind: "qualitative", targetDescription: "Under two hours" }, existingGoalName: "Reply quickly" })
    readonly property var draftV1: ({
        narrative: "Ward 4 voters read the local paper. If I watch it every hour you answer within the news cycle.",
        conversationId: "conv-setup",
        goalSummary: "Grow the newsletter to 5,000 readers",
        subjects: [
            { proposalId: "ps1", proposedName: "Riverside Gazette", category: "MEDIA_OUTLET", reasoning: "They break most Ward 4 stories first.", identifiers: { twitter: ["riversidegazette"], website: "riverside-gazette.example", keywords: ["transport plan", "Ward 4", " Ward 4 "] } },
            { proposalId: "ps2", proposedName: "Cllr. Okafor", category: "PERSON", identifiers: { twitter: "okafor_ward4", linkedin: ["okafor"] } }
        ],
        decisions: [{ proposalId: "pd1", name: "Answer transport questions", templateKey: "reply", cadence: { requested: "hourly", clampedMinutes: 60 }, boundTo: ["keyword:bus lanes"],
                      actions: [{ prose: "Draft a reply when a resident asks about the transport plan. Include the latest timetable and the consultation link." },
                                { prose: "Flag any article that quotes you \u2014 with the paragraph and a suggested follow-up for the newsletter and the volunteers' weekly call sheet" }] }],
        routines: [{ routineType: "Weekly digest", description: "Summarise the week's Ward 4 coverage for the newsletter", cadence: "Mondays at 9:00" }]
    })
    readonly property var draftV2: ({ proposedName: "Newsletter growth plan", proposedNarrative: "Watch what Ward 4 talks about and turn it into issues people forward.",
        subjects: [{ id: "sub-1", name: "Ward 4" }], decisions: [{ id: "d1", name: "Answer press questions the same day" }],
        routines: [{ id: "r1", name: "Weekly digest", cadenceLabel: "Mondays at 9:00" }], playbooks: [], streams: [{ id: "st1", label: "Riverside Gazette RSS" }] })

    Component { id: typedCard; HitlInterruptCard { width: 560 } }
    Component { id: draftCard; StrategyDraftCardMessage { width: 560 } }
    Component { id: chatComponent; ChatService {} }
    SignalSpy { id: spy }

    // Through `data`, not only `children`: a dialog is a popup, held in its owner's data.
    function find(item, objectName) {
        if (!item)
            return null
        if (item.objectName === objectName)
            return item
        const kids = item.data || item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = find(kids[i], objectName)
            if (hit)
                return hit
        }
        return item.contentItem ? find(item.contentItem, objectName) : null
    }
    function findAll(item, objectName, out) {
        out = out || []
        if (!item)
            return out
        if (item.objectName === objectName && shown(item))
            out.push(item)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            findAll(kids[i], objectName, out)
        return out
    }
    function findText(item, text) {
        if (!item)
            return null
        if (item.visible !== false && typeof item.text === "string" && item.text.indexOf(text) >= 0)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findText(kids[i], text)
            if (hit)
                return hit
        }
        return null
    }
    function shown(item) {
        for (let i = item; i; i = i.parent)
            if (!i.visible)
                return false
        return true
    }

    UserTestCase {
        name: "GoalCards"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function init() { qmlWarnings.take() }
        function cleanupTestCase() { AppTheme.setModeOverride("") }
        function render(item, fileName) {
            if (appRenderDir.length === 0)
                return
            grabImage(item).save(appRenderDir + "/" + fileName + ".png")
        }
        function themes() { return [{ tag: "dark", mode: "dark" }, { tag: "light", mode: "light" }] }

        // Read mode shows the composed lines; Edit opens the fields with the proposal's values,
        // the target's field for a numeric goal only.
        function test_goalCard_data() { return themes() }
        function test_goalCard(data) {
            AppTheme.setModeOverride(data.mode)
            const card = createTemporaryObject(typedCard, root, { message: root.interrupt("goal-proposal-v1", root.goalPayload) })
            waitForRendering(card)
            verify(findText(card, "Grow the newsletter") !== null)
            // The goal card never quotes the assistant's reasoning back.
            verify(!shown(find(card, "heardYouSay")))
            verify(findText(card, "5,000") !== null || findText(card, "5000") !== null)
            verify(find(card, "field-name") === null || !shown(find(card, "field-name")))
            render(card, "GoalProposalCard-read-" + data.tag)

            mouseClick(reached(() => find(card, "editToggle")))
            compare(card.model.field(0, "_editMode"), "true")
            waitForRendering(card)
            const name = find(card, "field-name")
            verify(shown(name))
            compare(name.text, "Grow the newsletter")
            verify(shown(find(card, "field-targetValue")))
            verify(!shown(find(card, "field-targetDescription")))
            compare(find(card, "editToggle").text, "Done editing")
            render(card, "GoalProposalCard-edit-" + data.tag)
            compare(qmlWarnings.take(), [])
        }

        // Edited as a user does: the target typed over, the window's end moved, a horizon picked
        // away and back. The closed card then reads what Approve sends, and Approve sends it.
        function test_goalCardShowsWhatItApproves() {
            AppTheme.setModeOverride("light")
            const payload = { spec: { name: "Grow the newsletter to 5,000 subscribers", anchorSubjectId: "subj-newsletter", metricName: "Subscribers", metricUnit: "subscribers",
                                      metricDirection: "higher_is_better", targetKind: "numeric", targetValue: 5000, horizonKind: "window",
                                      horizonStart: "2026-01-01T00:00:00Z", horizonEnd: "2026-06-30T00:00:00Z" } }
            const card = createTemporaryObject(typedCard, root, { message: root.interrupt("goal-proposal-v1", payload) })
            waitForRendering(card)
            const readValue = (key) => find(find(card, "fieldBlock-" + key), "readOnlyValue").text
            compare(readValue("target"), "5,000 subscribers")
            compare(readValue("horizon"), "1 Jan 2026  →  30 Jun 2026")

            mouseClick(reached(() => find(card, "editToggle")))
            waitForRendering(card)
            const target = find(card, "field-targetValue")
            compare(target.text, "5000")
            // The whole unit shows in its field.
            const unit = find(card, "field-metricUnit")
            compare(unit.text, "subscribers")
            verify(unit.editorItem.contentWidth <= unit.editorItem.width, "the unit is cut: " + unit.editorItem.contentWidth + " > " + unit.editorItem.width)
            const dates = find(card, "windowDates")
            verify(shown(dates), "a window has its dates to edit")
            compare(find(card, "field-horizonStart").text, "2026-01-01")
            const end = find(card, "field-horizonEnd")
            compare(end.text, "2026-06-30")

            const typeOver = (field, text) => {
                mouseClick(reached(field))
                verify(field.editorItem.activeFocus)
                keyClick(Qt.Key_A, Qt.ControlModifier)
                for (const c of text)
                    keyClick(c)
            }
            typeOver(target, "6000")
            typeOver(end, "2026-09-30")
            mouseClick(reached(() => find(card, "choice-horizonKind-ongoing")))
            verify(!shown(dates), "an ongoing goal has no dates")
            mouseClick(reached(() => find(card, "choice-horizonKind-window")))
            verify(shown(dates))
            compare(end.text, "2026-09-30")

            mouseClick(reached(() => find(card, "editToggle")))
            waitForRendering(card)
            compare(readValue("target"), "6,000 subscribers")
            compare(readValue("horizon"), "1 Jan 2026  →  30 Sep 2026")
            render(card, "GoalProposalCard-edited-light")

            spy.clear(); spy.signalName = ""; spy.target = card.model; spy.signalName = "responded"
            mouseClick(reached(() => find(card, "approveButton")))
            compare(spy.count, 1)
            const sent = spy.signalArguments[0][1].editedPayload[0]
            compare(sent.targetValue, 6000)
            compare(sent.metricUnit, "subscribers")
            compare(sent.horizonKind, "window")
            compare(sent.horizonStart, "2026-01-01T00:00:00.000Z")
            compare(sent.horizonEnd, "2026-09-30T00:00:00.000Z")
            compare(qmlWarnings.take(), [])
        }

        function test_goalUpdateBadge_data() { return themes() }
        function test_goalUpdateBadge(data) {
            AppTheme.setModeOverride(data.mode)
            const card = createTemporaryObject(typedCard, root, { message: root.interrupt("goal-proposal-v1", root.updatePayload) })
            waitForRendering(card)
            compare(find(card, "updateBadge").text, "I found \u201CReply quickly\u201D already — I'll update it in place.")
            mouseClick(reached(() => find(card, "editToggle")))
            waitForRendering(card)
            verify(shown(find(card, "field-targetDescription")))
            verify(!shown(find(card, "field-targetValue")))
            render(card, "GoalProposalCard-update-edit-" + data.tag)
            compare(qmlWarnings.take(), [])
        }

        // Version 1: the accounts and topics it tracks, how often it checks, the action lines
        // cut short until opened, the reasoning; the ribbon names the brand.
        function test_ratificationCard_data() { return themes() }
        function test_ratificationCard(data) {
            AppTheme.setModeOverride(data.mode)
            const card = createTemporaryObject(draftCard, root, { message: root.interrupt("strategy-draft-v1", root.draftV1) })
            compare(card.model.version, 1)
            waitForRendering(card)
            verify(shown(find(card, "strategyDraftCard")))
            compare(find(card, "draftTitle").text, "Grow the newsletter to 5,000 readers")
            compare(findAll(card, "accountChip").length, 4)  // two on X, a website, one on LinkedIn
            compare(JSON.stringify(card.model.topics), JSON.stringify(["transport plan", "Ward 4", "bus lanes"]))
            verify(find(card, "cadenceSentence").text.indexOf("every hour") >= 0)
            compare(find(card, "ribbonCaption").text, "Mendara · just now")
            const first = find(card, "actionLine-0")
            // Cut before the first ". ": the full stop goes with the rest.
            compare(find(first, "actionText").text, "Draft a reply when a resident asks about the transport plan")
            verify(findText(first, "consultation link") === null)
            render(card, "StrategyDraftCard-v1-" + data.tag)
            card.model.toggleBullet(0)
            waitForRendering(card)
            verify(findText(find(card, "actionLine-0"), "consultation link") !== null)
            render(card, "StrategyDraftCard-v1-open-" + data.tag)
            verify(findText(card, "Why I think this will work") !== null)
            compare(qmlWarnings.take(), [])
        }

        // Version 2: the name and description to lock in, what is already set up; tweak asks
        // what to change first.
        function test_sheet_data() { return themes() }
        function test_sheet(data) {
            AppTheme.setModeOverride(data.mode)
            const card = createTemporaryObject(draftCard, root, { message: root.interrupt("strategy-draft-v2", root.draftV2) })
            compare(card.model.version, 2)
            waitForRendering(card)
            verify(shown(find(card, "strategyDraftSheet")))
            compare(find(card, "planName").text, "Newsletter growth plan")
            verify(findText(card, "Plan name") !== null || findText(card, "PLAN NAME") !== null)
            verify(findText(card, "Riverside Gazette RSS") !== null)
            verify(findText(card, "Mondays at 9:00") !== null)
            render(card, "StrategyDraftSheet-" + data.tag)
            mouseClick(reached(() => find(card, "tweakButton")))
            const dialog = find(card, "tweakDialog")
            tryVerify(() => dialog.opened)
            waitForRendering(root)
            render(root, "StrategyDraftSheet-tweak-" + data.tag)
            dialog.close()
            compare(qmlWarnings.take(), [])
        }

        // The transcript makes the sheet anew when its row comes back into view: the name and
        // description typed are the conversation's and show again, one cleared stays cleared, a
        // field never touched shows the proposal's own; another conversation's sheet starts from
        // the proposal.
        function test_sheetKeepsWhatWasTyped_data() {
            return [
                { tag: "name typed", field: "planName", typed: "Ward 4 plan", other: "planNarrative", otherText: root.draftV2.proposedNarrative },
                { tag: "narrative cleared", field: "planNarrative", typed: "", other: "planName", otherText: "Newsletter growth plan" }
            ]
        }
        function test_sheetKeepsWhatWasTyped(data) {
            AppTheme.setModeOverride("light")
            const chat = createTemporaryObject(chatComponent, root)
            const message = root.interrupt("strategy-draft-v2", root.draftV2)
            let card = createTemporaryObject(draftCard, root, { service: chat, message: message })
            waitForRendering(card)
            const field = find(card, data.field)
            mouseClick(reached(field))
            keySequence("Ctrl+A")
            keyClick(Qt.Key_Backspace)
            type(data.typed)
            compare(field.text, data.typed)
            card.destroy()

            card = createTemporaryObject(draftCard, root, { service: chat, message: message })
            waitForRendering(card)
            compare(find(card, data.field).text, data.typed)
            compare(find(card, data.other).text, data.otherText)

            const elsewhere = createTemporaryObject(draftCard, root, { service: createTemporaryObject(chatComponent, root), message: message })
            waitForRendering(elsewhere)
            compare(find(elsewhere, "planName").text, "Newsletter growth plan")
            compare(qmlWarnings.take(), [])
        }

        // "What should I change?" opened again after a note was typed and cancelled starts empty,
        // as the note it would send does.
        function test_tweakOpensEmptyAgain() {
            AppTheme.setModeOverride("light")
            const card = createTemporaryObject(draftCard, root, { message: root.interrupt("strategy-draft-v2", root.draftV2) })
            const dialog = find(card, "tweakDialog")
            mouseClick(reached(() => find(card, "tweakButton")))
            tryVerify(() => dialog.opened)
            mouseClick(reached(() => find(dialog.contentItem, "tweakNote")))
            type("drop LinkedIn")
            compare(dialog.note, "drop LinkedIn")
            mouseClick(reached(() => find(dialog.contentItem, "cancelButton")))
            tryVerify(() => !dialog.visible)
            mouseClick(reached(() => find(card, "tweakButton")))
            tryVerify(() => dialog.opened)
            compare(find(dialog.contentItem, "tweakNote").text, dialog.note)
            compare(dialog.note, "")
            dialog.close()
        }

        // A note sent that did not go out (here no conversation takes it) is in the field again
        // when "What should I change?" opens next, typed on at its end, and Send offers it.
        function test_tweakThatDidNotGoOutOpensWithItsNote() {
            AppTheme.setModeOverride("light")
            const card = createTemporaryObject(draftCard, root, { message: root.interrupt("strategy-draft-v2", root.draftV2) })
            const dialog = find(card, "tweakDialog")
            mouseClick(reached(() => find(card, "tweakButton")))
            tryVerify(() => dialog.opened)
            mouseClick(reached(() => find(dialog.contentItem, "tweakNote")))
            type("drop LinkedIn")
            mouseClick(reached(() => find(dialog.contentItem, "confirmButton")))
            tryVerify(() => !dialog.visible)
            compare(card.model.unsentNote, "drop LinkedIn")
            mouseClick(reached(() => find(card, "tweakButton")))
            tryVerify(() => dialog.opened)
            compare(find(dialog.contentItem, "tweakNote").text, "drop LinkedIn")
            compare(dialog.note, "drop LinkedIn")
            // What is typed now goes on after it.
            type(" watch")
            compare(dialog.note, "drop LinkedIn watch")
            dialog.close()
        }

        function test_unreadableDraft() {
            AppTheme.setModeOverride("light")
            const empty = createTemporaryObject(draftCard, root, { message: root.interrupt("strategy-draft-v1", null) })
            compare(empty.model.version, 0)
            compare(find(empty, "draftFallback").text, "(strategy draft could not be rendered — no payload)")
            const broken = createTemporaryObject(draftCard, root, { message: root.interrupt("strategy-draft-v2", { proposedName: 3 }) })
            compare(broken.model.version, 0)
            verify(find(broken, "draftFallback").text.indexOf("could not be rendered") >= 0)
            render(broken, "StrategyDraftCard-fallback-light")
        }
    }
}
