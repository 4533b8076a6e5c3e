import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Office

// "/projects/:id": the project's header, its linked items by kind and its files, each loading on
// its own. Pull down to load all three again.
PageScaffold {
    id: page
    objectName: "projectDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: detail
    title: detail.title
    showBack: true

    ProjectDetailViewModel { id: detail; projectId: page.inputs.id || "" }
    Component.onCompleted: detail.load()

    PageStates {
        anchors.fill: parent
        viewModel: detail
        skeleton: Column {
            objectName: "projectSkeleton"
            topPadding: 16
            spacing: 12
            Repeater { model: 3; delegate: Rectangle { x: 16; width: page.width - 32; height: 72; radius: 8; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.15) } }
        }
        errorState: Item {
            ProjectsNotice {
                objectName: "projectError"
                width: parent.width
                icon: "ui_warning"
                iconColor: "#CA5D00"
                heading: "I couldn't load this project"
                text: detail.errorMessage
                onRetry: detail.load()
            }
        }
        content: content
    }

    Component {
        id: content
        Flickable {
            id: flick
            objectName: "projectContent"
            clip: true
            contentHeight: Math.max(body.height + 32, height + 1)
            boundsBehavior: Flickable.DragOverBounds
            PullToRefresh { target: flick; onRefresh: detail.load() }
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: body
                x: Math.max(16, (flick.width - width) / 2)
                y: 16
                width: Math.min(flick.width - 32, 1280)
                spacing: 20
                ElegantCard {
                    objectName: "projectHeader"
                    visible: detail.header.name !== undefined
                    width: parent.width
                    Column {
                        width: body.width - 32
                        spacing: 8
                        Item {
                            width: parent.width
                            height: Math.max(headerName.height, chip.height)
                            AppText { id: headerName; width: parent.width - chip.width - 12; text: detail.header.name || ""; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary; wrapMode: Text.Wrap }
                            ElegantToneChip { id: chip; anchors.right: parent.right; label: detail.header.status || ""; tone: detail.header.tone || "neutral" }
                        }
                        AppText { visible: (detail.header.brief || "") !== ""; width: parent.width; text: detail.header.brief || ""; color: AppTheme.txtSecondary; wrapMode: Text.Wrap }
                        Row {
                            visible: (detail.header.due || "") !== ""
                            spacing: 6
                            SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; source: "assets/icons/ui_calendar.svg"; color: AppTheme.txtTertiary }
                            AppText { objectName: "projectDue"; text: detail.header.due || ""; color: AppTheme.txtTertiary; size: 13 }
                        }
                    }
                }
                Column {
                    objectName: "linkedItems"
                    width: parent.width
                    spacing: 10
                    ElegantSectionLabel { text: "Linked items" }
                    Repeater {
                        model: detail.loadingMembers ? 3 : 0
                        delegate: Rectangle { width: body.width; height: 44; radius: 6; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.15) }
                    }
                    // The items could not be read: that, with Try again, not "nothing linked".
                    FriendlyErrorView {
                        objectName: "linkedItemsError"
                        visible: !detail.loadingMembers && detail.memberState.errorMessage !== ""
                        width: parent.width
                        height: visible ? implicitHeight : 0
                        sideInset: 0
                        title: "I couldn't load the linked items"
                        message: detail.memberState.errorMessage
                        onRetry: detail.reloadMembers()
                    }
                    AppText {
                        objectName: "nothingLinked"
                        visible: !detail.loadingMembers && detail.memberState.errorMessage === "" && detail.groups.length === 0
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "Nothing linked yet. Ask me in chat to add notes, check-ins, or topics to this project."
                        color: AppTheme.txtSecondary
                    }
                    Repeater {
                        model: detail.loadingMembers ? [] : detail.groups
                        delegate: Column {
                            id: group
                            required property var modelData
                            objectName: "group_" + modelData.kind
                            width: body.width
                            spacing: 6
                            AppText { text: modelData.label; size: 12; weight: 600; color: AppTheme.txtSecondary }
                            Repeater {
                                model: modelData.members
                                delegate: ElegantCard {
                                    required property var modelData
                                    width: body.width
                                    Row {
                                        spacing: 10
                                        SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: group.modelData.icon; color: AppTheme.txtSecondary }
                                        AppText { anchors.verticalCenter: parent.verticalCenter; text: modelData.name; color: AppTheme.txtPrimary; elide: Text.ElideRight; width: Math.min(implicitWidth, body.width - 160) }
                                        AppText { anchors.verticalCenter: parent.verticalCenter; visible: modelData.role !== ""; text: modelData.role; size: 11; color: AppTheme.txtTertiary }
                                    }
                                }
                            }
                        }
                    }
                }
                Column {
                    objectName: "projectFiles"
                    visible: detail.loadingContext || detail.files.length > 0
                    width: parent.width
                    spacing: 10
                    ElegantSectionLabel { text: "Files" }
                    Rectangle { visible: detail.loadingContext; width: body.width; height: 44; radius: 6; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.15) }
                    Repeater {
                        model: detail.loadingContext ? [] : detail.files
                        delegate: ElegantCard {
                            required property var modelData
                            width: body.width
                            Row {
                                spacing: 10
                                SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/files.svg"; color: AppTheme.txtSecondary }
                                AppText { anchors.verticalCenter: parent.verticalCenter; text: modelData.name; color: AppTheme.txtPrimary; elide: Text.ElideRight; width: body.width - 80 }
                            }
                        }
                    }
                }
            }
        }
    }
}
