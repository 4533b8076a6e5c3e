import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Dev

// One strategist question of the strategize step: the options with the recommended one marked, a
// free-text answer, why the assistant asks, and two ways on. Nothing picked or typed is recorded:
// both ways on only tell the step to move on. The card is built anew for each question.
Column {
    id: card
    objectName: "strategistQuestionCard"
    property var question: ({ question: "", options: [], defaultIndex: 0, reasoning: "", source: "" })
    property string progressLabel
    property string goalName
    property bool isLast: false
    signal continueTapped()
    signal useDefaultTapped()

    // What this card keeps of its own: the pick (-1 until one is made) and the reasoning's fold.
    property int picked: -1
    property bool reasoningOpen: false
    readonly property int selectedIndex: picked >= 0 ? picked : question.defaultIndex
    readonly property alias answerField: answer

    width: parent ? parent.width : 0

    Row {
        spacing: 12
        LabSparklesAvatar { anchors.verticalCenter: parent.verticalCenter }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            AppText { objectName: "questionProgress"; text: card.progressLabel; size: 11; weight: Font.Bold; letterSpacing: 1.0; color: "#B85C2E" }
            AppText { objectName: "questionGoal"; text: "For your goal: " + card.goalName; size: 13; weight: Font.Medium; color: AppTheme.txtSecondary }
        }
    }
    Item { width: 1; height: 20 }
    AppText {
        objectName: "questionText"
        width: parent.width
        text: card.question.question
        size: 22
        weight: Font.Bold
        lineHeightFactor: 1.3
        color: AppTheme.txtPrimary
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }
    Item { width: 1; height: 20 }
    Flow {
        objectName: "optionChips"
        width: parent.width
        spacing: 8
        Repeater {
            model: card.question.options
            delegate: LabTappable {
                id: option
                required property string modelData
                required property int index
                readonly property bool selected: index === card.selectedIndex
                readonly property bool recommended: index === card.question.defaultIndex
                objectName: "optionChip-" + index
                Accessible.name: modelData
                Accessible.checked: selected
                width: optionRow.implicitWidth + 28
                height: 36
                ringRadius: 12
                onTapped: card.picked = index
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: AppTheme.withAlpha("#D97548", option.selected ? 0.14 : 0.04)
                    border.width: option.selected ? 0.8 : 0.6
                    border.color: AppTheme.withAlpha("#D97548", option.selected ? 0.50 : 0.16)
                    Behavior on color { ColorAnimation { duration: 180 } }
                }
                Row {
                    id: optionRow
                    anchors.centerIn: parent
                    spacing: 8
                    SvgIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14
                        height: 14
                        source: option.selected ? "assets/icons/ui_check.svg" : "assets/icons/ui_more.svg"
                        color: option.selected ? "#B85C2E" : AppTheme.txtTertiary
                    }
                    AppText {
                        objectName: "optionLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: option.modelData
                        size: 13
                        weight: option.selected ? Font.DemiBold : Font.Medium
                        color: option.selected ? "#B85C2E" : AppTheme.txtPrimary
                    }
                    Rectangle {
                        objectName: "recommendedBadge"
                        visible: option.recommended
                        anchors.verticalCenter: parent.verticalCenter
                        width: recText.implicitWidth + 10
                        height: 16
                        radius: 6
                        color: AppTheme.withAlpha("#D97548", 0.10)
                        AppText { id: recText; anchors.centerIn: parent; text: "recommended"; size: 9; weight: Font.Bold; letterSpacing: 0.6; color: "#B85C2E" }
                    }
                }
            }
        }
    }
    Item { width: 1; height: 16 }
    // The user's own answer: two lines shown, Enter starts a new line.
    Rectangle {
        width: parent.width
        // Two whole lines at most; a longer answer scrolls with its cursor.
        readonly property real lineHeight: answer.contentHeight / Math.max(1, answer.lineCount)
        height: Math.min(answer.lineCount, 2) * lineHeight + 24
        radius: 12
        color: AppTheme.withAlpha("#D97548", 0.04)
        border.width: answer.activeFocus ? 0.8 : 0.6
        border.color: AppTheme.withAlpha("#D97548", answer.activeFocus ? 0.45 : 0.14)
        Flickable {
            id: answerScroll
            objectName: "ownAnswerViewport"
            x: 14
            y: 12
            width: parent.width - 28
            height: parent.height - 24
            contentWidth: width
            contentHeight: answer.contentHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            TextEdit {
                id: answer
                objectName: "ownAnswerField"
                width: answerScroll.width
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                color: AppTheme.txtPrimary
                selectByMouse: true
                activeFocusOnTab: true
                // Return starts a new line; Tab leaves the field, as it does everywhere else.
                Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                onCursorRectangleChanged: {
                    if (cursorRectangle.y < answerScroll.contentY)
                        answerScroll.contentY = cursorRectangle.y
                    else if (cursorRectangle.y + cursorRectangle.height > answerScroll.contentY + answerScroll.height)
                        answerScroll.contentY = cursorRectangle.y + cursorRectangle.height - answerScroll.height
                }
                AppText {
                    objectName: "ownAnswerHint"
                    visible: answer.text.length === 0
                    text: "Or write your own answer."
                    size: 13
                    italic: true
                    color: AppTheme.txtTertiary
                }
            }
        }
    }
    Item { width: 1; height: 20 }
    LabTappable {
        id: chevron
        objectName: "reasoningToggle"
        Accessible.name: "Why I'm asking"
        width: chevronRow.implicitWidth
        height: 22
        onTapped: card.reasoningOpen = !card.reasoningOpen
        Row {
            id: chevronRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                source: "assets/icons/ui_chevron_right.svg"
                color: AppTheme.txtTertiary
                rotation: card.reasoningOpen ? 90 : 0
                Behavior on rotation { NumberAnimation { duration: 180 } }
            }
            AppText { anchors.verticalCenter: parent.verticalCenter; text: "Why I'm asking"; size: 12; weight: Font.DemiBold; color: AppTheme.txtSecondary }
        }
    }
    // The reasoning box grows open and shrinks shut.
    Item {
        objectName: "reasoningHolder"
        width: parent.width
        height: card.reasoningOpen ? reasoningBox.height + 8 : 0
        clip: true
        Behavior on height { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        Rectangle {
            id: reasoningBox
            objectName: "reasoningBox"
            y: 8
            width: parent.width
            height: reasoningColumn.implicitHeight + 24
            radius: 10
            color: AppTheme.withAlpha("#D97548", 0.04)
            border.width: 0.6
            border.color: AppTheme.withAlpha("#D97548", 0.10)
            Column {
                id: reasoningColumn
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8
                AppText {
                    objectName: "reasoningText"
                    width: parent.width
                    text: card.question.reasoning
                    size: 13
                    lineHeightFactor: 1.5
                    color: AppTheme.txtSecondary
                    wrapMode: Text.WordWrap
                    elide: Text.ElideNone
                }
                AppText {
                    objectName: "reasoningSource"
                    width: parent.width
                    text: "Source: " + card.question.source
                    size: 11
                    weight: Font.DemiBold
                    letterSpacing: 0.4
                    color: "#B85C2E"
                    wrapMode: Text.WordWrap
                    elide: Text.ElideNone
                }
            }
        }
    }
    Item { width: 1; height: 24 }
    Item {
        width: parent.width
        height: primary.height
        LabTappable {
            id: useDefault
            objectName: "useDefaultLink"
            Accessible.name: "Use default"
            anchors.verticalCenter: parent.verticalCenter
            width: useDefaultText.implicitWidth
            height: useDefaultText.implicitHeight + 4
            onTapped: card.useDefaultTapped()
            AppText { id: useDefaultText; anchors.centerIn: parent; text: "Use default"; size: 13; weight: Font.DemiBold; color: AppTheme.txtTertiary }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.40) }
        }
        LabTappable {
            id: primary
            objectName: "questionContinueButton"
            readonly property string label: card.isLast ? "Continue composing" : "Continue"
            Accessible.name: label
            anchors.right: parent.right
            width: primaryRow.implicitWidth + 36
            height: 40
            ringRadius: height / 2
            onTapped: card.continueTapped()
            ElegantShadow {
                target: primaryFill
                radius: primaryFill.radius
                shadows: [{ color: AppTheme.withAlpha("#D97548", 0.25), dx: 0, dy: 2, blur: 8, spread: 0 }]
            }
            Rectangle {
                id: primaryFill
                anchors.fill: parent
                radius: height / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#D97548" }
                    GradientStop { position: 1; color: "#B85C2E" }
                }
            }
            Row {
                id: primaryRow
                anchors.centerIn: parent
                spacing: 6
                AppText { objectName: "questionContinueLabel"; anchors.verticalCenter: parent.verticalCenter; text: primary.label; size: 13; weight: Font.Bold; color: "white" }
                SvgIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    source: card.isLast ? "assets/icons/ui_sparkles.svg" : "assets/icons/arrow_right.svg"
                    color: "white"
                }
            }
        }
    }
    Item { width: 1; height: 16 }
    AppText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: "I'm still composing in the background while you decide."
        size: 12
        italic: true
        color: AppTheme.txtTertiary
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }
}
