import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One reply draft inside a messaging thread's transcript. While pending: "Proposed reply", the
// recipient and channel, the draft and its two answers (only for a member who may decide it).
// While an answer waits for the service the answers rest and "Sending…" shows; once decided the
// card folds into a one-line status that opens onto the text that was proposed. The card keeps no
// state: everything comes from `snapshot` (the facts the transcript source makes of the draft).
FocusScope {
    id: card
    property var snapshot: ({})
    property bool dimmed: false
    property bool mayDecide: true
    signal approveTapped()
    signal declineTapped()

    readonly property color accent: "#D97548"
    readonly property string form: snapshot && snapshot.form ? snapshot.form : "resolved"
    readonly property string draftText: snapshot && snapshot.draftText ? snapshot.draftText : ""

    implicitWidth: 480
    implicitHeight: loader.implicitHeight

    Loader {
        id: loader
        width: card.width
        focus: true
        sourceComponent: card.form === "resolved" ? resolvedBubble : pendingBubble
    }

    // A text with a thin bar at its left; with `lines` set, cut with an ellipsis after them.
    component QuoteBlock: Item {
        id: quote
        property string text
        property color barColor
        property color textColor: AppTheme.txtPrimary
        property int lines: 0
        implicitHeight: quoteText.implicitHeight
        Rectangle { width: 3; height: parent.height; radius: 1.5; color: quote.barColor }
        AppText {
            id: quoteText
            objectName: "dmQuoteText"
            x: 12
            width: quote.width - 12
            text: quote.text
            wrapMode: Text.Wrap
            maximumLineCount: quote.lines > 0 ? quote.lines : 100000
            elide: quote.lines > 0 ? Text.ElideRight : Text.ElideNone
            textStyle: "bodyMedium"
            size: 15
            color: quote.textColor
        }
    }

    component ActionPill: AbstractButton {
        id: pill
        property bool filled: true
        property bool resting: false
        implicitHeight: 40
        enabled: !resting
        hoverEnabled: true
        activeFocusOnTab: true
        focusPolicy: Qt.TabFocus
        // A press takes the keys from another button, never from a text field.
        PressTakesKeys { button: pill }
        Accessible.role: Accessible.Button
        Accessible.name: text
        Keys.onReturnPressed: if (enabled) clicked()
        Keys.onEnterPressed: if (enabled) clicked()
        Keys.onSpacePressed: if (enabled) clicked()
        opacity: resting && filled ? 0.45 : 1
        contentItem: AppText {
            horizontalAlignment: Text.AlignHCenter
            text: pill.text
            textStyle: "labelLarge"
            weight: 600
            color: pill.filled ? "white" : AppTheme.hitlHeaderColor
            opacity: pill.resting && !pill.filled ? 0.55 : 1
        }
        background: Rectangle {
            radius: height / 2
            color: pill.filled ? card.accent : "transparent"
            border.width: pill.filled ? 0 : 1
            border.color: AppTheme.hitlBorderColor
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: pill.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.10) : pill.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"
            }
            FocusRing { control: pill; ringRadius: height / 2 }
        }
        HoverHandler { cursorShape: pill.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
    }

    Component {
        id: pendingBubble
        ElegantCard {
            objectName: "dmPendingBubble"
            width: card.width
            accentColor: card.accent
            elevation: "standard"
            spacing: 12
            opacity: card.dimmed ? 0.55 : 1

            Item {
                objectName: "dmHeaderRow"
                width: parent.width
                height: Math.max(headerLabel.implicitHeight, chip.implicitHeight)
                ElegantSectionLabel {
                    id: headerLabel
                    objectName: "dmHeaderLabel"
                    width: parent.width - chip.width - 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Proposed reply"
                }
                ElegantToneChip {
                    id: chip
                    objectName: "dmChip"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width * 0.6)
                    tone: "neutral"
                    label: card.snapshot.chip || ""
                }
            }
            QuoteBlock {
                objectName: "dmDraftBlock"
                visible: card.draftText.length > 0
                width: parent.width
                text: card.draftText
                barColor: AppTheme.withAlpha(card.accent, 0.35)
                textColor: AppTheme.txtPrimary
            }
            Row {
                objectName: "dmActions"
                visible: card.mayDecide
                width: parent.width
                spacing: 12
                ActionPill {
                    objectName: "dmApprove"
                    width: (parent.width - parent.spacing) / 2
                    text: "Approve"
                    filled: true
                    resting: card.form !== "pending"
                    focus: true
                    onClicked: card.approveTapped()
                }
                ActionPill {
                    objectName: "dmDecline"
                    width: (parent.width - parent.spacing) / 2
                    text: "Decline"
                    filled: false
                    resting: card.form !== "pending"
                    onClicked: card.declineTapped()
                }
            }
            Row {
                objectName: "dmSendingFooter"
                visible: card.form === "sending"
                spacing: 8
                SpinnerIndicator { width: 14; height: 14; color: card.accent; anchors.verticalCenter: parent.verticalCenter }
                AppText { text: "Sending…"; textStyle: "bodySmall"; color: AppTheme.txtSecondary; anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }

    Component {
        id: resolvedBubble
        Column {
            id: resolved
            objectName: "dmResolvedBubble"
            property bool open: false
            width: card.width
            spacing: 6
            AbstractButton {
                id: row
                objectName: "dmResolvedRow"
                width: parent.width
                height: Math.max(title.implicitHeight, 20) + 12
                focus: true
                activeFocusOnTab: true
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: title.text
                onClicked: resolved.open = !resolved.open
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                Keys.onSpacePressed: clicked()
                background: Rectangle {
                    radius: 6
                    color: row.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : row.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.03) : "transparent"
                    FocusRing { control: row; ringRadius: 6 }
                }
                contentItem: Item {
                    AppText {
                        id: glyph
                        objectName: "dmResolvedGlyph"
                        x: 4
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.snapshot.glyph || ""
                        size: 14
                    }
                    AppText {
                        id: title
                        objectName: "dmResolvedTitle"
                        x: glyph.x + glyph.width + 8
                        width: chevron.x - 8 - x
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.snapshot.title || ""
                        textStyle: "bodyMedium"
                        size: 14
                        weight: 500
                        color: AppTheme.txtPrimary
                    }
                    SvgIcon {
                        id: chevron
                        x: parent.width - width - 4
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16; height: 16
                        source: "assets/icons/ui_chevron_down.svg"
                        color: AppTheme.txtTertiary
                        rotation: resolved.open ? 180 : 0
                    }
                }
            }
            QuoteBlock {
                objectName: "dmResolvedText"
                visible: resolved.open && card.draftText.length > 0
                x: 4
                width: parent.width - 8
                text: card.draftText
                lines: 5
                barColor: AppTheme.withAlpha(AppTheme.txtTertiary, 0.4)
                textColor: AppTheme.txtTertiary
            }
        }
    }
}
