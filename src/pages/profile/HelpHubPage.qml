import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Profile

// "/profile/help": the prompts and how-tos under their topics, searched as the user types and
// narrowed by kind and topic; a prompt's example is copied for the chat, and the invite how-to's
// button has the service build the supporter invite PDF.
PageScaffold {
    id: page
    objectName: "helpHubPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: help
    title: "Help"
    showBack: true

    HelpHubViewModel { id: help }
    Component.onCompleted: help.start(inputs.itemType || "", inputs.topic || "")

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            x: Math.max(16, (parent.width - 1280) / 2)
            width: Math.min(1280, parent.width - 32)
            cardId: "profile.help"
            title: "Help"
            body: "Things you can ask me to do, and step-by-step guides. Copy a prompt into chat, or follow a how-to. Search or filter to find what you need."
        }
        Item {
            width: parent.width
            height: 86
            ElegantFilterBar {
                id: bar
                x: Math.max(16, (parent.width - 1280) / 2)
                y: 8
                width: Math.min(1280, parent.width - 32)
                PageSearchField {
                    objectName: "helpSearch"
                    width: bar.width - 24 - typeDrop.width - topicDrop.width - 16
                    height: 46
                    hintText: "Search prompts and how-tos"
                    onTextEdited: t => help.setSearch(t)
                    onCleared: help.setSearch("")
                }
                ElegantDropdownButton {
                    id: typeDrop
                    objectName: "typeDropdown"
                    width: 180
                    height: 46
                    label: help.typeLabel
                    onClicked: typeMenu.open()
                    ElegantPopup {
                        id: typeMenu
                        objectName: "typeMenu"
                        anchor: typeDrop
                        align: "end"
                        menuWidth: 190
                        items: help.typeItems
                        onSelected: value => help.setType(value)
                    }
                }
                ElegantDropdownButton {
                    id: topicDrop
                    objectName: "topicDropdown"
                    width: 240
                    height: 46
                    label: help.topicLabel
                    onClicked: topicMenu.open()
                    ElegantPopup {
                        id: topicMenu
                        objectName: "topicMenu"
                        anchor: topicDrop
                        align: "end"
                        menuWidth: 230
                        items: help.topicItems
                        onSelected: value => help.setTopic(value)
                    }
                }
            }
        }
        Item {
            width: parent.width
            height: page.height - y
            Column {
                objectName: "helpNothing"
                visible: help.nothingMatches
                anchors.centerIn: parent
                spacing: 8
                SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 32; height: 32; source: "assets/icons/faq.svg"; color: AppTheme.txtTertiary }
                AppText { text: "Nothing matches that yet. Try a different word or clear the filters."; color: AppTheme.txtSecondary }
            }
            ListView {
                id: list
                objectName: "helpList"
                anchors.fill: parent
                visible: !help.nothingMatches
                clip: true
                spacing: 8
                bottomMargin: 24
                model: help.rows
                readonly property real rowX: Math.max(16, (width - 1280) / 2)
                readonly property real rowWidth: Math.min(1280, width - 32)
                delegate: Item {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "help_" + modelData.id
                    x: list.rowX
                    width: list.rowWidth
                    height: modelData.kind === "group" ? heading.height + 12 : accordion.height
                    ElegantSectionLabel {
                        id: heading
                        visible: row.modelData.kind === "group"
                        y: 12
                        text: row.modelData.kind === "group" ? row.modelData.title : ""
                    }
                    ElegantAccordion {
                        id: accordion
                        objectName: "accordion_" + row.modelData.id
                        visible: row.modelData.kind !== "group"
                        width: row.width
                        height: visible ? implicitHeight : 0
                        title: row.modelData.title || ""
                        Column {
                            width: parent ? parent.width : 0
                            spacing: 8
                            AppText {
                                visible: row.modelData.kind === "howTo"
                                width: parent.width
                                text: row.modelData.summary || ""
                                color: AppTheme.txtSecondary
                                wrapMode: Text.Wrap
                            }
                            Repeater {
                                model: row.modelData.kind === "howTo" ? row.modelData.steps : []
                                delegate: Row {
                                    required property var modelData
                                    required property int index
                                    width: parent.width
                                    spacing: 8
                                    AppText { text: (index + 1) + "."; color: AppTheme.accent; weight: 600 }
                                    AppText { width: parent.width - 32; text: modelData; color: AppTheme.txtPrimary; wrapMode: Text.Wrap }
                                }
                            }
                            PrimaryButton {
                                objectName: "helpAction"
                                visible: (row.modelData.actionLabel || "") !== ""
                                text: row.modelData.actionLabel || ""
                                enabled: !help.busy
                                onClicked: help.runAction()
                            }
                            Repeater {
                                model: row.modelData.kind === "prompt" ? row.modelData.examples : []
                                delegate: Rectangle {
                                    required property var modelData
                                    required property int index
                                    width: parent.width
                                    height: Math.max(40, example.implicitHeight + 16)
                                    radius: 6
                                    color: AppTheme.bgSecondary
                                    TextEdit {
                                        id: example
                                        x: 12
                                        width: parent.width - 64
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: modelData
                                        textFormat: TextEdit.PlainText
                                        readOnly: true
                                        selectByMouse: true
                                        wrapMode: TextEdit.Wrap
                                        color: AppTheme.txtPrimary
                                        font: AppTheme.font("bodyMedium")
                                    }
                                    ShellIconButton {
                                        objectName: "copyExample_" + index
                                        anchors.right: parent.right
                                        anchors.rightMargin: 8
                                        anchors.verticalCenter: parent.verticalCenter
                                        iconSize: 16
                                        svgAsset: "assets/icons/ui_copy.svg"
                                        tip: "Copy"
                                        onClicked: help.copy(modelData)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
