import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Office

// "/projects": the user's projects, each with its status, due date and linked items, and a
// "Manage" menu (mark done and set aside while active, remove). A row opens the project.
PageScaffold {
    id: page
    objectName: "projectsPage"
    property var route: ({})
    property alias viewModel: projects
    title: "Projects"
    showBack: true

    ProjectsPageViewModel {
        id: projects
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
    }
    Component.onCompleted: projects.load()
    property string menuProject: ""

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            width: parent.width
            cardId: "projects"
            eyebrow: "What are"
            title: "Projects"
            body: "Projects are bounded pieces of work with a clear finish line. Deliverables, launches, events. Anything you and I are working toward together that has a done state."
            example: "Redesign the product page by end of August."
        }
        PageStates {
            width: parent.width
            height: parent.height - intro.height
            viewModel: projects
            skeleton: skeleton
            content: list
            emptyState: Item {
                ProjectsNotice {
                    objectName: "projectsEmpty"
                    width: parent.width
                    icon: "files"
                    iconColor: Qt.rgba(0xD9 / 255, 0x75 / 255, 0x48 / 255, 0.6)
                    heading: "No projects yet"
                    text: "Ask me in chat to set up a project for any piece of work you want to track to completion."
                }
            }
            errorState: Item {
                ProjectsNotice {
                    objectName: "projectsError"
                    width: parent.width
                    icon: "ui_warning"
                    iconColor: "#CA5D00"
                    heading: "I couldn't load your projects"
                    text: projects.errorMessage
                    onRetry: projects.load()
                }
            }
        }
    }

    CustomPopupMenu {
        id: menu
        objectName: "projectMenu"
        onChosen: (value) => {
            if (value === "remove") {
                removeDialog.title = projects.removeTitle(page.menuProject)
                removeDialog.open()
            } else {
                projects.perform(page.menuProject, value)
            }
        }
    }
    ElegantConfirmDialog {
        id: removeDialog
        objectName: "removeProjectDialog"
        body: "I'll remove this project. This cannot be undone."
        confirmLabel: "Remove"
        cancelLabel: "Keep it"
        onAnswered: function(result) { if (result === true) projects.perform(page.menuProject, "remove") }
    }

    Component {
        id: skeleton
        Column {
            objectName: "projectsSkeleton"
            topPadding: 16
            spacing: 12
            Repeater {
                model: 5
                delegate: ElegantCard {
                    x: 16; width: page.width - 32
                    Column { spacing: 8; ShimmerLoader { width: 220; height: 18; borderRadius: 4 } ShimmerLoader { width: 160; height: 14; borderRadius: 4 } }
                }
            }
        }
    }
    Component {
        id: list
        ListView {
            id: rows
            objectName: "projectsList"
            clip: true
            topMargin: 12
            bottomMargin: 24
            spacing: 12
            model: projects.rows
            PullToRefresh { target: rows; onRefresh: projects.load() }
            delegate: AbstractButton {
                id: row
                required property var modelData
                objectName: "project_" + modelData.id
                x: Math.max(16, (rows.width - width) / 2)
                width: Math.min(rows.width - 32, 1280)
                height: rowColumn.implicitHeight + 32
                activeFocusOnTab: true
                hoverEnabled: true
                Accessible.name: modelData.name
                Keys.onReturnPressed: projects.open(modelData.id)
                onClicked: projects.open(modelData.id)
                background: Rectangle {
                    radius: 10
                    color: row.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.03) : AppTheme.bgCard
                    border.width: AppTheme.hairline
                    border.color: AppTheme.bdrLight
                    FocusRing { control: row; ringRadius: 10 }
                }
                contentItem: Item {
                    Column {
                        id: rowColumn
                        x: 16; y: 16
                        width: row.width - 32
                        spacing: 6
                        Item {
                            width: parent.width
                            height: Math.max(nameText.height, 32)
                            AppText {
                                id: nameText
                                objectName: "projectName"
                                width: parent.width - statusChip.width - manage.width - 16
                                anchors.verticalCenter: parent.verticalCenter
                                text: row.modelData.name
                                weight: 600
                                color: AppTheme.txtPrimary
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            ElegantToneChip { id: statusChip; objectName: "statusChip"; anchors.right: manage.left; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter; label: row.modelData.status; tone: row.modelData.tone }
                            TextActionButton {
                                id: manage
                                objectName: "manageProject"
                                // Nothing to offer (a member who may not change projects): no menu.
                                visible: row.modelData.actions.length > 0
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                leftPadding: 8; rightPadding: 8
                                Accessible.name: "Manage"
                                contentItem: SvgIcon { width: 16; height: 16; source: "assets/icons/ui_more.svg"; color: AppTheme.txtSecondary }
                                onClicked: {
                                    page.menuProject = row.modelData.id
                                    // "Remove" reads as destructive: the menu draws an item's own text colour.
                                    menu.items = row.modelData.actions.map(a => a.destructive ? Object.assign({ textColor: AppTheme.errorText }, a) : a)
                                    // The menu opens at its top-left corner; its right edge lines up with
                                    // the button's, so it stays over the card (its width follows the items).
                                    menu.openAt(manage.mapToItem(null, manage.width - menu.width, manage.height))
                                }
                                AppToolTip { visible: manage.hovered; text: "Manage" }
                            }
                        }
                        AppText { visible: row.modelData.brief !== ""; width: parent.width; text: row.modelData.brief; color: AppTheme.txtSecondary; size: 13; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight }
                        AppText { objectName: "projectMeta"; visible: row.modelData.meta !== ""; text: row.modelData.meta; color: AppTheme.txtTertiary; size: 12 }
                    }
                }
            }
        }
    }
}
