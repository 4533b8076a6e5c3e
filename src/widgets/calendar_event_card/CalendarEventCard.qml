import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import App.Core
import App.Theme

// One tracked event: its type's gradient tile and icon, title, description, the type chip and
// the time chip; below, "Generate" with four actions, each opening the voice conversation.
// `event` is a card map of CalendarPageViewModel.dayEvents.
Rectangle {
    id: card
    property var event: ({})
    signal generate(string action)

    objectName: "eventCard_" + (event.id || "")
    implicitHeight: column.implicitHeight
    radius: 12
    color: AppTheme.bgCard
    border.width: AppTheme.hairline
    border.color: AppTheme.bdrLight
    clip: true

    Column {
        id: column
        width: parent.width
        Item {
            width: parent.width
            height: Math.max(48, textColumn.implicitHeight) + 32
            Shape {
                id: tile
                objectName: "typeTile"
                x: 16; y: 16
                width: 48; height: 48
                ShapePath {
                    strokeWidth: -1
                    fillGradient: LinearGradient {
                        x1: 0; y1: 0; x2: 48; y2: 48
                        GradientStop { position: 0; color: card.event.gradientStart || "#999999" }
                        GradientStop { position: 1; color: card.event.gradientEnd || "#BBBBBB" }
                    }
                    startX: 10; startY: 0
                    PathLine { x: 38; y: 0 }
                    PathArc { x: 48; y: 10; radiusX: 10; radiusY: 10 }
                    PathLine { x: 48; y: 38 }
                    PathArc { x: 38; y: 48; radiusX: 10; radiusY: 10 }
                    PathLine { x: 10; y: 48 }
                    PathArc { x: 0; y: 38; radiusX: 10; radiusY: 10 }
                    PathLine { x: 0; y: 10 }
                    PathArc { x: 10; y: 0; radiusX: 10; radiusY: 10 }
                }
                SvgIcon { anchors.centerIn: parent; width: 24; height: 24; source: card.event.icon || ""; color: "white" }
            }
            Column {
                id: textColumn
                x: tile.x + tile.width + 14
                y: 16
                width: parent.width - x - 16
                spacing: 6
                AppText {
                    objectName: "eventTitle"
                    width: parent.width
                    text: card.event.title || ""
                    textFormat: Text.PlainText
                    weight: 600
                    size: 15
                    color: AppTheme.txtPrimary
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "eventDescription"
                    visible: (card.event.description || "") !== ""
                    width: parent.width
                    text: card.event.description || ""
                    textFormat: Text.PlainText
                    size: 13
                    color: AppTheme.txtSecondary
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Row {
                    spacing: 8
                    Rectangle {
                        objectName: "typeChip"
                        height: 22
                        width: typeText.implicitWidth + 16
                        radius: 11
                        color: AppTheme.withAlpha(card.event.color || "#999999", 0.10)
                        border.width: 1
                        border.color: AppTheme.withAlpha(card.event.color || "#999999", 0.30)
                        AppText { id: typeText; anchors.centerIn: parent; text: card.event.typeLabel || ""; size: 11; weight: 600; color: card.event.color || AppTheme.txtSecondary }
                    }
                    Rectangle {
                        objectName: "timeChip"
                        height: 22
                        width: timeRow.implicitWidth + 16
                        radius: 11
                        color: AppTheme.bgSecondary
                        Row {
                            id: timeRow
                            anchors.centerIn: parent
                            spacing: 4
                            SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 12; height: 12; source: "assets/icons/ui_calendar.svg"; color: AppTheme.txtSecondary }
                            AppText { objectName: "timeText"; anchors.verticalCenter: parent.verticalCenter; text: card.event.timeText || ""; size: 11; weight: 500; color: AppTheme.txtSecondary }
                        }
                    }
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 52
            color: AppTheme.bgSecondary
            AppText {
                id: generateLabel
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: "Generate"
                size: 12
                weight: 600
                color: AppTheme.txtSecondary
            }
            Row {
                anchors.left: generateLabel.right
                anchors.leftMargin: 16
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                readonly property real gap: (width - 4 * 36) / 3
                spacing: gap
                Repeater {
                    model: [{ icon: "x", action: "Tweet" }, { icon: "facebook", action: "Facebook Post" },
                            { icon: "youtube", action: "Video" }, { icon: "content", action: "Poster" }]
                    delegate: AbstractButton {
                        id: actionButton
                        required property var modelData
                        objectName: "generate_" + modelData.action
                        width: 36; height: 36
                        hoverEnabled: true
                        activeFocusOnTab: true
                        Accessible.name: modelData.action
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: card.generate(modelData.action)
                        background: Rectangle {
                            radius: 8
                            color: actionButton.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : AppTheme.bgCard
                            border.width: AppTheme.hairline
                            border.color: AppTheme.bdrLight
                            FocusRing { control: actionButton; ringRadius: 8 }
                            AppToolTip { visible: actionButton.hovered; text: actionButton.modelData.action }
                        }
                        contentItem: Item {
                            SvgIcon { anchors.centerIn: parent; width: 18; height: 18; source: "assets/icons/" + actionButton.modelData.icon + ".svg"; color: AppTheme.txtPrimary }
                        }
                    }
                }
            }
        }
    }
}
