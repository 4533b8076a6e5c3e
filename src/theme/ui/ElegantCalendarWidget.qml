import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// The month calendar: days, months and years views on one card, dots under the days that carry
// events (coloured by type, three at most and "+N"), weeks from Sunday. Its state and rules are
// the C++ MonthCalendarModel; this view only draws it. `firstDate`/`lastDate` bound the days that
// can be picked (unset: unbounded); `events` is a TrackedEventList from a view model.
Item {
    id: calendar
    // The day the calendar holds is the one it shows: a tapped day (or "Today") is this property
    // at once, so that an embedder who gives it back the day it had before (a dialog opened again
    // after Cancel) moves the calendar back to that day instead of leaving the tapped one drawn.
    // Unset, it holds the current date and time.
    property alias selectedDate: grid.selectedDate
    property var firstDate: undefined
    property var lastDate: undefined
    property var events: undefined
    // A tapped day (its local midnight), or the current date and time after "Today".
    signal daySelected(date day)
    signal monthChanged(date firstOfMonth)
    readonly property alias model: grid
    // Back to the selected day: its month in the days view, the keys on it.
    function showSelected() { grid.showSelected() }
    // The keys on the days grid, on the day they stand on (`reason` decides the ring).
    function keysToDays(reason) { dayKeys.forceActiveFocus(reason) }

    implicitWidth: 340
    implicitHeight: frame.height

    MonthCalendarModel {
        id: grid
        firstDate: calendar.firstDate instanceof Date ? calendar.firstDate : new Date(NaN)
        lastDate: calendar.lastDate instanceof Date ? calendar.lastDate : new Date(NaN)
        events: calendar.events
        onDateSelected: (day) => calendar.daySelected(day)
        onMonthChanged: (first) => calendar.monthChanged(first)
    }

    readonly property real cell: Math.floor((frame.width - 16) / 7)

    Rectangle {
        id: frame
        width: parent.width
        height: 56 + (grid.view === "days" ? 28 + grid.rows * calendar.cell : 3 * 52) + 8
        radius: 12
        color: AppTheme.bgCard
        border.width: AppTheme.hairline
        border.color: AppTheme.bdrLight

        Item {
            id: headerRow
            width: parent.width
            height: 56
            TextActionButton {
                id: previousButton
                objectName: "previousMonth"
                x: 4
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 10; rightPadding: 10
                contentItem: SvgIcon { width: 16; height: 16; source: "assets/icons/ui_chevron_left.svg"; color: AppTheme.txtSecondary }
                Accessible.name: "Previous"
                onClicked: grid.previous()
            }
            TextActionButton {
                id: titleButton
                objectName: "calendarTitle"
                anchors.left: previousButton.right
                anchors.right: todayButton.left
                anchors.verticalCenter: parent.verticalCenter
                Accessible.name: grid.headerPrimary + " " + grid.headerSecondary
                contentItem: Column {
                    spacing: 1
                    AppText {
                        objectName: "headerPrimary"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: grid.headerPrimary
                        textStyle: "labelLarge"
                        weight: 700
                        color: AppTheme.txtPrimary
                    }
                    AppText {
                        objectName: "headerSecondary"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: grid.headerSecondary
                        textStyle: "labelSmall"
                        color: AppTheme.txtSecondary
                    }
                }
                onClicked: grid.cycleView()
            }
            TextActionButton {
                id: todayButton
                objectName: "todayButton"
                anchors.right: nextButton.left
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 10; rightPadding: 10
                text: "Today"
                textColor: AppTheme.accent
                onClicked: grid.goToToday()
            }
            TextActionButton {
                id: nextButton
                objectName: "nextMonth"
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 10; rightPadding: 10
                contentItem: SvgIcon { width: 16; height: 16; source: "assets/icons/ui_chevron_right.svg"; color: AppTheme.txtSecondary }
                Accessible.name: "Next"
                onClicked: grid.next()
            }
        }

        // Days view.
        Column {
            objectName: "daysView"
            visible: grid.view === "days"
            x: 8
            y: 56
            Row {
                Repeater {
                    model: grid.weekdays
                    delegate: AppText {
                        required property string modelData
                        width: calendar.cell
                        height: 28
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: modelData
                        textStyle: "labelSmall"
                        weight: 600
                        color: AppTheme.txtSecondary
                    }
                }
            }
            // The day grid is one Tab stop: the keys sit on one day (the selected one, else
            // today, else day 1), the arrows move them a day or a week, across into the month
            // before or after as the header's buttons go, and Return or Space picks the day as a
            // click does. Thirty stops to Tab past a month was no way to reach what follows.
            Control {
                id: dayKeys
                objectName: "dayGrid"
                focusPolicy: Qt.TabFocus
                padding: 0
                implicitWidth: implicitContentWidth
                implicitHeight: implicitContentHeight
                Accessible.role: Accessible.Table
                Accessible.name: grid.headerPrimary + " " + grid.headerSecondary
                Keys.onPressed: (event) => {
                    const steps = { [Qt.Key_Left]: -1, [Qt.Key_Right]: 1, [Qt.Key_Up]: -7, [Qt.Key_Down]: 7 }
                    if (event.modifiers & ~Qt.KeypadModifier)
                        return
                    if (steps[event.key] !== undefined) {
                        grid.moveKey(steps[event.key])
                        event.accepted = true
                    } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                        grid.pickKey()
                        event.accepted = true
                    }
                }
                // The day the arrows moved to comes into sight (it can stand below a page's fold
                // or a month that grew a row).
                Connections {
                    target: grid
                    function onKeyChanged() {
                        const day = dayKeys.activeFocus ? dayCells.itemAt(grid.keyIndex) : null
                        if (day)
                            FocusInSight.reveal(day)
                    }
                }
                contentItem: Grid {
                    id: dayGrid
                    columns: 7
                    Repeater {
                        id: dayCells
                        objectName: "dayCells"
                        model: grid
                        delegate: AbstractButton {
                            id: dayCell
                            required property int index
                            required property int day
                            required property bool selected
                            required property bool today
                            required property bool outOfRange
                            required property var dots
                            required property int more
                            required property string key
                            objectName: day > 0 ? "day_" + key : "emptyCell"
                            width: calendar.cell
                            height: calendar.cell
                            enabled: day > 0 && !outOfRange
                            hoverEnabled: enabled
                            // The keys live on the grid, not on the days.
                            focusPolicy: Qt.NoFocus
                            readonly property bool holdsKeys: index === grid.keyIndex
                            Accessible.name: day > 0 ? key : ""
                            Accessible.focused: holdsKeys && dayKeys.activeFocus
                            onClicked: grid.tapCell(index)
                            background: Item {
                                visible: dayCell.day > 0
                                Rectangle {
                                    id: dayFrame
                                    anchors.fill: parent
                                    anchors.margins: 3
                                    radius: 8
                                    color: dayCell.today && !dayCell.selected ? AppTheme.bgSecondary
                                         : dayCell.hovered && !dayCell.selected ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"
                                    border.width: dayCell.selected ? 0 : dayCell.today ? 1 : AppTheme.hairline
                                    border.color: AppTheme.bdrLight
                                }
                                // The selected day: the brand's gradient, the same in both themes, drawn as
                                // the app's other brand fills are (a rounded rectangle's own gradient). A
                                // shape was drawn here before, and the software renderer's shapes crashed
                                // now and then in the scene graph's sync as the day changed.
                                Rectangle {
                                    objectName: "selectedGradient"
                                    anchors.fill: dayFrame
                                    visible: dayCell.selected
                                    radius: 8
                                    gradient: Gradient {
                                        orientation: Gradient.Horizontal
                                        GradientStop { position: 0; color: "#3D4A94" }
                                        GradientStop { position: 1; color: "#6A3D94" }
                                    }
                                }
                                FocusRing { control: dayCell.holdsKeys ? dayKeys : null; ringRadius: 8 }
                            }
                            contentItem: Item {
                                visible: dayCell.day > 0
                                AppText {
                                    id: number
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    anchors.verticalCenter: parent.verticalCenter
                                    anchors.verticalCenterOffset: dayCell.dots.length > 0 ? -4 : 0
                                    text: dayCell.day
                                    size: 14
                                    weight: dayCell.selected || dayCell.today ? 700 : 500
                                    opacity: dayCell.outOfRange ? 0.25 : 1
                                    objectName: "dayNumber"
                                    // Today's brand purple, lightened where it would not read on
                                    // its cell (the dark theme's).
                                    color: dayCell.outOfRange ? AppTheme.txtSecondary : dayCell.selected ? "white"
                                         : dayCell.today ? AppTheme.legibleOn("#6A3D94", AppTheme.bgSecondary, 4.5) : AppTheme.txtPrimary
                                }
                                Row {
                                    objectName: "markers"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    anchors.top: number.bottom
                                    anchors.topMargin: 2
                                    spacing: 2
                                    visible: dayCell.dots.length > 0
                                    Repeater {
                                        model: dayCell.dots
                                        delegate: Rectangle {
                                            required property color modelData
                                            objectName: "dot"
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: 4; height: 4; radius: 2
                                            color: modelData
                                        }
                                    }
                                    AppText {
                                        objectName: "moreCount"
                                        visible: dayCell.more > 0
                                        text: "+" + dayCell.more
                                        size: 8
                                        weight: 600
                                        color: dayCell.selected ? "white" : AppTheme.txtSecondary
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        // Months and years views: 4 columns, 3 rows.
        Grid {
            objectName: "pickView"
            visible: grid.view !== "days"
            x: 8
            y: 56
            columns: 4
            Repeater {
                model: grid.pickCells
                delegate: AbstractButton {
                    id: pickCell
                    required property int index
                    required property var modelData
                    objectName: "pick_" + modelData.label
                    width: (frame.width - 16) / 4
                    height: 52
                    enabled: !modelData.disabled
                    hoverEnabled: enabled
                    activeFocusOnTab: enabled
                    Accessible.name: modelData.label
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: grid.pick(index)
                    background: Rectangle {
                        anchors.fill: parent
                        anchors.margins: 4
                        radius: 8
                        color: pickCell.modelData.selected ? Qt.rgba(0xD9 / 255, 0x75 / 255, 0x48 / 255, 0.15)
                             : pickCell.hovered ? AppTheme.bgSecondary : "transparent"
                        border.width: pickCell.modelData.selected ? 1 : AppTheme.hairline
                        border.color: pickCell.modelData.selected ? "#D97548" : AppTheme.withAlpha(AppTheme.bdrNeutral, 0.25)
                        FocusRing { control: pickCell; ringRadius: 8 }
                    }
                    contentItem: AppText {
                        text: pickCell.modelData.label
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        size: 14
                        weight: pickCell.modelData.selected ? 600 : 500
                        color: pickCell.modelData.selected ? "#D97548" : AppTheme.txtPrimary
                        opacity: pickCell.modelData.disabled ? 0.25 : 1
                    }
                }
            }
        }
    }
}
