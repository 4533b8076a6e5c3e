import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme
import App.Views.Settings

// "/setup-hub": the setup menu as one scrolling page, filtered by the team's permissions, with a
// row per kind of watched source that has streams (once the counts are in) and count badges.
AppScaffold {
    id: page
    objectName: "mobileSetupPage"
    property var route: ({})
    title: "Setup"
    showBack: true
    scrollable: true

    readonly property var sections: (ShellViewState.revision, ShellViewState.menu("setup", ""))
    Component.onCompleted: ShellViewState.ensureCountsLoaded()

    function open(item) {
        if (item.action === "uploadLogs")
            DiagnosticsActions.uploadLogs(page)
        else
            AppScope.router.push(item.route)
    }

    Column {
        width: Math.min(600, parent.width - 32)
        x: (parent.width - width) / 2
        topPadding: 16
        bottomPadding: 24
        spacing: 24
        Repeater {
            model: page.sections
            Column {
                id: block
                required property var modelData
                objectName: "setupSection_" + modelData.title
                width: parent.width
                spacing: 8
                ElegantSectionLabel { text: block.modelData.title }
                CleanContainer {
                    width: parent.width
                    height: rows.height
                    Column {
                        id: rows
                        width: parent.width
                        Repeater {
                            model: block.modelData.items
                            Column {
                                id: entry
                                required property var modelData
                                required property int index
                                width: rows.width
                                Rectangle {
                                    visible: entry.index > 0
                                    x: 16; width: parent.width - 32; height: 1
                                    color: AppTheme.dividerClr
                                }
                                ItemDelegate {
                                    id: row
                                    objectName: "setupRow_" + entry.modelData.label
                                    width: parent.width
                                    height: 52
                                    hoverEnabled: true
                                    focusPolicy: Qt.StrongFocus
                                    leftPadding: 16
                                    rightPadding: 12
                                    Accessible.name: entry.modelData.label
                                    background: Rectangle {
                                        radius: 12
                                        color: row.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
                                        FocusRing { control: row; ringRadius: 12 }
                                    }
                                    contentItem: Row {
                                        spacing: 12
                                        SvgIcon {
                                            width: 20; height: 20
                                            anchors.verticalCenter: parent.verticalCenter
                                            source: entry.modelData.iconAsset
                                            color: AppTheme.txtSecondary
                                        }
                                        AppText {
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: row.availableWidth - 20 - 18 - 36 - (chip.visible ? chip.width + 12 : 0)
                                            text: entry.modelData.label
                                            color: AppTheme.txtPrimary
                                            size: 15
                                        }
                                        MenuCountChip {
                                            id: chip
                                            objectName: "setupBadge_" + entry.modelData.label
                                            anchors.verticalCenter: parent.verticalCenter
                                            visible: entry.modelData.count > 0
                                            count: Math.max(0, entry.modelData.count)
                                        }
                                        SvgIcon {
                                            width: 18; height: 18
                                            anchors.verticalCenter: parent.verticalCenter
                                            source: "assets/icons/ui_chevron_right.svg"
                                            color: AppTheme.txtTertiary
                                        }
                                    }
                                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                                    onClicked: page.open(entry.modelData)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
