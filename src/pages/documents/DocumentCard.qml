import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One document of the library: its name, the panel mark when the panel can open it, its status;
// its description or summary; its first tags, size and age; and, when it failed, why.
Item {
    id: card
    property var document: ({})
    signal tapped()
    objectName: "documentCard_" + (document.id || "")
    implicitHeight: box.implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: document.fileName || ""
    Keys.onReturnPressed: card.tapped()
    Keys.onEnterPressed: card.tapped()
    Keys.onSpacePressed: card.tapped()
    FocusRing { control: card }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: card.tapped() }

    CleanContainer {
    id: box
    width: parent.width
    padding: 16
    Column {
        width: parent.width
        spacing: 8
        Row {
            width: parent.width
            spacing: 8
            AppText {
                objectName: "documentName"
                width: parent.width - badge.width - (panelMark.visible ? panelMark.width + 8 : 0) - 8
                anchors.verticalCenter: parent.verticalCenter
                text: card.document.fileName || ""
                weight: 600
                maximumLineCount: 1
                elide: Text.ElideRight
                color: AppTheme.txtPrimary
            }
            SvgIcon {
                id: panelMark
                objectName: "openInPanel"
                visible: !!card.document.panelSupported
                anchors.verticalCenter: parent.verticalCenter
                width: 16; height: 16
                source: "assets/icons/documents.svg"
                color: AppTheme.txtSecondary
                HoverHandler { id: markHover }
                AppToolTip { text: "Open in panel"; delay: 400; visible: markHover.hovered }
            }
            DocumentStatusBadge { id: badge; anchors.verticalCenter: parent.verticalCenter; status: card.document.status || "QUEUED" }
        }
        AppText {
            objectName: "documentPreview"
            visible: (card.document.preview || "").length > 0
            width: parent.width
            text: card.document.preview || ""
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: AppTheme.txtSecondary
        }
        Item {
            width: parent.width
            height: Math.max(tagRow.height, facts.height)
            Row {
                id: tagRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Repeater {
                    model: card.document.tags || []
                    Rectangle {
                        required property string modelData
                        height: 20
                        width: tagText.implicitWidth + 12
                        radius: 10
                        color: AppTheme.withAlpha(AppTheme.accent, 0.1)
                        AppText { id: tagText; anchors.centerIn: parent; text: parent.modelData; size: 11; color: AppTheme.txtSecondary }
                    }
                }
            }
            Column {
                id: facts
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                AppText { objectName: "documentSize"; anchors.right: parent.right; visible: (card.document.size || "").length > 0; text: card.document.size || ""; size: 12; color: AppTheme.txtSecondary }
                AppText { objectName: "documentAge"; anchors.right: parent.right; text: card.document.age || ""; size: 12; color: AppTheme.txtSecondary }
            }
        }
        Rectangle {
            objectName: "documentError"
            visible: card.document.status === "FAILED" && (card.document.error || "").length > 0
            width: parent.width
            height: errorRow.implicitHeight + 16
            radius: 6
            color: AppTheme.errorBg
            border.width: 1
            border.color: AppTheme.withAlpha("#E53E3E", 0.3)
            Row {
                id: errorRow
                x: 8; y: 8
                width: parent.width - 16
                spacing: 6
                SvgIcon { width: 14; height: 14; source: "assets/icons/ui_alert.svg"; color: "#E53E3E" }
                AppText { objectName: "documentErrorText"; width: parent.width - 20; text: card.document.error || ""; size: 12; color: AppTheme.markedErrorText; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight }
            }
        }
    }
}
}
