import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Messaging

// The inline reply-draft card of a messaging thread in the dark and in the light theme: pending
// with its chip, draft and answers; dimmed yet still answering; resting while an answer waits
// for the service; folded into its status once decided (opening onto at most five lines of the
// proposed text); and without answers for a member who may not decide. Each loads without a QML
// warning and is saved as a render under APP_RENDER_DIR.
Item {
    id: root
    width: 520
    height: 420

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: cardComponent; DmReplyHitlCard { x: 20; y: 20; width: 480 } }
    SignalSpy { id: approveSpy; signalName: "approveTapped" }
    SignalSpy { id: declineSpy; signalName: "declineTapped" }

    readonly property string longText: "Thanks for writing. The underpass is on the list for Monday. Highways will pump it out first thing. "
                                       + "Then they clear the drain by the bus stop. I will send you the job number. "
                                       + "If it floods again before then, reply here with a photo. We will chase them the same day. "
                                       + "The ward surgery on Thursday can take it up with the cabinet member too. Do come along."

    readonly property var cases: [
        { tag: "pending", record: { id: "pa-1", status: "PENDING", payload: { contactDisplay: "Priya Nair", channel: "whatsapp", draftText: "  Hello Priya, it is reported.  " } },
          form: "pending", chip: "Priya Nair · WhatsApp", draft: "Hello Priya, it is reported.", answers: true },
        { tag: "pending without draft", record: { id: "pa-2", status: "PENDING", payload: { draftText: "   ", channel: "sms" } },
          form: "pending", chip: "this contact · this channel", draft: "", answers: true },
        { tag: "dimmed", dimmed: true, record: { id: "pa-3", status: "PENDING", payload: { contactPhone: "+44 7700 900123", platform: "Instagram", draftText: "See you Thursday." } },
          form: "pending", chip: "+44 7700 900123 · Instagram DM", draft: "See you Thursday.", answers: true },
        { tag: "sending", optimistic: true, record: { id: "pa-4", status: "APPROVED", payload: { contactDisplay: "Maya Chen", channel: "instagram", draftText: "On its way." } },
          form: "sending", chip: "Maya Chen · Instagram DM", draft: "On its way.", answers: false },
        { tag: "approved", record: { id: "pa-5", status: "APPROVED", payload: { contactDisplay: "Maya Chen", channel: "instagram", draftText: root.longText } },
          form: "resolved", glyph: "✅", title: "Approved — sent to Maya Chen on Instagram DM", open: true },
        { tag: "declined", record: { id: "pa-6", status: "REJECTED", payload: { draftText: "No thanks." } },
          form: "resolved", glyph: "—", title: "Declined" },
        { tag: "unknown status", record: { id: "pa-7", status: "approved", payload: {} },
          form: "resolved", glyph: "ℹ️", title: "approved" },
        { tag: "no right", mayDecide: false, record: { id: "pa-8", status: "PENDING", payload: { contactDisplay: "Olu", channel: "messenger", draftText: "Hi Olu" } },
          form: "pending", chip: "Olu · Messenger", draft: "Hi Olu", hidden: true }
    ]

    UserTestCase {
        name: "DmReplyHitlCard"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function cleanupTestCase() { AppTheme.setModeOverride("") }

        function test_card_data() {
            const out = []
            for (const c of root.cases)
                for (const mode of ["dark", "light"])
                    out.push({ tag: c.tag + " " + mode, mode: mode, c: c })
            return out
        }
        function test_card(data) {
            AppTheme.setModeOverride(data.mode)
            qmlWarnings.take()
            const c = data.c
            const card = createTemporaryObject(cardComponent, root, {
                snapshot: DmReplyCards.facts(c.record, c.optimistic === true),
                dimmed: c.dimmed === true,
                mayDecide: c.mayDecide !== false
            })
            verify(card !== null)
            waitForRendering(card)
            compare(qmlWarnings.take(), [])
            compare(card.form, c.form)
            if (c.form === "resolved") {
                verify(Tree.findAnyNamed(card, "dmPendingBubble") === null)
                compare(Tree.findAnyNamed(card, "dmResolvedGlyph").text, c.glyph)
                compare(Tree.findAnyNamed(card, "dmResolvedTitle").text, c.title)
                const body = Tree.findAnyNamed(card, "dmResolvedText")
                verify(!body.visible, "closed at first")
                if (c.open) {
                    mouseClick(reached(() => Tree.findAnyNamed(card, "dmResolvedRow")))
                    waitForRendering(card)
                    verify(body.visible)
                    const text = Tree.findAnyNamed(body, "dmQuoteText")
                    compare(text.lineCount, 5)
                    verify(text.truncated, "cut after five lines")
                }
            } else {
                const bubble = Tree.findAnyNamed(card, "dmPendingBubble")
                compare(Tree.findAnyNamed(card, "dmHeaderLabel").text, "Proposed reply")
                compare(Tree.findAnyNamed(card, "dmChip").label, c.chip)
                compare(Tree.findAnyNamed(card, "dmDraftBlock").visible, c.draft.length > 0)
                if (c.draft.length > 0)
                    compare(Tree.findAnyNamed(Tree.findAnyNamed(card, "dmDraftBlock"), "dmQuoteText").text, c.draft)
                compare(bubble.opacity, c.dimmed ? 0.55 : 1)
                compare(Tree.findAnyNamed(card, "dmActions").visible, c.hidden !== true)
                compare(Tree.findAnyNamed(card, "dmSendingFooter").visible, c.form === "sending")
                const approve = Tree.findAnyNamed(card, "dmApprove")
                const decline = Tree.findAnyNamed(card, "dmDecline")
                if (c.hidden !== true) {
                    compare(approve.enabled, c.answers)
                    compare(decline.enabled, c.answers)
                }
                approveSpy.target = card
                declineSpy.target = card
                approveSpy.clear()
                declineSpy.clear()
                if (c.hidden !== true) {
                    mouseClick(reached(approve))
                    mouseClick(reached(decline))
                    compare(approveSpy.count, c.answers ? 1 : 0)
                    compare(declineSpy.count, c.answers ? 1 : 0)
                }
            }
            if (appRenderDir.length > 0)
                grabImage(root).save(appRenderDir + "/dm_reply_" + c.tag.replace(/ /g, "_") + "_" + data.mode + ".png")
        }
    }
}
