import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Chat

// A batch of proposed actions: each approved, declined or sent back for rework with feedback,
// then answered together with "Submit decisions", which stays disabled until every item has a
// decision. Decisions and feedback live with the conversation, so a rebuild keeps them.
HitlCardFrame {
    id: root
    property ChatService service
    property string messageId
    property var message: ({})
    property bool expandedLayout: UiLogic.isExpanded(width)
    readonly property alias model: cardModel
    signal openReviewRequested(string url)
    header: cardModel.caption
    showActions: false

    MultiItemHitlCardModel {
        id: cardModel
        service: root.service
        messageId: root.messageId
        message: root.message
        expandedLayout: root.expandedLayout
    }

    AppText {
        objectName: "ruleLine"
        visible: cardModel.ruleName.length > 0
        width: parent.width
        text: "From rule: " + cardModel.ruleName
        textStyle: "bodySmall"
        color: AppTheme.txtTertiary
    }
    MarkdownText {
        objectName: "batchHeader"
        visible: cardModel.header.trim().length > 0
        width: parent.width
        text: cardModel.header.trim()
        artifactUrls: []
    }
    Row {
        visible: cardModel.showBlanket && cardModel.actionable
        spacing: 8
        DecisionPill { objectName: "approveAll"; text: "Approve all"; tone: "outline"; onClicked: cardModel.setBlanket("approve") }
        DecisionPill { objectName: "declineAll"; text: "Decline all"; tone: "muted"; onClicked: cardModel.setBlanket("reject") }
    }
    Row {
        objectName: "reviewBanner"
        visible: cardModel.showBanner
        spacing: 6
        AppText { anchors.verticalCenter: parent.verticalCenter; text: cardModel.totalActions + " posts ready for your review"; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
        TextActionButton {
            objectName: "reviewLink"
            text: "Review all " + cardModel.totalActions + " posts"
            textColor: AppTheme.accent
            onClicked: {
                cardModel.openReview(null)
                root.openReviewRequested(cardModel.csvUrl)
            }
        }
    }
    Rectangle { width: parent.width; height: 1; color: AppTheme.hitlSeparatorColor }
    Repeater {
        model: cardModel.items.length
        delegate: Column {
            id: itemCard
            required property int index
            readonly property var item: cardModel.items[index] || ({})
            width: root.width - 2 * root.padding
            spacing: 8
            Row {
                width: parent.width
                spacing: 8
                AppText { text: (itemCard.index + 1) + "."; textStyle: "bodyMedium"; weight: 600; color: AppTheme.txtSecondary }
                Column {
                    width: parent.width - 24
                    spacing: 2
                    AppText { width: parent.width; text: itemCard.item.summary || ""; textStyle: "bodyMedium"; weight: 600; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; elide: Text.ElideNone }
                    AppText { visible: (itemCard.item.metaLine || "").length > 0; width: parent.width; text: itemCard.item.metaLine || ""; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
                }
            }
            ElegantAccordion {
                objectName: "postsAccordion"
                visible: itemCard.item.hasPosts === true
                width: parent.width
                title: itemCard.item.postsTitle || ""
                controlled: true
                expanded: itemCard.item.expanded === true
                onExpansionChanged: (open) => { if (open !== (itemCard.item.expanded === true)) cardModel.toggleExpanded(itemCard.item.id) }
                Repeater {
                    id: postRows
                    model: itemCard.item.posts || []
                    delegate: Column {
                        required property var modelData
                        required property int index
                        width: itemCard.width - 32
                        spacing: 2
                        // Every row but the last of a list that ends without a remainder line
                        // is followed by a divider.
                        readonly property bool divided: index < postRows.count - 1
                                                        || (itemCard.item.remainderText || "").length > 0
                        bottomPadding: divided ? 8 : 0
                        AppText { visible: modelData.name.length > 0 || modelData.handle.length > 0; width: parent.width; text: modelData.name + (modelData.handle.length > 0 ? "  @" + modelData.handle : ""); textStyle: "labelMedium"; weight: 700; color: AppTheme.txtPrimary }
                        TextEdit { visible: modelData.text.length > 0; width: parent.width; text: modelData.text; readOnly: true; selectByMouse: true; wrapMode: Text.Wrap; textFormat: TextEdit.PlainText; color: AppTheme.txtSecondary; font.family: AppTheme.fontFamily; font.pixelSize: 13 }
                        Item { visible: parent.divided; width: parent.width; height: 5 }
                        Rectangle { objectName: "postDivider"; visible: parent.divided; width: parent.width; height: 1; color: AppTheme.hitlSeparatorColor }
                    }
                }
                AppText { visible: (itemCard.item.remainderText || "").length > 0; text: itemCard.item.remainderText || ""; textStyle: "bodySmall"; color: AppTheme.txtTertiary }
            }
            TextActionButton {
                objectName: "detailsLink"
                visible: itemCard.item.hasPayload === true && itemCard.item.hasPosts !== true
                text: itemCard.item.expanded ? "Hide details" : "Show details"
                onClicked: cardModel.toggleExpanded(itemCard.item.id)
            }
            Rectangle {
                visible: itemCard.item.hasPayload === true && itemCard.item.hasPosts !== true && itemCard.item.expanded === true
                width: parent.width
                height: details.implicitHeight + 16
                radius: 6
                color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04)
                AppText { id: details; x: 8; y: 8; width: parent.width - 16; text: itemCard.item.detailsText || ""; font.family: AppTheme.monoFontFamily || AppTheme.fontFamily; textStyle: "bodySmall"; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
            }
            Row {
                visible: cardModel.actionable
                spacing: 8
                DecisionPill { objectName: "approve-" + itemCard.index; text: "Approve"; tone: "primary"; selected: itemCard.item.decision === "approve"; onClicked: cardModel.setDecision(itemCard.item.id, "approve") }
                DecisionPill { objectName: "decline-" + itemCard.index; text: "Decline"; tone: "muted"; selected: itemCard.item.decision === "reject"; onClicked: cardModel.setDecision(itemCard.item.id, "reject") }
                DecisionPill { objectName: "rework-" + itemCard.index; text: "Rework"; tone: "outline"; selected: itemCard.item.decision === "rework"; onClicked: cardModel.setDecision(itemCard.item.id, "rework") }
            }
            ElegantTextField {
                objectName: "feedback-" + itemCard.index
                visible: itemCard.item.decision === "rework" && cardModel.actionable
                width: parent.width
                hint: "What should change about this action? (optional)"
                minLines: 2
                maxLines: 2
                maxLength: 500
                text: cardModel.feedback(itemCard.item.id)
                onEdited: (value) => cardModel.setFeedback(itemCard.item.id, value)
            }
        }
    }
    Rectangle { width: parent.width; height: 1; color: AppTheme.hitlSeparatorColor }
    Item {
        visible: cardModel.actionable
        width: parent.width
        height: submit.implicitHeight
        AbstractButton {
            id: submit
            objectName: "submitDecisions"
            anchors.right: parent.right
            enabled: cardModel.canSubmit
            text: "Submit decisions"
            implicitHeight: 36
            implicitWidth: submitLabel.implicitWidth + 32
            activeFocusOnTab: true
            Keys.onReturnPressed: if (enabled) clicked()
            Keys.onSpacePressed: if (enabled) clicked()
            contentItem: AppText { id: submitLabel; horizontalAlignment: Text.AlignHCenter; text: submit.text; textStyle: "labelLarge"; weight: 600; color: submit.enabled ? "white" : AppTheme.txtTertiary }
            background: Rectangle {
                radius: 8
                color: submit.enabled ? AppTheme.accent : AppTheme.withAlpha(AppTheme.txtTertiary, 0.20)
                FocusRing { control: submit; ringRadius: 8 }
            }
            onClicked: cardModel.submit()
        }
    }
}
