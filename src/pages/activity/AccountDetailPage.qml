import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Activity

// "/your-activity/:platform/:platformUserId": an Instagram account or a Facebook page, its profile
// above its recent posts, each section loading, failing and retrying on its own. Any other platform
// shows a placeholder.
PageScaffold {
    id: page
    objectName: "accountDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: account
    title: account.title
    showBack: true

    AccountDetailViewModel { id: account }
    Component.onCompleted: account.open(inputs.platform || "", inputs.platformUserId || "")

    Column {
        objectName: "accountUnsupported"
        visible: !account.supported
        anchors.centerIn: parent
        spacing: 12
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64; height: 64; radius: 32
            color: AppTheme.withAlpha(AppTheme.accent, 0.12)
            SvgIcon {
                anchors.centerIn: parent
                width: 28; height: 28
                source: "assets/icons/" + account.icon + ".svg"
                color: AppTheme.accent
            }
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: account.title + " details"
            font.weight: Font.DemiBold
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Detail view coming soon"
            color: AppTheme.txtSecondary
        }
    }

    Flickable {
        id: scroller
        objectName: "accountScroller"
        visible: account.supported
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        contentHeight: column.height + 40
        readonly property real side: Math.max(24, (width - 800) / 2)

        Column {
            id: column
            x: scroller.side
            y: 20
            width: scroller.width - 2 * scroller.side
            spacing: 24

            // The profile: skeleton, error strip with Retry, or the header.
            Item {
                width: parent.width
                height: profileStates.height
                Loader {
                    id: profileStates
                    width: parent.width
                    readonly property var section: account.profile
                    sourceComponent: !section ? null
                                     : section.loading ? profileSkeleton
                                     : section.errorMessage !== "" ? profileError
                                     : section.shown ? profileHeader : null
                }
            }

            SocialPostList {
                id: postList
                objectName: "postsList"
                width: parent.width
                viewModel: account.posts ? account.posts.list : null
                isLoading: !!account.posts && account.posts.loading
                error: account.posts ? account.posts.errorMessage : ""
                onRetry: account.posts.reload()
            }
        }
    }
    PullToRefresh {
        visible: account.supported
        target: scroller
        refreshing: account.refreshing
        color: AppTheme.accent
        onRefresh: account.refresh()
    }

    Component {
        id: profileSkeleton
        Rectangle {
            objectName: "profileSkeleton"
            height: 88
            radius: 12
            color: AppTheme.bgCard
            border.width: 1
            border.color: AppTheme.bdrLight
            ShimmerLoader { x: 16; y: 16; width: 56; height: 56; circle: true }
            ShimmerLoader { x: 84; y: 26; width: Math.min(180, parent.width - 100); height: 14; borderRadius: 4 }
            ShimmerLoader { x: 84; y: 50; width: Math.min(120, parent.width - 100); height: 10; borderRadius: 4 }
        }
    }
    Component {
        id: profileError
        Rectangle {
            objectName: "profileError"
            height: 56
            radius: 12
            color: AppTheme.bgCard
            border.width: 1
            border.color: AppTheme.bdrLight
            SvgIcon {
                id: warn
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 20; height: 20
                source: "assets/icons/ui_warning.svg"
                color: AppTheme.warningClr
            }
            AppText {
                objectName: "profileErrorText"
                anchors.left: warn.right
                anchors.leftMargin: 10
                anchors.right: profileRetry.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: account.profile ? account.profile.errorText : ""
                elide: Text.ElideRight
            }
            TextActionButton {
                id: profileRetry
                objectName: "profileRetry"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: "Retry"
                textColor: AppTheme.accent
                onClicked: account.profile.reload()
            }
        }
    }
    Component {
        id: profileHeader
        ProfileHeader {
            objectName: "profileHeader"
            picture: account.profile.picture
            name: account.profile.name
            subtitle: account.profile.subtitle
            stats: account.profile.stats
        }
    }
}
