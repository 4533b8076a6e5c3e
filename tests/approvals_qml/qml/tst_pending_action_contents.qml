import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.PendingActions

// The contents of the pending-action detail page in both themes: each kind of action draws its
// blocks without a QML warning, with its header and answer buttons, and is saved as a render
// under APP_RENDER_DIR.
Item {
    id: root
    width: 560
    height: 1400

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    PendingActionDetailViewModel { id: detail }

    Flickable {
        id: sheet
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        Column {
            id: column
            x: 16; y: 16
            width: sheet.width - 32
            spacing: 12
            Repeater {
                model: detail.blocks
                delegate: PendingActionBlock { required property var modelData; width: column.width; block: modelData; vm: detail }
            }
        }
    }

    readonly property var recipients: (function() {
        const out = []
        for (let i = 0; i < 21; ++i)
            out.push({ subjectId: "s" + i, name: "Volunteer " + (i + 1), channel: ["WHATSAPP", "EMAIL", "SMS"][i % 3], message: "Could you help on the door one week?", approved: i < 2 })
        return out
    })()

    readonly property var cases: [
        { tag: "email", title: "Street lighting on Alder Road", button: "button_approveEmail", record: { actionType: "EMAIL_REPLY", status: "PENDING", payload: { subject: "Street lighting on Alder Road", senderDisplayName: "Ruth Adeyemi", senderOrganization: "Alder Road Residents", fromAddress: "ruth@alderroad.example", snippet: "Three of the lamps have been out for a fortnight.", threadContextCount: 2, classification: "needs_reply", classificationConfidence: 0.92, draftReplyText: "Dear Ruth,\n\nI have escalated the three lamps." } } },
        { tag: "review", title: "Reply to review", button: "button_approve", record: { actionType: "REVIEW_REPLY", status: "PENDING", payload: { provider: "google_business_profile", subjectName: "Lindqvist for Council", rating: 4, reviewAuthor: "Margaret Osei", surface: "IOS", territory: "gb", reviewBody: "Listened and followed up.", draftReplyText: "Thank you for coming along!" } } },
        { tag: "dm template", title: "Direct message reply", button: "button_approve", record: { actionType: "DM_REPLY", status: "PENDING", payload: { platform: "WhatsApp", threadId: "wa-1", messageMode: "template-required", draftText: "Hi" } } },
        { tag: "comment", title: "Comment reply", button: "button_approve", record: { actionType: "COMMENT_REPLY", status: "PENDING", payload: { platform: "facebook", commentAuthor: "Hannah Boyd", commentId: "c-1", draftText: "Thanks Hannah." } } },
        { tag: "generic", title: "Action", button: "button_approve", record: { actionType: "GENERIC", status: "PENDING", reason: "Renew the hall booking.", payload: { venue: "Library", cost: "£0" } } },
        { tag: "decision", title: "", button: "button_approveDecision", record: { actionType: "DECISION_DRAFT", status: "PENDING", payload: { draftBody: "Thanks for flagging the pothole on **Station Road**.", channel: "whatsapp", artifactKind: "reply", decisionId: "dec-potholes-2026-01", contributingDecisionIds: ["dec-tone-plain"], ambiguity: { question: "Which channel?", options: ["WhatsApp", "E-mail"] } } } },
        { tag: "budget shift", title: "Budget shift", button: "button_approve", record: { actionType: "BUDGET_SHIFT", status: "PENDING", payload: { kind: "within-campaign", platform: "meta", adAccountName: "Lindqvist for Council", reason: "Move budget to the ad sets that bring sign-ups.", mandateDescription: "Keep total daily spend flat; favour ad sets with sign-ups under two pounds for three days running, and never move more than a third.", withinCampaign: { shifts: [{ adSetName: "Awareness", currentDailyBudget: 60, proposedDailyBudget: 35 }, { adSetId: "238511220", currentDailyBudget: 40, proposedDailyBudget: 55 }, { adSetName: "Young renters", currentDailyBudget: 0, proposedDailyBudget: 10 }] } } } },
        { tag: "ad spend", title: "Ad spend change", button: "button_approve", record: { actionType: "AD_SPEND_CHANGE", status: "PENDING", payload: { platform: "META", adAccountName: "Lindqvist", adSetName: "Reminder", currency: "EUR", currentDailyBudget: 40, proposedDailyBudget: 55.5 } } },
        { tag: "calendar rsvp", title: "Respond to an invite", button: "", notice: "Draft sent to leader for approval", record: { actionType: "CALENDAR_RSVP", status: "PENDING", payload: { title: "Residents' AGM", organizer: "Ruth Adeyemi", proposedTime: "Thu 8 Jan, 19:00", suggestedAction: "accept", draftMessage: "I'll be there.", conflictsWith: [{ title: "Briefing" }, "School run"] } } },
        { tag: "calendar conflict", title: "Resolve a calendar conflict", button: "", notice: "Draft sent to leader for approval", record: { actionType: "CALENDAR_CONFLICT", status: "PENDING", payload: { title: "Friday evening", suggestedAction: "KEEP_EXISTING", newEvent: { title: "Rotary dinner", organizer: "Clive Banner", startTime: "Fri 19:00" }, existingEvent: { title: "Carol service", startTime: "Fri 18:30" }, reasoning: "Booked first." } } },
        { tag: "calendar delete", title: "I drafted a cancellation", button: "", notice: "Draft sent to leader for approval", record: { actionType: "CALENDAR_DELETE", status: "PENDING", payload: { eventData: { startTime: "Tue 6 Jan" } } } },
        { tag: "recipients", title: "Multi-recipient send", button: "button_approveAll", record: { actionType: "BROADCAST_POST", status: "PENDING", strategyId: "str-1", payload: { recipients: root.recipients } } },
        { tag: "post manual", title: "", button: "button_markPosted", record: { platform: "instagram", status: "PENDING", leaderName: "Jonah Whitcombe", campaignName: "Clean streets", action: "publish", expiresAt: "2026-12-18T18:00:00Z", platformConfig: { supportsApiPosting: "true", platformName: "Instagram" }, content: { caption: "Forty neighbours, sixty bags.", media: [{ type: "IMAGE", url: "" }, { type: "VIDEO", url: "x" }], documents: [{ filename: "rota.pdf" }, {}] } } },
        { tag: "post api", title: "", button: "button_postNow", record: { platform: "twitter", status: "PENDING", platformConfig: { supportsApiPosting: true, platformName: "X" }, content: "Surgeries move to Thursdays." } },
        { tag: "approved", title: "Comment reply", button: "", record: { actionType: "COMMENT_REPLY", status: "APPROVED", payload: { draftText: "Thanks." } } }
    ]

    UserTestCase {
        name: "PendingActionContents"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function cleanupTestCase() { AppTheme.setModeOverride("") }
        function find(item, objectName) {
            if (!item)
                return null
            if (item.objectName === objectName && item.visible !== false)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = find(kids[i], objectName)
                if (hit)
                    return hit
            }
            return item.contentItem ? find(item.contentItem, objectName) : null
        }

        function test_contents_data() {
            const out = []
            for (const c of root.cases)
                for (const mode of ["dark", "light"])
                    out.push({ tag: c.tag + " " + mode, mode: mode, c: c })
            return out
        }
        function test_contents(data) {
            AppTheme.setModeOverride(data.mode)
            qmlWarnings.take()
            detail.preview("pa-1", data.c.record)
            waitForRendering(column)
            compare(qmlWarnings.take(), [])
            verify(column.implicitHeight > 100)
            if (data.c.title !== "")
                compare(find(column, "headerTitle").text, data.c.title)
            if (data.c.button !== "")
                verify(find(column, data.c.button) !== null, data.c.button)
            else if (data.c.notice)
                compare(find(column, "noticeTitle").text, data.c.notice)  // calendar answers are the leader's
            else
                compare(find(column, "finalStatus").text, "This action has been approved")
            if (appRenderDir.length > 0) {
                sheet.height = Math.min(column.implicitHeight + 32, 2400)
                root.height = sheet.height
                waitForRendering(column)
                grabImage(root).save(appRenderDir + "/pending_" + data.c.tag.replace(/ /g, "_") + "_" + data.mode + ".png")
            }
        }
    }
}
