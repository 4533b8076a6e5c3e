import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Profile

// "/profile/what-i-make": the skills by category, each with its switch. Pulling the list down
// loads it again.
PageScaffold {
    id: page
    objectName: "whatIMakePage"
    property var route: ({})
    property alias viewModel: skills
    title: "What I can make"
    showBack: true

    WhatIMakeViewModel { id: skills }
    Component.onCompleted: skills.start()

    SetupListPage {
        anchors.fill: parent
        introId: "what-i-make"
        introEyebrow: "What"
        introTitle: "I can make"
        introBody: ShellTheme.assistantName + " can draft, write, and produce content on your behalf. Turn on the types of output you want it to create for you."
        introExample: "\"Draft a two-page proposal I can download and send.\""
        isLoading: skills.loading
        error: skills.errorMessage
        skeletonCount: 4
        model: skills.rows
        onRefreshRequested: skills.reload()
        delegate: Item {
            id: row
            required property var modelData
            required property bool rowBusy
            required property int index
            readonly property bool isCategory: modelData.kind === "category"
            objectName: isCategory ? "category_" + index : "skill_" + modelData.id
            readonly property var list: ListView.view
            x: list ? list.rowX : 0
            width: list ? list.rowWidth : 0
            height: isCategory ? 40 : card.height + 8
            ElegantSectionLabel {
                visible: row.isCategory
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8
                text: row.modelData.label || ""
            }
            ElegantCard {
                id: card
                visible: !row.isCategory
                width: parent.width
                spacing: 4
                Item {
                    width: parent.width
                    height: Math.max(toggle.height, title.implicitHeight)
                    AppText {
                        id: title
                        width: parent.width - toggle.width - 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.label || ""
                        textStyle: "bodyLarge"
                        weight: 600
                        color: AppTheme.txtPrimary
                        elide: Text.ElideRight
                    }
                    ElegantSwitch {
                        id: toggle
                        objectName: "switch_" + (row.modelData.id || "")
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        checked: !!row.modelData.isEnabled
                        enabled: skills.canManage && !row.rowBusy
                        Accessible.name: row.modelData.label || ""
                        onToggled: { skills.toggle(row.modelData.id); checked = Qt.binding(function() { return !!row.modelData.isEnabled }) }
                    }
                }
                AppText {
                    width: parent.width
                    text: row.modelData.description || ""
                    color: AppTheme.txtSecondary
                    wrapMode: Text.Wrap
                }
            }
        }
    }
    ElegantEmptyState {
        objectName: "skillsEmpty"
        visible: skills.empty && !skills.loading && skills.errorMessage === ""
        anchors.centerIn: parent
        width: Math.min(560, parent.width - 32)
        title: "Nothing here yet"
        message: "More outputs will appear here as " + ShellTheme.assistantName + " expands what it can create for you."
    }
}
