import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Supporters

// "/associates": the Bot tab (the leader's card) and the Supporters tab (their supporters). Only
// the selected tab exists: switching, or the pull-down's placeholder, makes it afresh.
PageScaffold {
    id: page
    objectName: "associatesPage"
    property var route: ({})
    property alias viewModel: associates
    readonly property color accent: "#6A3D94"
    title: "Associates"
    showBack: true

    AssociatesPageViewModel { id: associates }

    Loader {
        anchors.fill: parent
        sourceComponent: associates.loading ? placeholder : tabs
    }

    Component {
        id: placeholder
        Column {
            objectName: "associatesPlaceholder"
            topPadding: 16
            spacing: 14
            Row {
                x: 24
                spacing: 10
                ShimmerLoader { width: (page.width - 58) / 2; height: 40; borderRadius: 20 }
                ShimmerLoader { width: (page.width - 58) / 2; height: 40; borderRadius: 20 }
            }
            Repeater { model: 3; delegate: ShimmerLoader { x: 24; width: page.width - 48; height: 96; borderRadius: 12 } }
        }
    }

    Component {
        id: tabs
        Item {
            Row {
                id: selector
                objectName: "tabSelector"
                x: 24
                y: 12
                width: parent.width - 48
                height: 44
                spacing: 8
                Repeater {
                    model: [{ label: "Bot", icon: "ui_group" }, { label: "Supporters", icon: "team" }]
                    delegate: AbstractButton {
                        id: tab
                        required property var modelData
                        required property int index
                        readonly property bool selected: associates.tab === index
                        objectName: "tab_" + modelData.label
                        width: (selector.width - 8) / 2
                        height: 44
                        activeFocusOnTab: true
                        Accessible.name: modelData.label
                        onClicked: associates.tab = index
                        background: Rectangle {
                            radius: 22
                            color: tab.selected ? page.accent : "transparent"
                            border.width: tab.selected ? 0 : 1
                            border.color: AppTheme.bdrLight
                            FocusRing { control: tab; ringRadius: 22 }
                        }
                        contentItem: Item {
                            Row {
                                anchors.centerIn: parent
                                spacing: 8
                                SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18; source: "assets/icons/" + tab.modelData.icon + ".svg"; color: tab.selected ? "white" : AppTheme.txtPrimary }
                                AppText { anchors.verticalCenter: parent.verticalCenter; text: tab.modelData.label; weight: 600; color: tab.selected ? "white" : AppTheme.txtPrimary }
                            }
                        }
                    }
                }
            }
            Loader {
                objectName: "tabContent"
                anchors.fill: parent
                anchors.topMargin: selector.y + selector.height + 8
                sourceComponent: associates.tab === 0 ? botTab : supportersTab
            }
        }
    }
    Component { id: botTab; BotTab { accent: page.accent; onRefreshPage: associates.refresh() } }
    Component { id: supportersTab; SupportersTab { accent: page.accent; onRefreshPage: associates.refresh() } }
}
