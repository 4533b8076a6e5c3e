import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Home
import App.Views.Common
import App.Views.Chat
import App.Views.Dashboard
import App.Views.Team

// The narrow window's home. Home mode: the top bar, the monogram, and the widget carousel or the
// empty state with prompt suggestions; questions go to the floating composer. Conversation mode
// (a conversation id given): the bar's conversation form with its details panel over the chat
// of that conversation. A fast swipe right opens the profile, left the command center.
Rectangle {
    id: page
    objectName: "mobileHomePage"
    property string conversationId: ""
    property string from: ""
    property bool hasTeamMemberships: false
    readonly property bool conversationMode: conversationId.length > 0
    property bool detailsOpen: false
    // Kept from the window's foot, where the composer floats: the shell may end the page above
    // it already.
    readonly property real clearance: HomeSurfaceRules.homeBodyClearance(FloatingComposerMetrics.height,
                                                                         ShellChromeState.pageBottomInset)
    readonly property var presets: [
        { id: "social_media", title: "What is happening on Social Media?", prompt: "What is happening on Social Media?" },
        { id: "team_review", title: "What's my team doing?", prompt: "What's my team doing?" },
        { id: "analytics_overview", title: "Get me analytics from last week", prompt: "Get me analytics from last week" },
        { id: "supporters_overview", title: "How is our supporter base doing?", prompt: "How is our supporter base doing?" }
    ]
    color: AppTheme.bg

    function go(location) { if (AppScope.router) AppScope.router.go(location) }
    function onSwipe(velocity) {
        const target = HomeSurfaceRules.swipeTarget(velocity, width)
        if (target === "profile") go("/unified-home/profile")
        else if (target === "ccc") go("/unified-home/ccc")
    }

    MobileHomeViewModel {
        id: homeVm
        objectName: "mobileHomeViewModel"
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
        onReorderRequested: page.openReorder()
    }
    // Widgets load after the first frame, in both modes: a zero timer fires once the page is made.
    Timer { interval: 0; running: true; onTriggered: homeVm.start() }

    function openReorder() {
        const sheet = reorderSheet.createObject(page, { titles: homeVm.reorderTitles() }) as ReorderWidgetsSheet
        sheet.open()
        return sheet
    }
    Component {
        id: reorderSheet
        ReorderWidgetsSheet { onSnack: function(message) { snackBar.show(message) }; onClosed: destroy() }
    }
    Component {
        id: teamSheet
        TeamSwitchModal { onClosed: destroy() }
    }
    function openTeamSwitch() {
        if (!page.hasTeamMemberships) return
        const sheet = teamSheet.createObject(page) as TeamSwitchModal
        sheet.open()
    }

    DragHandler {
        id: swipe
        target: null
        yAxis.enabled: false
        // The carousel's and lists' own drags come first.
        grabPermissions: PointerHandler.CanTakeOverFromHandlersOfDifferentType | PointerHandler.ApprovesTakeOverByAnything
        onActiveChanged: if (!active) page.onSwipe(centroid.velocity.x)
    }

    HomeTopBar {
        id: topBar
        width: parent.width
        conversationMode: page.conversationMode
        hasTeamMemberships: page.hasTeamMemberships
        title: details.hasRecord && details.chatView.chat.conversationTitle.length > 0
               ? details.chatView.chat.conversationTitle : "Chat"
        expanded: page.detailsOpen
        userName: homeVm.userName
        avatarUrl: homeVm.userAvatar
        onProfileRequested: page.go("/unified-home/profile")
        onCommandCenterRequested: page.go("/unified-home/ccc")
        onBackRequested: page.go(page.from === "notifications" ? "/notifications" : "/content")
        onTitleToggled: page.detailsOpen = !page.detailsOpen
        onTeamPillTapped: page.openTeamSwitch()
    }

    // The conversation's details, read from the chat's own load of it.
    Rectangle {
        id: details
        objectName: "detailsPanel"
        visible: page.conversationMode
        anchors.top: topBar.bottom
        width: parent.width
        height: page.detailsOpen ? detailColumn.implicitHeight + 32 : 0
        clip: true
        color: AppTheme.bgCard
        Behavior on height { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
        readonly property var chatView: chatLoader.item
        readonly property bool hasRecord: chatView ? chatView.hasRecord : false
        Column {
            id: detailColumn
            x: 16; y: 16
            width: parent.width - 32
            spacing: 8
            AppText { width: parent.width; text: topBar.title; size: 15; weight: 600; wrapMode: Text.Wrap; color: AppTheme.txtPrimary }
            Row {
                spacing: 8
                SvgIcon { width: 16; height: 16; source: "assets/icons/ui_info.svg"; color: AppTheme.txtSecondary }
                AppText { objectName: "detailsSource"; size: 13; color: AppTheme.txtSecondary
                          text: "Source: " + (details.hasRecord ? details.chatView.chat.conversationSource : "Direct message") }
            }
            Row {
                spacing: 8
                SvgIcon { width: 16; height: 16; source: "assets/icons/ui_calendar.svg"; color: AppTheme.txtSecondary }
                AppText { objectName: "detailsCreated"; size: 13; color: AppTheme.txtSecondary
                          text: "Created: " + (details.hasRecord ? ChatTools.formatCreatedDate(details.chatView.chat.conversationCreatedAt) : "Unknown") }
            }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 0.5; color: AppTheme.withAlpha(AppTheme.bdrLight, 0.3); visible: page.detailsOpen }
    }

    Item {
        id: body
        anchors { top: details.visible ? details.bottom : topBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }

        // Home mode: the monogram under the content.
        Item {
            id: monogramLayer
            objectName: "monogramLayer"
            visible: !page.conversationMode
            anchors.fill: parent
            opacity: HomeSurfaceRules.monogramOpacity(homeVm.showCarousel, emptyScroll.contentY)
            Behavior on opacity { NumberAnimation { duration: 100 } }
            SvgIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 64
                width: 120; height: 120
                source: ShellViewState.monogramAsset
                color: AppTheme.txtPrimary
                opacity: 0.6
                scale: HomeSurfaceRules.monogramScale(emptyScroll.contentY)
            }
        }

        MobileWidgetCarousel {
            id: carousel
            visible: !page.conversationMode && homeVm.showCarousel
            anchors { fill: parent; topMargin: 16; bottomMargin: page.clearance }
            vm: homeVm
            isLoading: homeVm.widgetsLoading && homeVm.count === 0
            isStreaming: homeVm.streaming
            monogram: ShellViewState.monogramAsset
            onRefreshRequested: homeVm.refresh()
        }

        Flickable {
            id: emptyScroll
            objectName: "homeEmptyState"
            visible: !page.conversationMode && !homeVm.showCarousel
            anchors { fill: parent; topMargin: 232; bottomMargin: page.clearance }
            contentHeight: Math.max(height + 1, emptyColumn.implicitHeight)
            boundsBehavior: Flickable.DragOverBounds
            PullToRefresh { target: emptyScroll; onRefresh: homeVm.refresh() }
            Column {
                id: emptyColumn
                width: emptyScroll.width
                // The widgets could not be fetched: that, with Try again, not "Nothing on your radar yet".
                FriendlyErrorView {
                    objectName: "homeWidgetsFailed"
                    visible: homeVm.widgetsFailed
                    x: 4
                    width: parent.width - 8
                    height: visible ? implicitHeight : 0
                    sideInset: 0
                    title: "I couldn't load your widgets"
                    message: "I couldn't load what's on your radar just now. Please try again."
                    onRetry: homeVm.refresh()
                }
                AbstractButton {
                    id: emptyCard
                    objectName: "emptyCard"
                    visible: !homeVm.widgetsFailed
                    x: 24
                    width: parent.width - 48
                    height: emptyCardColumn.implicitHeight + 48
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: homeVm.emptyTitle
                    onClicked: if (AppScope.composer) AppScope.composer.requestFocus()
                    Keys.onReturnPressed: clicked()
                    background: Rectangle { radius: 16; color: emptyCard.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.03) : "transparent"
                                            FocusRing { control: emptyCard; ringRadius: 16 } }
                    contentItem: Item {
                        Column {
                            id: emptyCardColumn
                            anchors.centerIn: parent
                            width: parent.width - 32
                            spacing: 8
                            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 44; height: 44
                                      source: "assets/icons/ui_sparkles.svg"; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.4) }
                            AppText { objectName: "emptyTitle"; width: parent.width; horizontalAlignment: Text.AlignHCenter
                                      text: homeVm.emptyTitle; size: 17; weight: 600; color: AppTheme.txtPrimary }
                            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; elide: Text.ElideNone
                                      text: homeVm.emptyText; size: 16; color: AppTheme.txtSecondary }
                        }
                    }
                }
                Item { width: 1; height: 32 }
                // The prompt suggestions: a choice fills the composer's draft and sends nothing.
                Column {
                    objectName: "promptSuggestions"
                    visible: homeVm.showPrompts
                    x: 24
                    width: parent.width - 48
                    spacing: 8
                    opacity: homeVm.showPrompts ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
                    Repeater {
                        model: page.presets
                        delegate: AbstractButton {
                            id: chip
                            required property var modelData
                            objectName: "promptSuggestion"
                            width: parent.width
                            height: 44
                            focusPolicy: Qt.StrongFocus
                            Accessible.name: modelData.title
                            onClicked: if (AppScope.composer) AppScope.composer.setDraft(modelData.prompt)
                            Keys.onReturnPressed: clicked()
                            background: Rectangle { radius: 22; color: chip.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : AppTheme.bgCard
                                                    border.width: AppTheme.hairline; border.color: AppTheme.bdrLight
                                                    FocusRing { control: chip; ringRadius: 22 } }
                            contentItem: AppText { horizontalAlignment: Text.AlignHCenter; text: chip.modelData.title; size: 15; color: AppTheme.txtPrimary }
                        }
                    }
                }
                Item { width: 1; height: 16 }
            }
        }

        // Conversation mode: the chat of the conversation.
        Loader {
            id: chatLoader
            anchors.fill: parent
            active: page.conversationMode
            sourceComponent: HomeConversationView { conversationId: page.conversationId; clearance: page.clearance }
        }
    }

    Rectangle {
        id: snackBar
        objectName: "homeSnack"
        property string message
        function show(text) { message = text; visible = true; hideTimer.restart() }
        visible: false
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 24 }
        height: 48
        radius: 8
        color: AppTheme.isDark ? "#EDEDED" : "#323232"
        AppText { anchors.verticalCenter: parent.verticalCenter; x: 16; width: parent.width - 32; text: snackBar.message; size: 14; color: AppTheme.isDark ? "#1A1A1A" : "white" }
        Timer { id: hideTimer; interval: 4000; onTriggered: snackBar.visible = false }
    }
}
