import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A month calendar with day, month and year views on bgCard (0.5 px bdrLight, radius 8, 16 px
// side margins). Days outside firstDate..lastDate are faded and cannot be picked.
Item {
    id: calendar
    property date selectedDate: new Date()
    property date firstDate: new Date(1900, 0, 1)
    property date lastDate: new Date(2999, 11, 31)
    property var events: []
    property date shownMonth: selectedDate
    property string view: "day"   // "day", "month", "year"
    signal daySelected(date day)
    signal monthChanged(date firstOfMonth)

    implicitWidth: 340
    implicitHeight: frame.height
    readonly property var grid: UiLogic.monthGrid(shownMonth)
    readonly property real cell: Math.floor((frame.width - 16) / 7)

    function sameDay(a, b) { return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate() }
    function showMonth(d) { shownMonth = d; monthChanged(new Date(d.getFullYear(), d.getMonth(), 1)) }

    Rectangle {
        id: frame
        x: 16
        width: parent.width - 32
        height: 48 + (calendar.view === "day" ? 24 + 6 * calendar.cell : 6 * 44) + 8
        radius: 8
        color: AppTheme.bgCard
        border.width: 0.5
        border.color: AppTheme.bdrLight

        Item {
            id: headerRow
            width: parent.width
            height: 48
            TextActionButton {
                id: titleButton
                objectName: "calendarTitle"
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                text: calendar.view === "year" ? calendar.shownMonth.getFullYear() : UiLogic.monthTitle(calendar.shownMonth)
                textColor: AppTheme.txtPrimary
                textStyle: "labelMedium"
                textWeight: 600
                onClicked: calendar.view = calendar.view === "day" ? "month" : calendar.view === "month" ? "year" : "day"
            }
            Row {
                visible: calendar.view === "day"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                TextActionButton {
                    objectName: "previousMonth"
                    leftPadding: 8; rightPadding: 8
                    contentItem: SvgIcon { width: 16; height: 16; source: "assets/icons/ui_chevron_left.svg"; color: AppTheme.txtSecondary }
                    Accessible.name: "Previous month"
                    onClicked: calendar.showMonth(UiLogic.addMonths(calendar.shownMonth, -1))
                }
                TextActionButton {
                    objectName: "nextMonth"
                    leftPadding: 8; rightPadding: 8
                    contentItem: SvgIcon { width: 16; height: 16; source: "assets/icons/ui_chevron_right.svg"; color: AppTheme.txtSecondary }
                    Accessible.name: "Next month"
                    onClicked: calendar.showMonth(UiLogic.addMonths(calendar.shownMonth, 1))
                }
            }
        }

        // Day view.
        Column {
            visible: calendar.view === "day"
            x: 8
            y: 48
            Row {
                Repeater {
                    model: ["Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"]
                    delegate: AppText {
                        required property string modelData
                        width: calendar.cell
                        height: 24
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData
                        textStyle: "labelSmall"
                        color: AppTheme.txtSecondary
                    }
                }
            }
            Grid {
                columns: 7
                Repeater {
                    model: calendar.grid
                    delegate: Item {
                        id: dayCell
                        required property var modelData
                        readonly property date day: modelData
                        readonly property bool inMonth: day.getMonth() === calendar.shownMonth.getMonth()
                        readonly property bool selectable: UiLogic.inRange(day, calendar.firstDate, calendar.lastDate)
                        readonly property bool isSelected: calendar.sameDay(day, calendar.selectedDate)
                        readonly property bool isToday: calendar.sameDay(day, new Date())
                        objectName: "day_" + day.getFullYear() + "_" + (day.getMonth() + 1) + "_" + day.getDate()
                        width: calendar.cell
                        height: calendar.cell
                        opacity: selectable ? (inMonth ? 1 : 0.45) : 0.3
                        Rectangle {
                            anchors.centerIn: parent
                            width: Math.min(parent.width, parent.height) - 6
                            height: width
                            radius: width / 2
                            color: dayCell.isSelected ? AppTheme.accent : dayCell.isToday ? AppTheme.withAlpha(AppTheme.accent, AppTheme.isDark ? 0.12 : 0.08)
                                 : dayMouse.containsMouse && dayCell.selectable ? AppTheme.subtleOverlay(0.05) : "transparent"
                            border.width: dayCell.isToday && !dayCell.isSelected ? 1 : 0
                            border.color: AppTheme.accent
                        }
                        AppText {
                            anchors.centerIn: parent
                            text: dayCell.day.getDate()
                            textStyle: "bodyMedium"
                            size: 14
                            color: dayCell.isSelected ? "white" : dayCell.isToday ? AppTheme.accent : AppTheme.txtPrimary
                        }
                        MouseArea {
                            id: dayMouse
                            anchors.fill: parent
                            hoverEnabled: true
                            enabled: dayCell.selectable
                            cursorShape: dayCell.selectable ? Qt.PointingHandCursor : Qt.ArrowCursor
                            onClicked: calendar.daySelected(dayCell.day)
                        }
                    }
                }
            }
        }

        // Month and year views.
        Grid {
            visible: calendar.view !== "day"
            x: 8
            y: 48
            columns: calendar.view === "month" ? 3 : 4
            Repeater {
                model: calendar.view === "month" ? 12 : 24
                delegate: TextActionButton {
                    required property int index
                    width: (frame.width - 16) / (calendar.view === "month" ? 3 : 4)
                    height: 44
                    readonly property int yearValue: calendar.shownMonth.getFullYear() - 11 + index
                    text: calendar.view === "month" ? Qt.locale("en_US").standardMonthName(index, Locale.ShortFormat) : yearValue
                    textColor: AppTheme.txtPrimary
                    textStyle: "bodyMedium"
                    textWeight: 400
                    onClicked: {
                        if (calendar.view === "month") {
                            calendar.showMonth(new Date(calendar.shownMonth.getFullYear(), index, 1))
                            calendar.view = "day"
                        } else {
                            calendar.showMonth(new Date(yearValue, calendar.shownMonth.getMonth(), 1))
                            calendar.view = "month"
                        }
                    }
                }
            }
        }
    }
}
