import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Chat

// The approval cards in the dark and in the light theme: the frame's states (idle, busy, only
// Decline, settled), every typed card loading cleanly with its texts, the batch card's Submit
// rule, and a render of each card under APP_RENDER_DIR.
Item {
    id: root
    width: 520
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    function interrupt(kind, payload, extra) {
        const meta = { type: "interrupt", interruptId: "int-" + kind, payloadKind: kind, payload: payload }
        for (const k in (extra || {}))
            meta[k] = extra[k]
        if (kind.length === 0)
            delete meta.payloadKind
        return { id: "msg-" + kind, messageType: "interrupt", content: "Approve?", metadata: meta }
    }

    readonly property var typedCases: [
        { kind: "goal-proposal-v1", text: "Grow the newsletter", payload: { spec: { name: "Grow the newsletter", anchorSubjectId: "s", metricName: "Subscribers", metricUnit: "subscribers", targetValue: 5000, horizonKind: "ongoing" } } },
        { kind: "goal-proposal-v1", tag: "update", text: "I found \u201COld goal\u201D already — I'll update it in place.", payload: { spec: { name: "Faster replies", anchorSubjectId: "s", updatesGoalId: "g1", targetKind: "qualitative", targetDescription: "Under two hours" }, existingGoalName: "Old goal" } },
        { kind: "mandate-proposal-v1", text: "Flag negative press", payload: { spec: { name: "Flag negative press", condition: "A news article mentions us negatively", action: "Alert me with a summary", priority: "HIGH", actionType: "ALERT", requiresApproval: true }, disposition: "update", existingMandateName: "Press watch" } },
        { kind: "playbook-proposal-v1", text: "How should I resolve this?", payload: { spec: { content: "Answer complaints within two hours.", scope: "brandVoice" }, disposition: "conflicts-with-existing", conflictsWith: [{ noteId: "n1", content: "Reply within a day.", reason: "Different response time" }] } },
        { kind: "project-proposal-v1", text: "Spring launch", payload: [{ spec: { name: "Spring launch", brief: "Launch the spring collection.", targetDate: "2026-04-15", initialMemberLinks: [{ memberKind: "user", memberId: "u1", memberName: "Ana Silva", role: "lead" }] }, proposalIndexId: "p1", ambiguities: [{ field: "targetDate", question: "Is mid-April firm?" }] }, { spec: { name: "Store refit" }, proposalIndexId: "p2" }] },
        { kind: "sequence-proposal-v1", text: "Stops automatically when they reply.", payload: { spec: { name: "Webinar follow-up", description: "Three touches after the webinar.", steps: [{ order: 1, channel: "email", brief: "Recording link", cadenceLabel: "2 hours after" }, { order: 2, channel: "email", brief: "Case study", cadenceLabel: "Day 3" }], stopOnReply: true }, proposalIndexId: "s1" } },
        { kind: "routine-proposal-v1", text: "Weekdays at 8:00", payload: { spec: { name: "Morning news brief", intent: "Start the day informed", action: "Summarise overnight news in five bullets", clockCron: "0 8 * * 1-5", cadenceLabel: "Weekdays at 8:00" }, proposalIndexId: "r1" } },
        { kind: "subject-proposal-v1", text: "I already track this — confirm to keep using it", payload: { spec: { name: "Ana Silva", category: "person" }, disposition: "match-existing", matchesExistingSubjectName: "Ana Silva" } },
        { kind: "widget-proposal-v1", text: "Northwind pulse", payload: { spec: { subjectId: "subj-northwind", synthesisFocus: "Pricing moves", actionPolicy: "Suggest a response on big drops", size: "large" }, headline: "Northwind pulse" } },
        { kind: "input-stream-proposal-v1", text: "Here's the update I drafted", payload: { spec: { name: "Industry news", provider: "news", source: "retail pricing", kind: "POLL", cadenceMinutes: 60 }, disposition: "update", existingStreamName: "News feed" } },
        { kind: "connection-prerequisite-v1", text: "Connect Meta Ads", payload: { provider: "meta_ads", reason: "To read your ad performance." } },
        { kind: "source-adapter-prerequisite-v1", text: "Regional Times feed", payload: { adapterKind: "rss", sourceIntent: "Local news", candidates: [{ id: "a", label: "City Gazette", confidence: 0.4 }, { id: "b", label: "Regional Times feed", confidence: 0.9 }] } },
        { kind: "mandate-proposal-v1", tag: "extend", text: "I'm extending \u201CLaunch watch\u201D — adding Twitter (filter out) and News.", payload: { spec: { name: "Launch watch", condition: "Anyone mentions the launch", boundTo: ["youtube"] }, disposition: "extend", extendsMandateName: "Launch watch", boundToAddenda: ["twitter.layer2", "news"] } },
        { kind: "playbook-proposal-v1", tag: "merge", text: "What it becomes after the merge", payload: { spec: { content: "Never before 10 AM, and Fridays free after 3 PM.", scope: "temporary", validity: { until: "2026-03-07" } }, disposition: "merge-into-existing", existingNoteContent: "Never before 10 AM." } },
        { kind: "widget-proposal-v1", tag: "refresh", text: "I found \u201CMorning pulse\u201D already — I'll refresh it in place.", payload: { spec: { shapeId: "common.competitors", subjectId: "s" }, disposition: "update", existingWidgetName: "Morning pulse" } },
        { kind: "input-stream-proposal-v1", tag: "webhook", text: "Batched every 10 min (Nerio default).", payload: { spec: { name: "Shop orders", provider: "webhook_generic", kind: "WEBHOOK" } } },
        { kind: "source-adapter-prerequisite-v1", tag: "no candidates", text: "Approve saves this plan. It starts working once CSV upload is connected.", payload: { adapterKind: "operator_csv", sourceIntent: "Weekly sales" } },
        { kind: "subject-create-prerequisite-v1", text: "I'd like to add this to your Subjects", payload: { proposedName: "Harbour Coffee", category: "organization", reason: "Your plan mentions them." } }
    ]

    Component { id: typedCard; HitlInterruptCard { width: 480 } }
    Component { id: frameComponent; HitlCardFrame { width: 480; AppText { text: "Body" } } }
    Component { id: batchCard; MultiItemHitlCard { width: 480 } }
    Component { id: questionCard; QuestionCardMessage { width: 480 } }
    Component { id: plainCard; ChatInterruptCard { width: 480 } }
    Component { id: chatComponent; ChatService {} }
    SignalSpy { id: spy }

    function findText(item, text) {
        if (!item)
            return null
        if (item.visible !== false && typeof item.text === "string" && item.text.indexOf(text) >= 0 && item.hasOwnProperty("elide"))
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
        id: tc
        name: "ApprovalCards"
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

        function test_frameStates_data() { return themes() }
        function test_frameStates(data) {
            AppTheme.setModeOverride(data.mode)
            const frame = createTemporaryObject(frameComponent, root)
            const approve = Tree.findAnyNamed(frame, "approveButton")
            const decline = Tree.findAnyNamed(frame, "declineButton")
            verify(shown(approve) && shown(decline))
            fuzzyCompare(approve.width, decline.width, 1)
            spy.clear(); spy.signalName = ""; spy.target = frame; spy.signalName = "approveRequested"
            mouseClick(reached(approve))
            compare(spy.count, 1)
            // Keyboard: the answers take focus with a visible ring and answer on Return.
            approve.forceActiveFocus(Qt.TabFocusReason)
            verify(approve.activeFocus)
            keyClick(Qt.Key_Return)
            compare(spy.count, 2)
            render(frame, "HitlCardFrame-idle-" + data.tag)

            // Busy: Approve spins, and neither answer does anything.
            frame.busy = true
            verify(shown(Tree.findAnyNamed(approve, "approveSpinner")))
            mouseClick(reached(approve))
            compare(spy.count, 2)
            spy.clear(); spy.signalName = "declineRequested"
            mouseClick(reached(decline))
            compare(spy.count, 0)
            render(frame, "HitlCardFrame-busy-" + data.tag)

            // Only Decline, full width.
            frame.busy = false
            frame.canApprove = false
            verify(!shown(approve))
            fuzzyCompare(decline.width, frame.width - 2 * frame.padding, 1)
            mouseClick(reached(decline))
            compare(spy.count, 1)
            render(frame, "HitlCardFrame-declineOnly-" + data.tag)

            // Settled: no answers at all.
            frame.actionable = false
            verify(!shown(decline))
            compare(qmlWarnings.take(), [])
        }

        function test_typedCards_data() {
            const rows = []
            for (const t of root.typedCases)
                for (const th of themes())
                    rows.push({ tag: t.kind + (t.tag ? "-" + t.tag : "") + "-" + th.tag, kind: t.kind, payload: t.payload, text: t.text, mode: th.mode, name: t.kind + (t.tag ? "-" + t.tag : "") })
            return rows
        }
        function test_typedCards(data) {
            AppTheme.setModeOverride(data.mode)
            const card = createTemporaryObject(typedCard, root, { message: root.interrupt(data.kind, data.payload) })
            verify(card.model.handled)
            verify(!card.model.showsFallback)
            waitForRendering(card)
            verify(card.height > 120)
            verify(findText(card, "APPROVAL NEEDED") !== null)
            verify(findText(card, data.text) !== null, "shows " + data.text)
            verify(shown(Tree.findAnyNamed(card, "approveButton")))
            compare(qmlWarnings.take(), [])
            render(card, data.name + "-" + data.mode)
            // Every card that edits shows its edit mode too.
            const toggle = Tree.findAnyNamed(card, "editToggle")
            if (toggle && shown(toggle)) {
                mouseClick(reached(toggle))
                waitForRendering(card)
                compare(qmlWarnings.take(), [])
                render(card, data.name + "-edit-" + data.mode)
            }
        }

        // Edit mode: the fields write the operator's text into the card's model.
        function test_editModeWritesFields() {
            AppTheme.setModeOverride("light")
            const card = createTemporaryObject(typedCard, root, { message: root.interrupt("routine-proposal-v1", root.typedCases[6].payload) })
            waitForRendering(card)
            mouseClick(reached(() => Tree.findAnyNamed(card, "editToggle")))
            compare(card.model.field(0, "_editMode"), "true")
            const nameField = Tree.findAnyNamed(card, "field-name")
            verify(shown(nameField))
            compare(nameField.text, "Morning news brief")
            waitForRendering(card)
            render(card, "RoutineProposalCard-edit-light")
            card.model.setField(0, "name", "Evening brief")
            compare(JSON.stringify(card.model.entries[0].fields.name), JSON.stringify("Morning news brief"))
            compare(card.model.field(0, "name"), "Evening brief")
            compare(qmlWarnings.take(), [])
        }

        // Typing stops where the service's limit stands (2,000 for a name, the rest 100,000), so
        // Approve never sends a text it refuses: the field holds the limit, and so does the card.
        function test_typingStopsAtTheServicesLimit_data() {
            return [
                { tag: "goal name", kind: "goal-proposal-v1", payload: root.typedCases[0].payload, field: "name", limit: 2000 },
                { tag: "metric", kind: "goal-proposal-v1", payload: root.typedCases[0].payload, field: "metricName", limit: 100000 },
            ]
        }
        function test_typingStopsAtTheServicesLimit(data) {
            AppTheme.setModeOverride("light")
            const payload = JSON.parse(JSON.stringify(data.payload))
            payload.spec[data.field] = "N".repeat(data.limit - 2)
            const card = createTemporaryObject(typedCard, root, { message: root.interrupt(data.kind, payload) })
            waitForRendering(card)
            mouseClick(reached(() => Tree.findAnyNamed(card, "editToggle")))
            const field = reached(() => Tree.findAnyNamed(card, "field-" + data.field))
            mouseClick(field)
            tryVerify(() => field.editorFocused)
            keyClick(Qt.Key_End)
            for (const k of [Qt.Key_A, Qt.Key_B, Qt.Key_C, Qt.Key_D])
                keyClick(k)
            compare(field.text.length, data.limit)
            compare(field.text.slice(-2), "ab")
            compare(card.model.field(0, data.field).length, data.limit)
            compare(qmlWarnings.take(), [])
        }

        function test_fallbackAndUnhandled_data() { return themes() }
        function test_fallbackAndUnhandled(data) {
            AppTheme.setModeOverride(data.mode)
            const empty = createTemporaryObject(typedCard, root, { message: root.interrupt("goal-proposal-v1", []) })
            verify(empty.model.showsFallback)
            verify(findText(empty, "I drafted a goal but couldn't load its details here. Please try again.") !== null)
            verify(!shown(Tree.findAnyNamed(empty, "approveButton")))
            verify(shown(Tree.findAnyNamed(empty, "declineButton")))
            render(empty, "HitlInterruptCard-fallback-" + data.tag)

            const prerequisite = createTemporaryObject(typedCard, root, { message: root.interrupt("connection-prerequisite-v1", "text") })
            verify(findText(prerequisite, "A connection setup is needed — but the prerequisite payload was empty.") !== null)
            verify(shown(Tree.findAnyNamed(prerequisite, "approveButton")))

            const unhandled = createTemporaryObject(typedCard, root, { message: root.interrupt("question-card-v1", {}), payloadKind: "question-card-v1" })
            compare(Tree.findAnyNamed(unhandled, "unhandledLine").text, "(unhandled payload kind: question-card-v1)")
            verify(Tree.findAnyNamed(unhandled, "approveButton") === null || !shown(Tree.findAnyNamed(unhandled, "approveButton")))
            render(unhandled, "HitlInterruptCard-unhandled-" + data.tag)

            const settled = createTemporaryObject(typedCard, root, { message: root.interrupt("goal-proposal-v1", root.typedCases[0].payload, { interruptStatus: "RESOLVED" }) })
            verify(!shown(Tree.findAnyNamed(settled, "actionRow")))
            // A settled card offers no edit toggle at all (Tree.findAnyNamed() gives null when none is made).
            const settledToggle = Tree.findAnyNamed(settled, "editToggle")
            verify(settledToggle === null || !shown(settledToggle))
            compare(qmlWarnings.take(), [])
        }

        function test_batchCard_data() { return themes() }
        function test_batchCard(data) {
            AppTheme.setModeOverride(data.mode)
            const items = [
                { id: "a", summary: "Post the spring teaser", tool: "social", operation: "publish", payload: { posts: [{ name: "Quorvel", handle: "quorvel", text: "Spring is coming." }] } },
                { id: "b", summary: "Reply to the pricing question", tool: "social", operation: "reply", payload: { to: "@maria" } }
            ]
            const card = createTemporaryObject(batchCard, root, { message: root.interrupt("", null, { items: items, header: "From your weekly rule.", mandateContext: { name: "Weekly posting" } }) })
            waitForRendering(card)
            compare(card.header, "APPROVAL NEEDED  ·  2 ITEMS")
            verify(findText(card, "From rule: Weekly posting") !== null)
            const submit = Tree.findAnyNamed(card, "submitDecisions")
            verify(!submit.enabled)
            mouseClick(reached(() => Tree.findAnyNamed(card, "approve-0")))
            verify(!submit.enabled)
            mouseClick(reached(() => Tree.findAnyNamed(card, "rework-1")))
            verify(submit.enabled)
            const feedback = Tree.findAnyNamed(card, "feedback-1")
            verify(shown(feedback))
            waitForRendering(card)
            render(card, "MultiItemHitlCard-" + data.tag)
            spy.clear(); spy.signalName = ""; spy.target = card.model; spy.signalName = "submitted"
            mouseClick(reached(submit))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][1], "{\"type\":\"multi_item_decisions\",\"decisions\":{\"a\":{\"decision\":\"approve\"},\"b\":{\"decision\":\"rework\"}}}")
            mouseClick(reached(() => Tree.findAnyNamed(card, "declineAll")))
            verify(!shown(feedback))
            compare(qmlWarnings.take(), [])
        }

        // The transcript makes a card anew when its row comes back into view: what was picked and
        // typed on a question is the conversation's and shows on the new card, ready to send;
        // another conversation's card of the same question starts blank.
        function test_questionAnswerOutlivesItsCard_data() {
            const options = [{ value: "email", label: "E-mail" }, { value: "ig", label: "Instagram" }, { value: "wa", label: "WhatsApp" }]
            return [
                { tag: "several", payload: { question: "Which channels?", kind: "multi_select", options: options, allowFreeText: true }, taps: ["multi-select-wa", "multi-select-email"], field: "otherField", selected: ["wa", "email"] },
                { tag: "one", payload: { question: "Which channel?", kind: "radio", options: options, allowFreeText: true }, taps: ["radio-ig"], field: "otherField", selected: ["ig"] },
                { tag: "own words", payload: { question: "What should it say?", kind: "prose" }, taps: [], field: "proseField", selected: [] }
            ]
        }
        function test_questionAnswerOutlivesItsCard(data) {
            const chat = createTemporaryObject(chatComponent, root)
            const message = root.interrupt("question-card-v1", data.payload)
            let card = createTemporaryObject(questionCard, root, { service: chat, message: message })
            waitForRendering(card)
            for (const name of data.taps)
                mouseClick(reached(() => Tree.findAnyNamed(card, name)))
            const field = Tree.findAnyNamed(card, data.field)
            mouseClick(reached(field))
            for (const c of "Leaflets")
                keyClick(c)
            compare(field.text, "Leaflets")
            card.destroy()

            card = createTemporaryObject(questionCard, root, { service: chat, message: message })
            waitForRendering(card)
            const answer = Tree.findAnyNamed(card, "questionCard").item.answer
            compare(answer.selected, data.selected)
            compare(Tree.findAnyNamed(card, data.field).text, "Leaflets")
            verify(answer.canSubmit)

            const elsewhere = createTemporaryObject(questionCard, root, { service: createTemporaryObject(chatComponent, root), message: message })
            waitForRendering(elsewhere)
            compare(Tree.findAnyNamed(elsewhere, "questionCard").item.answer.selected, [])
            compare(Tree.findAnyNamed(elsewhere, data.field).text, "")
            compare(qmlWarnings.take(), [])
        }

        function test_questionAndPlainCards_data() { return themes() }
        function test_questionAndPlainCards(data) {
            AppTheme.setModeOverride(data.mode)
            const question = createTemporaryObject(questionCard, root, { message: root.interrupt("question-card-v1", { question: "Which channels should I use?", kind: "multi_select", options: [{ value: "email", label: "E-mail" }, { value: "ig", label: "Instagram" }], allowFreeText: true }) })
            waitForRendering(question)
            verify(question.model.valid)
            verify(findText(question, "Which channels should I use?") !== null)
            render(question, "QuestionCardMessage-" + data.tag)
            const broken = createTemporaryObject(questionCard, root, { message: root.interrupt("question-card-v1", { question: "Q", kind: "slider" }) })
            compare(Tree.findAnyNamed(broken, "questionFallback").text, "(question card could not be rendered — invalid payload)")

            const plain = createTemporaryObject(plainCard, root, { message: root.interrupt("", null) })
            waitForRendering(plain)
            // The request is drawn as the assistant's Markdown.
            const body = Tree.findAnyNamed(plain, "interruptText")
            compare(body.text, "Approve?")
            tryVerify(() => body.blockCount === 1)
            spy.clear(); spy.signalName = ""; spy.target = plain.model; spy.signalName = "responded"
            mouseClick(reached(() => Tree.findAnyNamed(plain, "approveButton")))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][1], "APPROVE")
            render(plain, "ChatInterruptCard-" + data.tag)
            compare(qmlWarnings.take(), [])
        }
        // What the check-in, follow-up plan and project cards show in each mode: the name block
        // only while editing, the reasoning only while editing, the open questions in both modes,
        // and each proposal's own fallbacks.
        function test_checkInPlanProjectFields_data() {
            // Entries need a "proposalIndexId", and a question counts only with the field it is about.
            const qs = [{ field: "clockCron", question: "Weekdays only?" }, { field: "action", question: "Which feeds?" }]
            return [
                { tag: "check-in bare", kind: "routine-proposal-v1", payload: { spec: { name: "Bare", action: "Send the digest", clockCron: "0 8 * * *" }, proposalIndexId: "r1" },
                  view: ["Send the digest"], viewAbsent: ["When", "Why", "Name", "I'd like to clarify"],
                  edit: ["Name", "What I call this check-in.", "The work I do each time this runs."], editAbsent: ["We heard you say"] },
                { tag: "check-in reasoning and questions", kind: "routine-proposal-v1", payload: { spec: { name: "Daily", action: "Scan", clockCron: "0 7 * * *", cadenceLabel: " Daily at 7 ", intent: "Stay current" }, proposalIndexId: "r2", reasoning: "You asked for a morning scan", ambiguities: qs },
                  view: ["Daily at 7", "Stay current", "I'd like to clarify", "Weekdays only?", "Which feeds?"], viewAbsent: ["You asked for a morning scan", "We heard you say"],
                  edit: ["We heard you say", "You asked for a morning scan", "Weekdays only?"], editAbsent: [] },
                { tag: "plan without steps", kind: "sequence-proposal-v1", payload: { spec: { name: "Quiet plan", description: "   ", steps: [] }, proposalIndexId: "s1" },
                  view: ["Keeps going even after they reply."], viewAbsent: ["Steps", "What it does", "Name"],
                  edit: ["What I call this follow-up plan."], editAbsent: [] },
                { tag: "plan step labels", kind: "sequence-proposal-v1", payload: { spec: { name: "Touches", steps: [{ order: 1, channel: "email", brief: "Later", offsetDays: 3, offsetHours: 5, cadenceLabel: "  " }, { order: 2, channel: "email", brief: "First", cadenceLabel: " Same day " }], stopOnReply: true }, proposalIndexId: "s2" },
                  view: ["Day 3", "Same day", "Stops automatically when they reply."], viewAbsent: ["5h"], edit: [], editAbsent: [] },
                { tag: "project members and date", kind: "project-proposal-v1", payload: [{ spec: { name: "Refit", targetDate: "2025-03-05", initialMemberLinks: [{ memberKind: "note", memberId: "n1", memberName: "Floor plan", role: "context" }, { memberKind: "user", memberId: "u1", memberName: "Ana Silva", role: "lead" }] }, proposalIndexId: "p1", reasoning: "You mentioned the refit" }],
                  view: ["5 Mar 2025", "Floor plan", "Note", "Ana Silva", "user"], viewAbsent: ["lead", "context", "You mentioned the refit", "I'd like to clarify"], icons: ["kindIcon", "genericKindIcon"],
                  edit: ["What to call this project.", "You mentioned the refit"], editAbsent: [] },
                { tag: "project date not a date", kind: "project-proposal-v1", payload: [{ spec: { name: "Someday", targetDate: "after the harvest" }, proposalIndexId: "p2" }],
                  view: ["after the harvest"], viewAbsent: ["Starting with", "What it is"], edit: [], editAbsent: [] }
            ]
        }
        function test_checkInPlanProjectFields(data) {
            AppTheme.setModeOverride("light")
            const card = createTemporaryObject(typedCard, root, { message: root.interrupt(data.kind, data.payload) })
            waitForRendering(card)
            const exact = (item, text) => {
                if (!item)
                    return null
                if (item.visible !== false && typeof item.text === "string" && item.text.trim() === text && item.hasOwnProperty("elide"))
                    return item
                // A list property is not iterable in this Qt: walk it by index.
                const kids = item.children || []
                for (let i = 0; i < kids.length; ++i) {
                    const hit = exact(kids[i], text)
                    if (hit)
                        return hit
                }
                return null
            }
            for (const t of data.view)
                verify(exact(card, t) !== null, "view shows " + t)
            for (const t of data.viewAbsent)
                verify(findText(card, t) === null, "view leaves out " + t)
            // Member chips in order: a known kind's own icon, else the generic one.
            if (data.icons) {
                const chips = []
                const walk = (item) => {
                    if (!item)
                        return
                    if (item.objectName === "memberChip")
                        chips.push(item)
                    const kids = item.children || []
                    for (let i = 0; i < kids.length; ++i)
                        walk(kids[i])
                }
                walk(card)
                compare(chips.map(c => ["kindIcon", "genericKindIcon"].filter(n => Tree.findAnyNamed(c, n) !== null && shown(Tree.findAnyNamed(c, n)))), data.icons.map(n => [n]))
            }
            mouseClick(reached(() => Tree.findAnyNamed(card, "editToggle")))
            waitForRendering(card)
            for (const t of data.edit)
                verify(exact(card, t) !== null, "edit shows " + t)
            for (const t of data.editAbsent)
                verify(exact(card, t) === null, "edit leaves out " + t)
            compare(qmlWarnings.take(), [])
        }

        // The playbook, widget, subject and input stream cards lay out each field as a block: its label, its
        // hint only while editing, and its value or editor. A row is [key, label, hint or "",
        // a text the block shows]; a key listed under `absent` has no block shown in that mode.
        function test_fieldBlocks_data() {
            return [
                { tag: "playbook view", kind: "playbook-proposal-v1", edit: false, payload: { spec: { content: "No calls on Fridays.", scope: "temporary", subjectId: "subject-0123456789" } },
                  blocks: [["content", "The rule", "", "No calls on Fridays."], ["scope", "Scope", "", "Temporary rule"], ["subjectId", "Anchored to", "", "Subject subject-…"], ["validity", "Valid until", "", "No sunset date set"]], absent: [] },
                { tag: "playbook edit", kind: "playbook-proposal-v1", edit: true, payload: { spec: { content: "No calls on Fridays.", scope: "business" } },
                  blocks: [["content", "The rule", "Keep it short and durable.", "No calls on Fridays."], ["scope", "Scope", "", "Brand voice"], ["subjectId", "Anchored to", "", "Generic (applies broadly)"]], absent: ["validity"] },
                { tag: "widget view", kind: "widget-proposal-v1", edit: false, payload: { spec: { shapeId: "common.competitors", subjectId: "", synthesisFocus: "Pricing moves", actionPolicy: "" } },
                  blocks: [["subjectId", "What I'll watch", "", "(new — will create on confirm)"], ["synthesisFocus", "What to pay attention to", "", "Pricing moves"], ["actionPolicy", "How I should advise", "", "—"], ["shapeId", "Tile shape", "", "Competitor watch"], ["size", "Tile size", "", "medium"]], absent: [] },
                { tag: "widget edit", kind: "widget-proposal-v1", edit: true, payload: { spec: { shapeId: "custom.thing", subjectId: "s", synthesisFocus: "Pricing moves", actionPolicy: "Suggest a response", size: "large" } },
                  blocks: [["subjectId", "What I'll watch", "", "(unknown Subject)"], ["synthesisFocus", "What to pay attention to", "Keep it concise — the EA reads this as your editorial brief.", "Pricing moves"], ["actionPolicy", "How I should advise", "What kinds of recommendations to surface — and which to suppress.", "Suggest a response"], ["shapeId", "Tile shape", "", "custom.thing"], ["size", "Tile size", "", "small"]], absent: [] },
                { tag: "subject view", kind: "subject-proposal-v1", edit: false, payload: { spec: { name: "Harbour Coffee", category: "ORGANIZATION", aliases: ["@harbour", "Harbour Co"], canonicalId: "wd:Q42" } },
                  blocks: [["category", "Kind", "", "Organisation"], ["aliases", "Also known as", "", "@harbour"], ["canonicalId", "Reference", "", "matched: wd:Q42"]], absent: ["name"] },
                { tag: "subject edit", kind: "subject-proposal-v1", edit: true, payload: { spec: { name: "Harbour Coffee", category: "PERSON", canonicalId: "  " } },
                  blocks: [["name", "Who or what", "The entity I will watch.", "Harbour Coffee"], ["category", "Kind", "", "Ongoing situation"], ["aliases", "Also known as", "Comma-separated.", ""]], absent: ["canonicalId"] },
                { tag: "stream view", kind: "input-stream-proposal-v1", edit: false, payload: { spec: { name: "Industry news", provider: "news", source: "retail pricing", kind: "POLL", cadenceMinutes: 120 } },
                  blocks: [["source", "What I will watch", "", "retail pricing"], ["kind", "How I will get it", "", "Check every 2 hours"], ["cadenceMinutes", "How often", "", "Every 2 hours"], ["subjectId", "What it tracks", "", "Not yet tied to a subject"]], absent: ["name", "aggregation"], upright: ["cadenceValue"] },
                { tag: "stream edit", kind: "input-stream-proposal-v1", edit: true, payload: { spec: { name: "Industry news", provider: "news", source: "retail pricing", kind: "POLL" } },
                  blocks: [["name", "Stream name", "A short, memorable label.", "Industry news"], ["source", "What I will watch", "News topic", "retail pricing"], ["kind", "How I will get it", "", "Check on a cadence"], ["cadenceMinutes", "How often", "Minutes between checks (5\u20131440).", ""]], absent: ["aggregation"] },
                { tag: "stream default cadence", kind: "input-stream-proposal-v1", edit: false, payload: { spec: { name: "Industry news", provider: "news", kind: "POLL" } },
                  blocks: [["source", "What I will watch", "", "\u2014"], ["cadenceMinutes", "How often", "", "Every hour (default)"]], absent: [], italic: ["cadenceValue"] },
                { tag: "stream webhook", kind: "input-stream-proposal-v1", edit: false, payload: { spec: { name: "Orders", provider: "webhook_generic", kind: "WEBHOOK", subjectId: "subj-1" } },
                  blocks: [["kind", "How I will get it", "", "Push when ready"], ["aggregation", "How I will handle bursts", "", "Batched every 10 min (Nerio default)."], ["subjectId", "What it tracks", "", "subj-1"]], absent: ["cadenceMinutes"] }
            ]
        }
        function test_fieldBlocks(data) {
            AppTheme.setModeOverride("light")
            const card = createTemporaryObject(typedCard, root, { message: root.interrupt(data.kind, data.payload) })
            waitForRendering(card)
            if (data.edit) {
                mouseClick(reached(() => Tree.findAnyNamed(card, "editToggle")))
                waitForRendering(card)
            }
            // A text inside the block: a label, or an editor holding it.
            const holds = (item, text) => {
                if (!item || item.visible === false)
                    return false
                if (typeof item.text === "string" && item.text.trim() === text && (item.hasOwnProperty("elide") || item.hasOwnProperty("editorItem")))
                    return true
                if (item.modelData !== undefined && item.modelData.label === text)
                    return true
                const kids = item.children || []
                for (let i = 0; i < kids.length; ++i)
                    if (holds(kids[i], text))
                        return true
                return item.contentItem ? holds(item.contentItem, text) : false
            }
            for (const b of data.blocks) {
                const block = Tree.findAnyNamed(card, "fieldBlock-" + b[0])
                verify(block !== null && shown(block), "a block for " + b[0])
                compare(Tree.findAnyNamed(block, "fieldLabel").text, b[1])
                const hint = Tree.findAnyNamed(block, "fieldHint")
                compare(hint.visible ? hint.text : "", b[2], "hint of " + b[0])
                if (b[3].length > 0)
                    verify(holds(block, b[3]), b[0] + " shows " + b[3])
            }
            for (const k of data.absent) {
                const block = Tree.findAnyNamed(card, "fieldBlock-" + k)
                verify(block === null || !shown(block), "no block for " + k)
            }
            for (const name of data.italic || [])
                verify(Tree.findAnyNamed(card, name).italic, name + " in italics")
            for (const name of data.upright || [])
                verify(!Tree.findAnyNamed(card, name).italic, name + " upright")
            compare(qmlWarnings.take(), [])
        }

        // The prerequisite cards have no field blocks: each part sits under a section label, and
        // a blank reason or an empty hint map leaves its section out.
        function test_prerequisiteSections_data() {
            return [
                { tag: "subject-create", kind: "subject-create-prerequisite-v1", payload: { proposedName: "Harbour Coffee", reason: "Your plan mentions them.", hintFields: { city: "Porto", staff: null } },
                  shown: ["Name", "Kind", "Why", "Your plan mentions them.", "What I picked up", "Porto", "—"], absent: [] },
                { tag: "subject-create hint values", kind: "subject-create-prerequisite-v1", payload: { proposedName: "Harbour Coffee", hintFields: { city: "Porto", open: true, owner: null, share: 0.25, staff: 12, tags: ["coffee", "bakery"] } },
                  shown: ["What I picked up"], absent: ["Why"],
                  hints: [["city", "Porto"], ["open", "true"], ["owner", "—"], ["share", "0.25"], ["staff", "12"], ["tags", "[\"coffee\",\"bakery\"]"]] },
                { tag: "subject-create bare", kind: "subject-create-prerequisite-v1", payload: { proposedName: "Harbour Coffee", reason: "  ", hintFields: {} },
                  shown: ["Name", "Kind"], absent: ["Why", "What I picked up"] },
                { tag: "connection", kind: "connection-prerequisite-v1", payload: { provider: "email", reason: "To read replies." },
                  shown: ["What I need", "Why", "To read replies."], absent: [] },
                { tag: "connection without reason", kind: "connection-prerequisite-v1", payload: { provider: "email" },
                  shown: ["What I need"], absent: ["Why"] },
                { tag: "source with candidates", kind: "source-adapter-prerequisite-v1", payload: { adapterKind: "rss", candidates: [{ id: "a", label: "City Gazette" }] },
                  shown: ["Which one?", "City Gazette"], absent: [] },
                { tag: "source without candidates", kind: "source-adapter-prerequisite-v1", payload: { adapterKind: "rss" },
                  shown: [], absent: ["Which one?"] }
            ]
        }
        function test_prerequisiteSections(data) {
            AppTheme.setModeOverride("dark")
            const card = createTemporaryObject(typedCard, root, { message: root.interrupt(data.kind, data.payload) })
            waitForRendering(card)
            const exact = (item, text) => {
                if (!item || item.visible === false)
                    return null
                if (typeof item.text === "string" && item.text.trim() === text && item.hasOwnProperty("elide"))
                    return item
                const kids = item.children || []
                for (let i = 0; i < kids.length; ++i) {
                    const hit = exact(kids[i], text)
                    if (hit)
                        return hit
                }
                return item.contentItem ? exact(item.contentItem, text) : null
            }
            const labels = ["Name", "Kind", "Why", "What I picked up", "What I need", "Which one?"]
            for (const t of data.shown) {
                const hit = exact(card, t)
                verify(hit !== null, "shows " + t)
                if (labels.indexOf(t) >= 0)
                    compare(hit.textStyle, "section", t + " is a section label")
            }
            for (const t of data.absent)
                verify(exact(card, t) === null, "leaves out " + t)
            // Picked-up values: one row each, top to bottom in the order given (a map built here
            // comes sorted, so these are listed sorted), the key beside the value's text.
            if (data.hints) {
                const rows = data.hints.map(h => exact(card, h[0]))
                for (let i = 0; i < rows.length; ++i) {
                    verify(rows[i] !== null, "a row for " + data.hints[i][0])
                    const value = exact(card, data.hints[i][1])
                    verify(value !== null, data.hints[i][0] + " shows " + data.hints[i][1])
                    fuzzyCompare(value.mapToItem(card, 0, 0).y, rows[i].mapToItem(card, 0, 0).y, 1, data.hints[i][0] + " beside its value")
                    if (i > 0)
                        verify(rows[i].mapToItem(card, 0, 0).y > rows[i - 1].mapToItem(card, 0, 0).y, data.hints[i][0] + " under " + data.hints[i - 1][0])
                }
            }
            compare(qmlWarnings.take(), [])
        }

        // The subject-create card's kind is a drop-down of the eleven kinds in the card's own order
        // and labels, starting on the proposed kind (OTHER for an unknown one); a pick by mouse or
        // keyboard changes the header chip and is what Approve sends. Each row: the payload, the
        // label it starts on, the steps (["click", label] picks a row with the mouse; a key name
        // presses it on whatever has the focus), and the editedPayload Approve then sends.
        function test_subjectCreateKindPicker_data() {
            return [
                { tag: "mouse pick", payload: { proposedName: "  Harbour Coffee ", category: "organization", hintFields: { city: "Porto" } }, start: "Organisation",
                  steps: ["open", ["click", "Media outlet"]], label: "Media outlet",
                  sent: { category: "MEDIA_OUTLET", proposedName: "Harbour Coffee", hintFields: { city: "Porto" } } },
                { tag: "keys in the open list", payload: { proposedName: "Ana", category: "person" }, start: "Person",
                  steps: ["focus", "Space", "Down", "Down", "Down", "Return"], label: "Phenomenon",
                  sent: { category: "PHENOMENON", proposedName: "Ana" } },
                { tag: "arrows on the closed picker", payload: { proposedName: "Night shift", category: "company", hintFields: {} }, start: "Other",
                  steps: ["focus", "Up", "Up"], label: "Cohort",
                  sent: { category: "COHORT", proposedName: "Night shift", hintFields: {} } },
                { tag: "escape keeps the kind", payload: { proposedName: "Us", category: "SELF", hintFields: ["not", "a map"] }, start: "You / your org",
                  steps: ["focus", "Return", "Down", "Down", "Escape"], label: "You / your org",
                  sent: { category: "SELF", proposedName: "Us" } },
                { tag: "tab closes the list", payload: { proposedName: "Ana", category: "event" }, start: "Event",
                  steps: ["focus", "Return", "Down", "Down", "Tab"], label: "Event",
                  sent: { category: "EVENT", proposedName: "Ana" } },
                { tag: "no category", payload: { proposedName: "   " }, start: "Other",
                  steps: ["focus", "Down"], label: "Other",
                  sent: { category: "OTHER", proposedName: "" } }
            ]
        }
        function test_subjectCreateKindPicker(data) {
            AppTheme.setModeOverride("light")
            const card = createTemporaryObject(typedCard, root, { message: root.interrupt("subject-create-prerequisite-v1", data.payload) })
            waitForRendering(card)
            const picker = Tree.findAnyNamed(card, "kindPicker")
            const menu = Tree.findAnyNamed(card, "kindMenu")
            verify(picker !== null && shown(picker), "a drop-down for the kind")
            verify(Tree.findAnyNamed(card, "choice-category-PERSON") === null, "no row of chips")
            compare(picker.label, data.start)
            compare(Tree.findAnyNamed(card, "categoryChip").label, data.start)
            compare(Tree.findAnyNamed(card, "field-proposedName").editorItem.font.weight, Font.Medium)  // the name in medium weight
            compare(menu.items.map(i => i.label), ["Person", "Organisation", "Phenomenon", "Event", "Region", "Topic", "Media outlet", "You / your org", "Cohort", "Workflow", "Other"])
            compare(menu.items.map(i => i.value), ["PERSON", "ORGANIZATION", "PHENOMENON", "EVENT", "REGION", "TOPIC", "MEDIA_OUTLET", "SELF", "COHORT", "WORKFLOW", "OTHER"])
            compare(menu.items.filter(i => i.selected).map(i => i.label), [data.start])
            const keys = { Space: Qt.Key_Space, Return: Qt.Key_Return, Up: Qt.Key_Up, Down: Qt.Key_Down, Escape: Qt.Key_Escape, Tab: Qt.Key_Tab }
            for (const step of data.steps) {
                if (step === "open") {
                    mouseClick(reached(picker))
                    verify(menu.shown)
                } else if (step === "focus") {
                    picker.forceActiveFocus(Qt.TabFocusReason)
                    verify(picker.activeFocus)
                } else if (Array.isArray(step)) {
                    const i = menu.items.findIndex(it => it.label === step[1])
                    const row = Tree.findAnyNamed(root.Window.window.contentItem, "popupRow" + i)
                    verify(row !== null && shown(row), "the open list shows " + step[1])
                    mouseClick(reached(row))
                } else {
                    keyClick(keys[step])
                }
            }
            verify(!menu.shown, "the list is closed again")
            if (data.steps[0] === "focus")
                verify(picker.activeFocus, "the focus is back on the picker")
            compare(picker.label, data.label)
            compare(Tree.findAnyNamed(card, "categoryChip").label, data.label)
            waitForRendering(card)
            render(card, "SubjectCreatePrerequisiteCard-picked-" + data.tag.replace(/ /g, "-"))
            spy.clear(); spy.signalName = ""; spy.target = card.model; spy.signalName = "responded"
            mouseClick(reached(() => Tree.findAnyNamed(card, "approveButton")))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "APPROVE")
            const event = spy.signalArguments[0][1]
            compare(event.kind, "confirm-prerequisite-v1")
            // The event arrives as a map, so its keys come sorted; their order on the wire is the
            // composer's, checked where it is built.
            const sorted = (v) => v !== null && typeof v === "object" && !Array.isArray(v) ? Object.keys(v).sort().reduce((o, k) => { o[k] = sorted(v[k]); return o }, {}) : v
            compare(JSON.stringify(sorted(event.editedPayload)), JSON.stringify(sorted(data.sent)))
            compare(qmlWarnings.take(), [])
        }

        // The prerequisite cards' vertical rhythm: 16 px before each part, 6 px between a section
        // label and its content, 8 px between a connect row and the line under it, and the header
        // chip and its sentence on one line. A row: the card, its payload, and [from, to, gap]
        // pairs; a name is an object name or a shown text (a text ending in "…" matches its start).
        function test_prerequisiteSpacing_data() {
            return [
                { tag: "connection", kind: "connection-prerequisite-v1", payload: { provider: "email", reason: "To read replies." }, chip: "providerChip", heading: "I'd need to connect this first",
                  gaps: [["providerChip", "What I need", 16], ["What I need", "connectButton", 6], ["connectButton", "Approve saves this plan…", 8], ["Approve saves this plan…", "Why", 16], ["Why", "To read replies.", 6]] },
                { tag: "subject-create", kind: "subject-create-prerequisite-v1", payload: { proposedName: "Harbour Coffee", category: "organization", reason: "Your plan mentions them.", hintFields: { city: "Porto", staff: 12 } }, chip: "categoryChip", heading: "I'd like to add this to your Subjects",
                  gaps: [["categoryChip", "Name", 16], ["Name", "field-proposedName", 6], ["field-proposedName", "Kind", 16], ["Kind", "kindPicker", 6], ["kindPicker", "Why", 16], ["Why", "Your plan mentions them.", 6], ["Your plan mentions them.", "What I picked up", 16], ["What I picked up", "hint-city", 6], ["hint-city", "hint-staff", 4]] },
                { tag: "source with candidates", kind: "source-adapter-prerequisite-v1", payload: { adapterKind: "rss", sourceIntent: "Local news", candidates: [{ id: "a", label: "City Gazette" }, { id: "b", label: "Regional Times" }] }, chip: "adapterChip", heading: "I need a source to feed this",
                  gaps: [["adapterChip", "Local news", 16], ["Local news", "Which one?", 16], ["Which one?", "candidate-a", 6], ["candidate-a", "candidate-b", 6]] },
                { tag: "source without candidates", kind: "source-adapter-prerequisite-v1", payload: { adapterKind: "operator_csv" }, chip: "adapterChip", heading: "I need a source to feed this",
                  gaps: [["adapterChip", "connectButton", 16], ["connectButton", "Approve saves this plan…", 8]] }
            ]
        }
        function test_prerequisiteSpacing(data) {
            AppTheme.setModeOverride("dark")
            const card = createTemporaryObject(typedCard, root, { message: root.interrupt(data.kind, data.payload) })
            waitForRendering(card)
            const byText = (item, text) => {
                if (!item || item.visible === false)
                    return null
                const prefix = text.endsWith("…") ? text.slice(0, -1) : null
                if (typeof item.text === "string" && item.hasOwnProperty("elide") && (prefix !== null ? item.text.startsWith(prefix) : item.text.trim() === text))
                    return item
                const kids = item.children || []
                for (let i = 0; i < kids.length; ++i) {
                    const hit = byText(kids[i], text)
                    if (hit)
                        return hit
                }
                return item.contentItem ? byText(item.contentItem, text) : null
            }
            const part = (name) => {
                const named = Tree.findAnyNamed(card, name)
                const hit = named && shown(named) ? named : byText(card, name)
                verify(hit !== null, "the card shows " + name)
                return hit
            }
            // Where a part's drawing starts and ends, in the card's coordinates: a text's own
            // padding is space around it, not part of it (a button's padding is inside its box).
            const isText = (item) => item.hasOwnProperty("elide")
            const top = (item) => item.mapToItem(card, 0, 0).y + (isText(item) ? item.topPadding : 0)
            const bottom = (item) => item.mapToItem(card, 0, 0).y + item.height - (isText(item) ? item.bottomPadding : 0)
            // The chip stands for its header line, which the sentence beside it may make taller.
            const from = (name) => name === data.chip ? part(name).parent : part(name)
            for (const g of data.gaps)
                fuzzyCompare(top(part(g[1])) - bottom(from(g[0])), g[2], 0.5, g[0] + " to " + g[1])
            // The header is one line: the chip, then the sentence beside it.
            const chip = part(data.chip)
            const heading = part(data.heading)
            verify(heading.mapToItem(card, 0, 0).x >= chip.mapToItem(card, chip.width, 0).x, "the sentence follows the chip")
            fuzzyCompare(heading.mapToItem(card, 0, heading.height / 2).y, chip.mapToItem(card, 0, chip.height / 2).y, 4)
            compare(heading.color, AppTheme.txtSecondary)
            compare(qmlWarnings.take(), [])
        }

        // Which source candidate rows show as chosen, and what Approve sends, as the operator taps:
        // a row is [the taps (candidate labels), the labels then drawn as chosen, the id sent or ""].
        function test_sourceCandidateChoice_data() {
            const candidates = [{ label: "Unlisted feed", confidence: 0.9 }, { id: "a", label: "City Gazette", confidence: 0.5 }, { label: "Another unlisted" }]
            return [
                { tag: "most confident has no id", taps: [], chosen: [], sent: "" },
                { tag: "a row without an id tapped", taps: ["Unlisted feed"], chosen: ["Unlisted feed", "Another unlisted"], sent: "" },
                { tag: "then a row with an id", taps: ["Another unlisted", "City Gazette"], chosen: ["City Gazette"], sent: "a" }
            ].map(r => Object.assign(r, { payload: { adapterKind: "rss", candidates: candidates } }))
        }
        function test_sourceCandidateChoice(data) {
            AppTheme.setModeOverride("light")
            const card = createTemporaryObject(typedCard, root, { message: root.interrupt("source-adapter-prerequisite-v1", data.payload) })
            waitForRendering(card)
            const rows = () => {
                const out = []
                const walk = (item) => {
                    if (!item)
                        return
                    if (item.objectName.startsWith("candidate-") && item.modelData !== undefined)
                        out.push(item)
                    const kids = item.children || []
                    for (let i = 0; i < kids.length; ++i)
                        walk(kids[i])
                }
                walk(card)
                return out
            }
            compare(rows().map(r => r.modelData.label), ["Unlisted feed", "City Gazette", "Another unlisted"])
            for (const t of data.taps)
                mouseClick(reached(() => rows().find(r => r.modelData.label === t)))
            compare(rows().filter(r => r.selected).map(r => r.modelData.label), data.chosen)
            spy.clear(); spy.signalName = ""; spy.target = card.model; spy.signalName = "responded"
            mouseClick(reached(() => Tree.findAnyNamed(card, "approveButton")))
            compare(spy.count, 1)
            const sent = spy.signalArguments[0][1].editedPayload
            compare(sent.selectedCandidateId === undefined ? "" : sent.selectedCandidateId, data.sent)
            compare(qmlWarnings.take(), [])
        }

        // Where a connect row leads, by mouse or by Return: an in-app path of one slash opens that
        // route, anything that is not a web address opens the accounts page, and the source
        // card's row always does. (Web addresses go to the browser, checked where the target is
        // worked out.)
        function test_connectRowTargets_data() {
            return [
                { tag: "in-app path", kind: "connection-prerequisite-v1", payload: { provider: "email", oauthInitiateUrl: " /settings/connect/email " }, key: false, route: "/settings/connect/email" },
                { tag: "in-app path by Return", kind: "connection-prerequisite-v1", payload: { provider: "email", oauthInitiateUrl: "/settings/connect/email" }, key: true, route: "/settings/connect/email" },
                { tag: "two slashes", kind: "connection-prerequisite-v1", payload: { provider: "email", oauthInitiateUrl: "//elsewhere.example/x" }, key: false, route: "/settings/accounts" },
                { tag: "custom scheme", kind: "connection-prerequisite-v1", payload: { provider: "acme_crm", oauthInitiateUrl: "acme-crm://connect" }, key: true, route: "/settings/accounts" },
                { tag: "blank", kind: "connection-prerequisite-v1", payload: { provider: "email", oauthInitiateUrl: "   " }, key: false, route: "/settings/accounts" },
                { tag: "source without candidates", kind: "source-adapter-prerequisite-v1", payload: { adapterKind: "operator_csv" }, key: true, route: "/settings/accounts" }
            ]
        }
        function test_connectRowTargets(data) {
            AppTheme.setModeOverride("dark")
            const card = createTemporaryObject(typedCard, root, { message: root.interrupt(data.kind, data.payload) })
            waitForRendering(card)
            const connect = Tree.findAnyNamed(card, "connectButton")
            verify(connect !== null && shown(connect))
            let body = connect
            while (body && typeof body.navigateRequested !== "function")
                body = body.parent
            verify(body !== null, "the card that routes")
            spy.clear(); spy.signalName = ""; spy.target = body; spy.signalName = "navigateRequested"
            if (data.key) {
                connect.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(reached(connect))
            }
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], data.route)
            compare(qmlWarnings.take(), [])
        }

        // A contradicting playbook rule offers its ways out as radio rows, in both modes: keep new
        // at start; a tap or Return on a row picks it, and Approve sends the pick. A row: the
        // mode, the steps ([how, value]), the row then shown as picked and the resolution sent.
        function test_playbookConflictChoice_data() {
            return [
                { tag: "untouched", edit: false, steps: [], picked: "keep-new" },
                { tag: "tap while viewing", edit: false, steps: [["tap", "keep-old"]], picked: "keep-old" },
                { tag: "Return while editing", edit: true, steps: [["key", "keep-both"]], picked: "keep-both" },
                { tag: "changed mind", edit: false, steps: [["tap", "keep-both"], ["tap", "keep-new"]], picked: "keep-new" }
            ]
        }
        function test_playbookConflictChoice(data) {
            AppTheme.setModeOverride("light")
            const card = createTemporaryObject(typedCard, root, { message: root.interrupt("playbook-proposal-v1", root.typedCases[3].payload) })
            waitForRendering(card)
            if (data.edit)
                mouseClick(reached(() => Tree.findAnyNamed(card, "editToggle")))
            const values = ["keep-new", "keep-old", "keep-both"]
            for (const v of values)
                verify(Tree.findAnyNamed(card, "resolution-" + v) !== null && shown(Tree.findAnyNamed(card, "resolution-" + v)), "a radio row for " + v)
            for (const step of data.steps) {
                const row = Tree.findAnyNamed(card, "resolution-" + step[1])
                if (step[0] === "tap") {
                    mouseClick(reached(row))
                } else {
                    row.forceActiveFocus(Qt.TabFocusReason)
                    keyClick(Qt.Key_Return)
                }
            }
            compare(values.filter(v => Tree.findAnyNamed(card, "resolution-" + v).selected), [data.picked])
            const mark = Tree.findAnyNamed(Tree.findAnyNamed(card, "resolution-" + data.picked), "radioMark")
            compare(mark.border.color, AppTheme.toneColor("info"))
            spy.clear(); spy.signalName = ""; spy.target = card.model; spy.signalName = "responded"
            mouseClick(reached(() => Tree.findAnyNamed(card, "approveButton")))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][1].editedPayload[0].conflictResolution, data.picked)
            compare(qmlWarnings.take(), [])
        }

        // The pickers while editing: one tone chip per value in order, only the current value's
        // filled; a tap (or Return) fills the picked one instead, and view mode then shows it as
        // its single chip. A row: the card, the picker's field, the chip labels, the one filled
        // at start, the label picked and how.
        function test_pickerChips_data() {
            return [
                { tag: "rule priority", kind: "mandate-proposal-v1", payload: root.typedCases[2].payload, field: "priority", labels: ["low", "medium", "high", "urgent"], start: "high", pick: "urgent", key: false, viewText: "urgent" },
                { tag: "rule action by Return", kind: "mandate-proposal-v1", payload: root.typedCases[2].payload, field: "actionType", labels: ["Observe only", "Notify me", "Alert me", "Draft a reply", "Take action", "Escalate to a human"], start: "Alert me", pick: "Take action", key: true, viewText: "Take action" },
                { tag: "widget size", kind: "widget-proposal-v1", payload: root.typedCases[8].payload, field: "size", labels: ["small", "medium", "large"], start: "large", pick: "small", key: false, viewText: "small" },
                { tag: "subject kind", kind: "subject-proposal-v1", payload: root.typedCases[7].payload, field: "category", labels: ["Person", "Organisation", "Ongoing situation", "Event", "Place / region", "Topic", "Publication", "You / your org", "Workflow", "Cohort", "Other"], start: "Person", pick: "Topic", key: true, viewText: "Topic" }
            ]
        }
        function test_pickerChips(data) {
            AppTheme.setModeOverride("dark")
            const card = createTemporaryObject(typedCard, root, { message: root.interrupt(data.kind, data.payload) })
            waitForRendering(card)
            mouseClick(reached(() => Tree.findAnyNamed(card, "editToggle")))
            waitForRendering(card)
            const chips = () => {
                const out = []
                const walk = (item) => {
                    if (!item)
                        return
                    if (item.objectName.startsWith("choice-" + data.field + "-"))
                        out.push(item)
                    const kids = item.children || []
                    for (let i = 0; i < kids.length; ++i)
                        walk(kids[i])
                }
                walk(card)
                return out
            }
            compare(chips().map(c => c.modelData.label), data.labels)
            compare(chips().filter(c => c.contentItem.filled).map(c => c.modelData.label), [data.start])
            const picked = chips().find(c => c.modelData.label === data.pick)
            if (data.key) {
                picked.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(reached(picked))
            }
            compare(chips().filter(c => c.contentItem.filled).map(c => c.modelData.label), [data.pick])
            mouseClick(reached(() => Tree.findAnyNamed(card, "editToggle")))
            waitForRendering(card)
            const chosen = Tree.findAnyNamed(card, "chosen-" + data.field)
            verify(chosen !== null && shown(chosen), "one chip in view mode")
            compare(chosen.label, data.viewText)
            compare(qmlWarnings.take(), [])
        }

        // The prerequisite cards in a phone-wide and a desktop-wide transcript, both themes: no
        // text runs past the card's edge, and the open kind list stays inside the window. Renders
        // each (the subject-create one also with its list open) under APP_RENDER_DIR.
        function test_prerequisiteWidths_data() {
            const cards = [
                { name: "SubjectCreatePrerequisiteCard", kind: "subject-create-prerequisite-v1", payload: { proposedName: "Harbour Coffee Roasters and Bakery", category: "media_outlet", reason: "Your plan for the harbour district keeps coming back to them, so I want to watch what they do.", hintFields: { website: "https://harbourcoffee.example.com/about-us/our-story", city: "Porto", staff: 12, owner: null, tags: ["coffee", "bakery"] } } },
                { name: "ConnectionPrerequisiteCard", kind: "connection-prerequisite-v1", payload: { provider: "webhook_generic", oauthInitiateUrl: "https://auth.example.com/start", reason: "To receive the shop's order events as they happen." } },
                { name: "SourceAdapterPrerequisiteCard", kind: "source-adapter-prerequisite-v1", payload: { adapterKind: "regional_press_archive", sourceIntent: "Daily coverage of the harbour district in the regional papers", candidates: [{ id: "a", label: "City Gazette archive of every edition since the first one", confidence: 0.4 }, { id: "b", label: "Regional Times", confidence: 0.875 }, { label: "Harbour Weekly (no id)" }] } },
                { name: "SourceAdapterPrerequisiteCard-connect", kind: "source-adapter-prerequisite-v1", payload: { adapterKind: "operator_csv", sourceIntent: "Weekly sales" } }
            ]
            const rows = []
            for (const c of cards)
                for (const w of [{ tag: "narrow", window: 390, card: 362 }, { tag: "wide", window: 1100, card: 700 }])
                    for (const th of themes())
                        rows.push({ tag: c.name + "-" + w.tag + "-" + th.tag, name: c.name + "-" + w.tag + "-" + th.tag, kind: c.kind, payload: c.payload, windowWidth: w.window, cardWidth: w.card, mode: th.mode })
            return rows
        }
        function test_prerequisiteWidths(data) {
            AppTheme.setModeOverride(data.mode)
            const window = root.Window.window
            const saved = [root.width, window.width]
            root.width = data.windowWidth
            window.width = data.windowWidth
            const card = createTemporaryObject(typedCard, root, { message: root.interrupt(data.kind, data.payload), width: data.cardWidth })
            waitForRendering(card)
            const overflow = []
            const walk = (item) => {
                if (!item || item.visible === false)
                    return
                if (typeof item.text === "string" && item.hasOwnProperty("elide") && item.text.length > 0) {
                    const right = item.mapToItem(card, item.contentWidth + item.leftPadding, 0).x
                    if (right > card.width + 0.5)
                        overflow.push(item.text + " ends at " + Math.round(right))
                }
                const kids = item.children || []
                for (let i = 0; i < kids.length; ++i)
                    walk(kids[i])
                if (item.contentItem && item.contentItem.parent !== item)
                    walk(item.contentItem)
            }
            walk(card)
            compare(overflow, [], "texts inside the card")
            render(card, data.name)
            const menu = Tree.findAnyNamed(card, "kindMenu")
            if (menu) {
                mouseClick(reached(() => Tree.findAnyNamed(card, "kindPicker")))
                verify(menu.shown)
                const last = Tree.findAnyNamed(window.contentItem, "popupRow" + (menu.items.length - 1))
                verify(last !== null)
                waitForRendering(card)
                const r = last.mapToItem(window.contentItem, 0, 0, last.width, last.height)
                verify(r.x >= 0 && r.x + r.width <= window.width && r.y >= 0 && r.y + r.height <= window.height, "the list inside the window")
                if (appRenderDir.length > 0) {
                    wait(200)  // the list fades in
                    grabImage(window.contentItem).save(appRenderDir + "/" + data.name.replace("SubjectCreatePrerequisiteCard", "SubjectCreatePrerequisiteCard-open") + ".png")
                }
                menu.dismiss()
            }
            root.width = saved[0]
            window.width = saved[1]
            compare(qmlWarnings.take(), [])
        }
    }
}
