import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Office

// "/calendar": the month calendar over the user's active tracked events and the selected day's
// event cards below it. Pull down to load again (the selection then returns to today).
PageScaffold {
    id: page
    objectName: "calendarPage"
    property var route: ({})
    property alias viewModel: calendarModel
    title: "Calendar"

    CalendarPageViewModel {
        id: calendarModel
        onPushRoute: function(location, extra) { if (AppScope.router) AppScope.router.push(location, extra) }
    }
    ScreenContextRegistrar { provider: calendarModel }
    Component.onCompleted: calendarModel.load()

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            width: parent.width
            cardId: "calendar"
            eyebrow: "What is on your"
            title: "Calendar"
            body: "What's coming up across your work and personal life \u2014 events, meetings, deadlines I'm tracking."
            example: "the constituency rally on Saturday, the supplier call Tuesday morning."
        }
        PageStates {
            width: parent.width
            height: parent.height - intro.height
            viewModel: calendarModel
            retryText: "Retry"
            skeleton: Item {
                SpinnerIndicator { objectName: "calendarLoading"; anchors.centerIn: parent; width: 32; height: 32 }
            }
            content: sectionView
            onRetry: calendarModel.load()
        }
    }

    Component {
        id: sectionView
        Flickable {
            id: flick
            objectName: "calendarSection"
            clip: true
            contentHeight: section.height + 48
            boundsBehavior: Flickable.DragOverBounds
            PullToRefresh { target: flick; onRefresh: calendarModel.load() }
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: section
                x: Math.max(16, (flick.width - width) / 2)
                y: 16
                width: Math.min(flick.width - 32, 640)
                spacing: 16
                ElegantCalendarWidget {
                    objectName: "monthCalendar"
                    width: parent.width
                    selectedDate: calendarModel.selectedDate
                    events: calendarModel.events
                    onDaySelected: (day) => calendarModel.selectDate(day)
                }
                AppText {
                    objectName: "dayHeading"
                    text: calendarModel.heading
                    textStyle: "titleMedium"
                    weight: 700
                    color: AppTheme.txtPrimary
                }
                Repeater {
                    objectName: "dayEvents"
                    model: calendarModel.dayEvents
                    delegate: CalendarEventCard {
                        required property var modelData
                        width: section.width
                        event: modelData
                        onGenerate: (action) => calendarModel.generate(modelData.id, action)
                    }
                }
                Rectangle {
                    objectName: "noEvents"
                    visible: calendarModel.dayEvents.length === 0
                    width: parent.width
                    height: 120
                    radius: 12
                    color: AppTheme.bgSecondary
                    Column {
                        anchors.centerIn: parent
                        spacing: 8
                        SvgIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 40; height: 40
                            source: "assets/icons/automated.svg"
                            color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.6)
                        }
                        AppText {
                            objectName: "noEventsText"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: calendarModel.emptyDayText
                            color: AppTheme.txtSecondary
                        }
                    }
                }
            }
        }
    }
}
