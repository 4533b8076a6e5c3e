import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One note of the list: title (with a lock when private), a two-line preview, up to three tags
// and how long ago it was written. Selected notes are outlined in the brand colour.
Item {
    id: card
    property var note: ({})
    property bool selectionMode: false
    property bool selected: false
    signal tapped()
    signal longPressed()
    height: box.height + 10
    // A Tab stop: Return, Enter and Space open the note, the menu key starts a selection as a
    // long press does.
    activeFocusOnTab: true
    Keys.onReturnPressed: tapped()
    Keys.onEnterPressed: tapped()
    Keys.onSpacePressed: tapped()
    Keys.onMenuPressed: longPressed()

    Rectangle {
        id: box
        objectName: "noteCard_" + card.note.id
        width: parent.width
        height: content.implicitHeight + 28
        radius: 8
        color: card.selected ? AppTheme.withAlpha(AppTheme.accent, 0.1) : AppTheme.bgCard
        border.width: card.selected ? 2 : 1
        border.color: card.selected ? AppTheme.accent : AppTheme.bdrLight
        Accessible.role: Accessible.Button
        Accessible.name: card.note.title || ""
        FocusRing { control: card; ringRadius: 8 }
        MouseArea {
            anchors.fill: parent
            pressAndHoldInterval: 500
            // The pressed note takes the keys (without a ring), so Escape after a long press ends
            // the selection it started, and Tab goes on from this note.
            onPressed: card.forceActiveFocus(Qt.MouseFocusReason)
            onClicked: card.tapped()
            onPressAndHold: card.longPressed()
        }
        Row {
            id: content
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 10
            Rectangle {
                objectName: "selectionMark"
                visible: card.selectionMode
                width: 18; height: 18; radius: 9
                anchors.verticalCenter: parent.verticalCenter
                color: card.selected ? AppTheme.accent : "transparent"
                border.width: 2
                border.color: card.selected ? AppTheme.accent : AppTheme.txtSecondary
            }
            Column {
                width: parent.width - (card.selectionMode ? 28 : 0)
                spacing: 6
                Row {
                    width: parent.width
                    spacing: 6
                    AppText { width: Math.min(implicitWidth, parent.width - 24); text: card.note.title || ""; weight: 600; elide: Text.ElideRight; maximumLineCount: 1; color: AppTheme.txtPrimary }
                    SvgIcon { visible: !!card.note.isPrivate; width: 12; height: 12; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/ui_lock.svg"; color: AppTheme.txtSecondary; Accessible.name: "Private" }
                }
                AppText { width: parent.width; text: card.note.preview || ""; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; color: AppTheme.txtSecondary }
                Item {
                    width: parent.width
                    height: Math.max(tags.height, age.height)
                    Flow {
                        id: tags
                        width: parent.width - age.width - 12
                        spacing: 6
                        Repeater {
                            model: card.note.tags || []
                            delegate: Rectangle {
                                required property string modelData
                                radius: 8; height: 20; width: tagText.implicitWidth + 14
                                color: AppTheme.withAlpha(AppTheme.accent, 0.08)
                                border.width: AppTheme.hairline
                                // A whole device pixel, softened to the weight of the half pixel it replaces.
                                border.color: AppTheme.withAlpha(AppTheme.accent, 0.6)
                                AppText { id: tagText; anchors.centerIn: parent; text: modelData; size: 11; color: AppTheme.accent }
                            }
                        }
                    }
                    AppText { id: age; anchors.right: parent.right; text: card.note.age || ""; size: 12; color: AppTheme.txtSecondary }
                }
            }
        }
    }
}
