import QtQuick
import QtQuick.Controls.Basic
import App.Theme
import App.Views.Settings

// The strategist's multiple-choice question: one option chip per option (the recommended one
// marked), the reasoning behind "Why I'm asking", "Use default" and "Continue". The selection and
// the open reasoning belong to one question: a new question starts from its recommendation.
Rectangle {
    id: card
    objectName: "questionCardPrimitive"
    property var display: ({})
    signal continued(int index, string freeText)
    signal usedDefault(int index)
    readonly property color strategistAccent: "#D97548"
    readonly property color strategistDark: "#B85C2E"
    readonly property var options: display && display.options ? display.options : []
    readonly property int recommendedIndex: display && display.recommendedIndex !== undefined ? display.recommendedIndex : 0
    readonly property bool busy: !!(display && display.busy)
    property int selectedIndex: -1
    property bool reasoningOpen: false
    readonly property int currentIndex: selectedIndex >= 0 ? selectedIndex : recommendedIndex
    readonly property bool expanded: width >= 600
    // A new question (or a new position in a series) drops the earlier pick and closes the reasoning.
    readonly property string questionKey: (display ? display.question + "|" + display.progressLabel : "")
    onQuestionKeyChanged: { selectedIndex = -1; reasoningOpen = false }

    width: parent ? parent.width : 480
    height: column.implicitHeight + (expanded ? 80 : 40)
    radius: 20
    color: AppTheme.bgCard
    Column {
        id: column
        x: card.expanded ? 32 : 20
        y: card.expanded ? 40 : 20
        width: card.width - 2 * x
        spacing: 0
        Row {
            spacing: 12
            Rectangle {
                width: 32; height: 32; radius: 16
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: AppTheme.withAlpha(card.strategistAccent, 0.16) }
                    GradientStop { position: 1; color: AppTheme.withAlpha(card.strategistDark, 0.10) }
                }
                SvgIcon { anchors.centerIn: parent; color: card.strategistAccent; width: 16; height: 16; source: "assets/icons/ui_sparkles.svg" }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                AppText {
                    objectName: "questionProgressLabel"
                    visible: !!(card.display && card.display.progressLabel)
                    text: card.display && card.display.progressLabel ? card.display.progressLabel : ""
                    size: 11; weight: 700; letterSpacing: 0.8
                    color: card.strategistDark
                }
                AppText {
                    objectName: "questionSubtitle"
                    text: card.display && card.display.subtitle ? card.display.subtitle : ""
                    textFormat: Text.PlainText
                    size: 13; weight: 500
                    color: AppTheme.txtSecondary
                }
            }
        }
        Item { width: 1; height: 20 }
        AppText {
            objectName: "questionText"
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: card.display && card.display.question ? card.display.question : ""
            size: 22; weight: 700; letterSpacing: -0.3
            color: AppTheme.txtPrimary
        }
        Item { width: 1; height: 20 }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: card.options
                delegate: AbstractButton {
                    id: chip
                    required property string modelData
                    required property int index
                    objectName: "questionOption" + index
                    readonly property bool selected: index === card.currentIndex
                    readonly property bool recommended: index === card.recommendedIndex
                    width: Math.min(implicitWidth, parent.width)
                    implicitWidth: chipRow.implicitWidth + 32
                    implicitHeight: chipRow.implicitHeight + 24
                    activeFocusOnTab: true
                    Keys.onSpacePressed: clicked()
                    Accessible.name: modelData
                    onClicked: card.selectedIndex = index
                    background: Rectangle {
                        radius: 12
                        color: AppTheme.withAlpha(card.strategistAccent, chip.selected ? 0.14 : 0.04)
                        border.width: chip.selected ? 0.8 : 0.6
                        border.color: AppTheme.withAlpha(card.strategistAccent, chip.selected ? 0.5 : 0.16)
                        Behavior on color { ColorAnimation { duration: 180 } }
                        FocusRing { control: chip; ringRadius: 12 }
                    }
                    contentItem: Item {
                        implicitWidth: chipRow.implicitWidth
                        implicitHeight: chipRow.implicitHeight
                        Row {
                            id: chipRow
                            x: 16 - chip.leftPadding
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            SvgIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 14; height: 14
                                source: chip.selected ? "assets/icons/ui_radio_on.svg" : "assets/icons/ui_radio_off.svg"
                                color: chip.selected ? card.strategistDark : AppTheme.txtTertiary
                            }
                            AppText {
                                text: chip.modelData
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                width: Math.min(implicitWidth, column.width - 120)
                                size: 13; weight: chip.selected ? 600 : 500
                                color: chip.selected ? card.strategistDark : AppTheme.txtPrimary
                            }
                            Rectangle {
                                visible: chip.recommended
                                radius: 6
                                width: badgeText.implicitWidth + 10; height: badgeText.implicitHeight + 4
                                color: AppTheme.withAlpha(card.strategistAccent, 0.10)
                                AppText { id: badgeText; anchors.centerIn: parent; text: "recommended"; size: 9; weight: 700; color: card.strategistDark }
                            }
                        }
                    }
                }
            }
        }
        Item { width: 1; height: 20 }
        AbstractButton {
            id: reasoningHeader
            objectName: "whyImAsking"
            activeFocusOnTab: true
            implicitWidth: whyRow.implicitWidth
            implicitHeight: whyRow.implicitHeight + 4
            onClicked: card.reasoningOpen = !card.reasoningOpen
            background: FocusRing { control: reasoningHeader; ringRadius: 4 }
            contentItem: Row {
                id: whyRow
                spacing: 6
                AppText { text: "\u203A"; rotation: card.reasoningOpen ? 90 : 0; color: AppTheme.txtTertiary
                    Behavior on rotation { NumberAnimation { duration: 180 } } }
                AppText { text: "Why I'm asking"; size: 12; weight: 600; color: AppTheme.txtSecondary }
            }
        }
        Rectangle {
            objectName: "reasoningBox"
            visible: card.reasoningOpen
            width: parent.width
            height: reasoningColumn.implicitHeight + 32
            radius: 10
            color: AppTheme.withAlpha(card.strategistAccent, 0.04)
            border.width: 0.6
            border.color: AppTheme.withAlpha(card.strategistAccent, 0.10)
            Column {
                id: reasoningColumn
                x: 16; y: 16
                width: parent.width - 32
                spacing: 8
                AppText { width: parent.width; wrapMode: Text.Wrap; textFormat: Text.PlainText
                    text: card.display && card.display.reasoning ? card.display.reasoning : ""; size: 13; color: AppTheme.txtSecondary }
                AppText { textFormat: Text.PlainText; text: "Source: " + (card.display && card.display.reasoningSource ? card.display.reasoningSource : "")
                    size: 11; weight: 600; color: card.strategistDark }
            }
        }
        Item { width: 1; height: 24 }
        Item {
            width: parent.width
            height: continueButton.implicitHeight
            TextActionButton {
                objectName: "useDefaultButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Use default"
                textColor: AppTheme.txtTertiary
                onClicked: if (!card.busy) card.usedDefault(card.recommendedIndex)
            }
            AbstractButton {
                id: continueButton
                objectName: "continueButton"
                anchors.right: parent.right
                text: "Continue"
                activeFocusOnTab: true
                implicitWidth: contRow.implicitWidth + 40
                implicitHeight: contRow.implicitHeight + 24
                opacity: card.busy ? 0.5 : 1
                onClicked: if (!card.busy) card.continued(card.currentIndex, "")
                background: Rectangle {
                    radius: height / 2
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: card.strategistAccent }
                        GradientStop { position: 1; color: card.strategistDark }
                    }
                    FocusRing { control: continueButton; ringRadius: height / 2 }
                }
                contentItem: Item {
                    Row {
                        id: contRow
                        anchors.centerIn: parent
                        spacing: 6
                        AppText { text: "Continue"; size: 13; weight: 700; color: "white" }
                        SvgIcon { color: "white"; width: 14; height: 14; source: "assets/icons/arrow_right.svg" }
                    }
                }
            }
        }
    }
}
