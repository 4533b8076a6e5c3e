import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// What the assistant was told when the conversation started: the screen snapshot's modules (with
// up to three lines each and "Show N more"), or what a setup session sets up. Starts collapsed; the
// header toggles it.
Item {
    id: accordion
    property var card: ({})  // CardTools.snapshotCard or CardTools.setupCard
    property bool setup: false
    property bool expanded: false
    readonly property var modules: card.modules || []
    readonly property var rows: card.rows || []
    objectName: setup ? "setupSessionAccordion" : "snapshotAccordion"
    visible: (card.title || "").length > 0
    implicitHeight: visible ? frame.height + 16 : 0

    Rectangle {
        id: frame
        x: 16; y: 8
        width: accordion.width - 32
        height: column.implicitHeight
        radius: 10
        color: AppTheme.bgCard
        border.width: AppTheme.hairline
        border.color: AppTheme.bdrLight
        Column {
            id: column
            width: parent.width
            AbstractButton {
                id: header
                objectName: "accordionHeader"
                width: parent.width
                height: 44
                focusPolicy: Qt.StrongFocus
                Accessible.name: accordion.card.title || ""
                onClicked: accordion.expanded = !accordion.expanded
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                background: FocusRing { control: header; ringRadius: 10 }
                contentItem: Item {
                    SvgIcon {
                        id: lead
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16; height: 16
                        source: accordion.setup ? "assets/icons/setup.svg" : "assets/icons/ui_gallery.svg"
                        color: AppTheme.txtSecondary
                    }
                    AppText {
                        objectName: "accordionTitle"
                        anchors { left: lead.right; leftMargin: 10; right: chevron.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        text: accordion.card.title || ""
                        size: 13
                        weight: Font.Medium
                        color: AppTheme.txtPrimary
                    }
                    SvgIcon {
                        id: chevron
                        anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                        width: 16; height: 16
                        source: "assets/icons/ui_chevron_down.svg"
                        color: AppTheme.txtSecondary
                        rotation: accordion.expanded ? 180 : 0
                        Behavior on rotation { NumberAnimation { duration: 160 } }
                    }
                }
            }
            Rectangle { visible: accordion.expanded; width: parent.width; height: 0.5; color: AppTheme.bdrLight }
            Column {
                visible: accordion.expanded
                x: 14
                width: parent.width - 28
                topPadding: 10
                bottomPadding: 12
                spacing: 8
                AppText {
                    visible: !accordion.setup && accordion.modules.length === 0
                    width: parent.width
                    text: "No widgets were on screen when this conversation started."
                    size: 13
                    wrapMode: Text.Wrap
                    color: AppTheme.txtSecondary
                }
                Repeater {
                    model: accordion.expanded && !accordion.setup ? accordion.modules : []
                    delegate: SnapshotModuleSection { required property var modelData; width: parent.width; module: modelData }
                }
                Repeater {
                    model: accordion.expanded && accordion.setup ? accordion.rows : []
                    delegate: Row {
                        required property var modelData
                        width: parent.width
                        AppText { width: 130; text: modelData.key; size: 13; color: AppTheme.txtSecondary }
                        AppText { width: parent.width - 130; text: modelData.value; size: 13; wrapMode: Text.Wrap; color: AppTheme.txtPrimary }
                    }
                }
            }
        }
    }
}
