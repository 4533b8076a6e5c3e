import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Reviews

// "/updates": what the service picked up, by platform and optionally one day, paged as the end
// of the list comes within 200 pixels; pull down to start over. A row opens the update.
PageScaffold {
    id: page
    objectName: "updatesPage"
    property var route: ({})
    property alias viewModel: feed
    title: "Latest updates"
    showBack: true
    actions: [dateAction, platformAction]

    UpdatesPageViewModel {
        id: feed
        onOpenUpdate: (location, update) => { if (AppScope.router) AppScope.router.push(location, update) }
    }
    Component.onCompleted: feed.start()

    ContextualListSnapshot {
        objectName: "updatesSnapshot"
        context: AppScope.screenContext
        source: "updates.list"
        moduleId: "updates.list"
        title: "Latest updates"
        envelopeKey: "updates"
        items: feed.snapshotItems
        summary: feed.summary
        emptySummary: "No updates in this window."
    }

    UpdatesDateDialog {
        id: dateDialog
        onPicked: (day) => feed.selectDate(day)
    }

    Component {
        id: dateAction
        Item {
            implicitWidth: dateButton.implicitWidth
            implicitHeight: dateButton.implicitHeight
            ShellIconButton {
                id: dateButton
                objectName: "dateFilterAction"
                svgAsset: "assets/icons/calendar.svg"
                iconSize: 18
                tint: AppTheme.txtSecondary
                tip: feed.dateFilterText
                onClicked: dateDialog.openOn(feed.dialogDate())
            }
            Rectangle {
                objectName: "dateDot"
                visible: feed.hasDate
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 4
                width: 8
                height: 8
                radius: 4
                color: AppTheme.accent
            }
        }
    }
    Component {
        id: platformAction
        ShellIconButton {
            id: filterButton
            objectName: "platformFilterAction"
            svgAsset: "assets/icons/filter.svg"
            iconSize: 18
            tint: AppTheme.txtSecondary
            tip: "Filter by platform"
            onClicked: platformPopup.open()
            ElegantPopup {
                id: platformPopup
                objectName: "platformMenu"
                anchor: filterButton
                align: "end"
                menuWidth: 200
                items: feed.platformEntries.map(e => ({ value: e.value, label: e.label, iconAsset: e.svgAsset, selected: e.selected }))
                onSelected: (value) => feed.selectPlatform(value)
                ModalPresenceToken { active: platformPopup.shown }
            }
        }
    }

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            x: 24
            width: parent.width - 48
            cardId: "updates"
            title: "Latest Updates"
            body: "A running newsfeed of everything moving in your world — what I picked up overnight, what's breaking, what your team did."
            example: "\"Your opponent held a press conference at 4pm; here's what they said.\""
        }
        Item {
            id: dateStrip
            objectName: "dateStrip"
            visible: feed.hasDate
            width: parent.width
            height: visible ? 48 : 0
            Rectangle {
                x: 24
                anchors.verticalCenter: parent.verticalCenter
                height: 32
                width: pillRow.implicitWidth + 24
                radius: 16
                color: AppTheme.withAlpha(AppTheme.accent, 0.15)
                border.width: 1
                border.color: AppTheme.withAlpha(AppTheme.accent, 0.4)
                Row {
                    id: pillRow
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; source: "assets/icons/calendar.svg"; color: AppTheme.accent }
                    AppText { objectName: "datePillText"; anchors.verticalCenter: parent.verticalCenter; text: feed.dateFilterText; textStyle: "labelMedium"; color: AppTheme.accent }
                    ShellIconButton {
                        objectName: "clearDatePill"
                        anchors.verticalCenter: parent.verticalCenter
                        svgAsset: "assets/icons/ui_close.svg"
                        iconSize: 14
                        tint: AppTheme.accent
                        tip: "Clear date"
                        onClicked: feed.clearDateFilter()
                    }
                }
            }
        }
        PageStates {
            width: parent.width
            height: parent.height - dateStrip.height - (intro.shown ? intro.height : 0)
            viewModel: feed
            skeleton: spinner
            content: listView
            emptyState: emptyView
            retryText: "Retry"
            onRetry: feed.refresh()
        }
    }

    Component {
        id: spinner
        Item {
            objectName: "updatesSpinner"
            SpinnerIndicator { anchors.centerIn: parent; width: 32; height: 32 }
        }
    }

    Component {
        id: emptyView
        Column {
            objectName: "updatesEmpty"
            topPadding: 48
            spacing: 10
            SvgIcon {
                objectName: "emptyIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56
                height: 56
                source: feed.emptyIcon
                color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.5)
            }
            AppText {
                objectName: "emptyTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: feed.emptyTitle
                textStyle: "titleMedium"
                color: AppTheme.txtPrimary
            }
            AppText {
                objectName: "emptyText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: feed.emptyText
                textStyle: "bodySmall"
                color: AppTheme.txtSecondary
            }
            PrimaryButton {
                objectName: "clearDateButton"
                visible: feed.hasDate
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Clear Date Filter"
                onClicked: feed.clearDateFilter()
            }
        }
    }

    Component {
        id: listView
        Item {
            CenteredListView {
                id: list
                objectName: "updatesList"
                anchors.fill: parent
                clip: true
                spacing: 8
                topMargin: 8
                bottomMargin: 24
                boundsBehavior: Flickable.DragOverBounds
                model: feed.list.rows
                // The card Tabbed onto shows whole with its ring; the view's own follow of its
                // current row would put the first card's top at the view's clipped edge.
                FocusFollower { flickable: list; margin: 12 }
                // Only a list that fills the view scrolls: a short first page asks for nothing more.
                onContentYChanged: if (contentHeight > height) feed.onScroll(contentY - originY, contentHeight - height)
                // Tab and Shift+Tab go card by card, the cards scrolled away too.
                ListRowSteps { id: steps; list: list }
                delegate: Item {
                    id: rowHolder
                    required property var modelData
                    required property int index
                    width: list.width
                    height: item.height
                    CleanUpdateListItem {
                        id: item
                        objectName: "updateRow_" + rowHolder.index
                        width: Math.min(800, list.width - 40)
                        x: (list.width - width) / 2
                        title: rowHolder.modelData.title
                        story: rowHolder.modelData.story
                        imageUrl: rowHolder.modelData.imageUrl
                        author: rowHolder.modelData.source
                        platform: rowHolder.modelData.feedPlatform || rowHolder.modelData.platform
                        date: rowHolder.modelData.date
                        relevanceScore: rowHolder.modelData.relevanceScore === undefined || rowHolder.modelData.relevanceScore === null ? NaN : rowHolder.modelData.relevanceScore
                        relevanceReason: rowHolder.modelData.relevanceReason
                        onTapped: feed.open(rowHolder.index)
                        Keys.onTabPressed: (event) => steps.step(rowHolder.index, 1, event)
                        Keys.onBacktabPressed: (event) => steps.step(rowHolder.index, -1, event)
                    }
                }
                // The spinner while the next page comes; a next page that failed says so with Retry.
                footer: LoadMoreFooter {
                    width: list.width
                    controller: feed.list
                    failedText: "Couldn't load more updates"
                    Keys.onBacktabPressed: (event) => steps.step(list.count, -1, event)
                }
            }
            PullToRefresh {
                target: list
                refreshing: feed.loading
                onRefresh: feed.refresh()
            }
        }
    }
}
