import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The documents bound to the conversation, at the top of the composer: up to four chips, then
// "+N more" that opens the sheet of all of them. A chip opens its document in the panel; its
// close mark detaches it (on this client only). Takes no space with nothing bound.
Item {
    id: strip
    property string conversationId: ""
    readonly property var panel: AppScope.artifactPanel
    // Read again on every change of the bound lists (the revision is only a dependency).
    readonly property var files: panel && conversationId.length > 0 ? boundFiles(panel.boundRevision) : []
    function boundFiles(revision) { return panel.boundList(conversationId) }
    readonly property int shown: Math.min(4, files.length)
    readonly property alias sheet: sheet
    objectName: "boundArtifactChipStrip"
    implicitHeight: files.length > 0 ? flow.implicitHeight : 0
    visible: files.length > 0

    // Wraps instead of scrolling: the more chip is never pushed out of sight by long names.
    Flow {
        id: flow
        width: strip.width
        spacing: 8
        Repeater {
            model: strip.shown
            delegate: BoundArtifactChip {
                required property int index
                artifact: strip.files[index]
                conversationId: strip.conversationId
            }
        }
        AbstractButton {
            id: moreChip
            objectName: "boundArtifactsMore"
            visible: strip.files.length > 4
            height: 34
            width: moreText.implicitWidth + 24
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            Accessible.name: moreText.text
            onClicked: sheet.open()
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            background: Rectangle {
                radius: 17
                color: AppTheme.withAlpha(AppTheme.txtSecondary, moreChip.hovered ? 0.14 : 0.08)
                FocusRing { control: moreChip; ringRadius: 17 }
            }
            contentItem: AppText {
                id: moreText
                horizontalAlignment: Text.AlignHCenter
                text: "+" + (strip.files.length - 4) + " more"
                size: 13
                weight: Font.Medium
                color: AppTheme.txtSecondary
            }
        }
    }

    BoundArtifactsSheet { id: sheet; conversationId: strip.conversationId }
}
