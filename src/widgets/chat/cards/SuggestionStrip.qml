import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// Follow-up prompts as a row of pills under the heading "What shall we do about this?". A tap hands
// the chip's prompt to `selected`; nothing is sent. Takes no space without chips.
Item {
    id: strip
    property var chips: []
    signal selected(string prompt)
    objectName: "suggestionStrip"
    visible: chips.length > 0
    implicitHeight: visible ? column.implicitHeight : 0

    Column {
        id: column
        width: strip.width
        spacing: 14
        Row {
            x: 20
            spacing: 10
            SvgIcon {
                objectName: "suggestionLabelMark"
                anchors.verticalCenter: parent.verticalCenter
                width: 24; height: 24
                source: ShellViewState.monogramAsset
                color: AppTheme.txtSecondary
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "What shall we do about this?"
                size: 14
                weight: Font.Medium
                color: AppTheme.txtSecondary
            }
        }
        ListView {
            width: strip.width
            height: 44
            orientation: ListView.Horizontal
            spacing: 8
            leftMargin: 20
            rightMargin: 20
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: strip.chips
            delegate: AbstractButton {
                id: pill
                required property var modelData
                objectName: "suggestionChip"
                y: 2
                height: 40
                width: label.implicitWidth + 32
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.name: modelData.label
                onClicked: strip.selected(modelData.prompt)
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                background: Rectangle {
                    radius: 22
                    color: pill.hovered ? Qt.darker(AppTheme.warmSurfaceClr, 1.04) : AppTheme.warmSurfaceClr
                    border.width: AppTheme.hairline
                    border.color: AppTheme.bdrLight
                    FocusRing { control: pill; ringRadius: 20 }
                }
                contentItem: AppText {
                    id: label
                    horizontalAlignment: Text.AlignHCenter
                    text: pill.modelData.label
                    size: 14
                    weight: Font.Medium
                    color: AppTheme.txtPrimary
                }
            }
        }
    }
}
