import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Chat

// A leaf block of a pending action's content (see PendingActionBlock): texts, boxed drafts,
// label-value rows, chips, rows of a budget shift or a conflict, recipients, choices, links,
// thumbnails, the reply editor, notices and answer buttons. Every text is made by the view model.
Loader {
    id: leaf
    property var block: ({})
    property var vm: null
    signal acted(string action)
    width: parent ? parent.width : 600
    readonly property string kind: block.type || ""
    sourceComponent: {
        switch (kind) {
        case "text": return textLeaf
        case "box": return boxLeaf
        case "kv": return kvLeaf
        case "chips": return chipsLeaf
        case "bullet": return bulletLeaf
        case "stats": return statsLeaf
        case "shift": return shiftLeaf
        case "conflict": return conflictLeaf
        case "advisory": return advisoryLeaf
        case "editor": return editorLeaf
        case "recipient": return recipientLeaf
        case "choices": return choicesLeaf
        case "link": return linkLeaf
        case "thumbs": return thumbsLeaf
        case "document": return documentLeaf
        case "buttons": return buttonsLeaf
        case "status": return statusLeaf
        case "notice": return noticeLeaf
        case "markdown": return markdownLeaf
        case "divider": return dividerLeaf
        case "rating": return ratingLeaf
        case "platformChip": return platformLeaf
        }
        return null
    }

    Component {
        id: textLeaf
        AppText {
            readonly property string style: leaf.block.style || "body"
            width: leaf.width
            // A time line leads with the clock icon, drawn in the indent.
            leftPadding: style === "time" ? 20 : 0
            text: leaf.block.text || ""
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            italic: style === "italic"
            textStyle: style === "title" ? "headlineSmall" : style === "heading" ? "bodyLarge" : style === "section" ? "labelMedium" : "bodyMedium"
            weight: style === "title" || style === "heading" || style === "strong" || style === "section" ? 600 : -1
            color: style === "secondary" || style === "time" || style === "section" ? AppTheme.txtSecondary : style === "italic" ? AppTheme.txtTertiary : AppTheme.txtPrimary
            SvgIcon {
                visible: parent.style === "time"
                y: (parent.height - height) / 2
                width: 14; height: 14
                source: "assets/icons/ui_clock.svg"
                color: AppTheme.txtSecondary
            }
        }
    }
    Component {
        id: boxLeaf
        Column {
            width: leaf.width
            spacing: 6
            AppText { visible: (leaf.block.label || "") !== ""; text: leaf.block.label || ""; size: 12; weight: 600; color: AppTheme.txtSecondary }
            Rectangle {
                width: parent.width
                height: boxText.implicitHeight + 24
                radius: 6
                color: AppTheme.bgSecondary
                border.width: 1
                border.color: AppTheme.bdrNeutral
                AppText { id: boxText; objectName: "boxText"; x: 12; y: 12; width: parent.width - 24; text: leaf.block.text || ""; wrapMode: Text.Wrap; elide: Text.ElideNone; color: AppTheme.txtPrimary }
            }
        }
    }
    Component {
        id: kvLeaf
        Row {
            width: leaf.width
            spacing: 12
            AppText { width: 110; text: leaf.block.label || ""; size: 12; color: AppTheme.txtSecondary; wrapMode: Text.Wrap }
            AppText { width: parent.width - 122; text: leaf.block.value || ""; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; elide: Text.ElideNone }
        }
    }
    Component {
        id: chipsLeaf
        Flow {
            width: leaf.width
            spacing: 6
            Repeater {
                model: leaf.block.chips || []
                delegate: ElegantToneChip { required property var modelData; label: modelData.label; tone: modelData.tone; filled: !!modelData.filled }
            }
        }
    }
    Component {
        id: bulletLeaf
        Row {
            width: leaf.width
            spacing: 8
            AppText { text: "\u2022"; color: AppTheme.txtSecondary }
            AppText { width: parent.width - 16; text: leaf.block.text || ""; wrapMode: Text.Wrap; elide: Text.ElideNone; color: AppTheme.txtPrimary }
        }
    }
    Component {
        id: statsLeaf
        Row {
            width: leaf.width
            spacing: 12
            Repeater {
                model: leaf.block.tiles || []
                delegate: ElegantStatTile { required property var modelData; width: (leaf.width - 12) / 2; value: modelData.value; label: modelData.label }
            }
        }
    }
    Component {
        id: shiftLeaf
        Row {
            width: leaf.width
            spacing: 10
            AppText { width: parent.width * 0.36; anchors.verticalCenter: parent.verticalCenter; text: leaf.block.label || ""; elide: Text.ElideRight; color: AppTheme.txtPrimary; weight: 500 }
            AppText { width: parent.width * 0.64 - shiftChip.width - 20; anchors.verticalCenter: parent.verticalCenter; text: leaf.block.amounts || ""; elide: Text.ElideRight; color: AppTheme.txtSecondary; size: 13 }
            ElegantToneChip { id: shiftChip; anchors.verticalCenter: parent.verticalCenter; label: leaf.block.chip ? leaf.block.chip.label : ""; tone: leaf.block.chip ? leaf.block.chip.tone : "neutral" }
        }
    }
    Component {
        id: conflictLeaf
        Rectangle {
            width: leaf.width
            height: conflictColumn.implicitHeight + 20
            radius: 6
            color: leaf.block.highlighted ? AppTheme.withAlpha(AppTheme.toneColor(leaf.block.tone), 0.08) : "transparent"
            Column {
                id: conflictColumn
                x: 10; y: 10
                width: parent.width - 20
                spacing: 6
                Row {
                    spacing: 8
                    ElegantToneChip { label: leaf.block.label || ""; tone: leaf.block.tone || "neutral" }
                    AppText { visible: !!leaf.block.highlighted; anchors.verticalCenter: parent.verticalCenter; text: "I'd keep this one"; weight: 600; size: 12; color: AppTheme.toneColor(leaf.block.tone) }
                }
                AppText { width: parent.width; text: leaf.block.title || ""; weight: 600; color: AppTheme.txtPrimary; wrapMode: Text.Wrap }
                Repeater {
                    model: leaf.block.rows || []
                    delegate: Row {
                        required property var modelData
                        width: conflictColumn.width
                        spacing: 12
                        AppText { width: 110; text: modelData.label; size: 12; color: AppTheme.txtSecondary }
                        AppText { width: parent.width - 122; text: modelData.value; color: AppTheme.txtPrimary; wrapMode: Text.Wrap }
                    }
                }
            }
        }
    }
    Component {
        id: advisoryLeaf
        Row {
            width: leaf.width
            spacing: 10
            ElegantToneChip { label: leaf.block.chip || ""; tone: leaf.block.tone || "neutral"; filled: true; anchors.verticalCenter: parent.verticalCenter }
            AppText { width: parent.width - 90; anchors.verticalCenter: parent.verticalCenter; text: leaf.block.text || ""; weight: 600; color: AppTheme.txtPrimary; wrapMode: Text.Wrap }
        }
    }
    Component {
        id: editorLeaf
        Rectangle {
            width: leaf.width
            height: Math.min(Math.max(editor.implicitHeight, 6 * 22 + 24), 16 * 22 + 24)
            radius: 6
            color: AppTheme.bgCard
            border.width: editor.activeFocus ? 2 : 1
            border.color: editor.activeFocus ? AppTheme.accent : AppTheme.bdrNeutral
            TextScrollView {
                anchors.fill: parent
                AppTextArea {
                    id: editor
                    objectName: "emailEditor"
                    padding: 12
                    maxLength: 20000
                    text: leaf.vm ? leaf.vm.emailDraft : ""
                    placeholderText: leaf.block.hint || ""
                    enabled: !!leaf.block.enabled
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 15
                    color: AppTheme.txtPrimary
                    placeholderTextColor: AppTheme.txtTertiary
                    background: null
                    Accessible.name: "Your reply"
                    onTextChanged: if (leaf.vm && text !== leaf.vm.emailDraft) leaf.vm.emailDraft = text
                }
            }
        }
    }
    Component {
        id: recipientLeaf
        AbstractButton {
            id: recipientRow
            objectName: "recipientRow"
            width: leaf.width
            height: recipientColumn.implicitHeight + 20
            enabled: !!leaf.block.tappable
            activeFocusOnTab: enabled
            Accessible.name: leaf.block.label || ""
            onClicked: leaf.acted(leaf.block.action)
            background: Rectangle {
                radius: 6
                color: recipientRow.hovered ? AppTheme.bgSecondary : "transparent"
                border.width: 1
                border.color: AppTheme.bdrNeutral
                FocusRing { control: recipientRow; ringRadius: 6 }
            }
            contentItem: Item {
                Row {
                    x: 10; y: 10
                    width: parent.width - 20
                    spacing: 10
                    SvgIcon {
                        objectName: "recipientState"
                        width: 20; height: 20
                        source: leaf.block.approved ? "assets/icons/ui_check.svg"
                              : leaf.block.selected ? "assets/icons/ui_checkbox_on.svg" : "assets/icons/ui_checkbox_off.svg"
                        color: leaf.block.approved ? "#0F7B0F" : leaf.block.selected ? AppTheme.accent : AppTheme.txtSecondary
                    }
                    Column {
                        id: recipientColumn
                        width: parent.width - 30
                        spacing: 4
                        Row {
                            spacing: 8
                            AppText { text: leaf.block.label || ""; weight: 600; color: AppTheme.txtPrimary }
                            ElegantToneChip { visible: (leaf.block.channel || "") !== ""; label: leaf.block.channel || ""; tone: leaf.block.approved ? "success" : "neutral" }
                        }
                        AppText { visible: (leaf.block.preview || "") !== ""; width: parent.width; text: leaf.block.preview || ""; size: 13; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; maximumLineCount: 3; elide: Text.ElideRight }
                    }
                }
            }
        }
    }
    Component {
        id: choicesLeaf
        Flow {
            width: leaf.width
            spacing: 8
            Repeater {
                model: leaf.block.options || []
                delegate: AbstractButton {
                    id: choice
                    required property var modelData
                    objectName: "choice_" + modelData.label
                    enabled: !!leaf.block.enabled
                    activeFocusOnTab: true
                    width: choiceText.implicitWidth + 28
                    height: 34
                    Accessible.name: modelData.label
                    onClicked: leaf.acted(modelData.action)
                    opacity: enabled ? 1 : 0.5
                    background: Rectangle {
                        radius: 17
                        color: choice.modelData.selected ? AppTheme.toneColor("warning") : AppTheme.bgCard
                        border.width: 1
                        border.color: choice.modelData.selected ? AppTheme.toneColor("warning") : AppTheme.bdrNeutral
                        Behavior on color { ColorAnimation { duration: 200 } }
                        FocusRing { control: choice; ringRadius: 17 }
                    }
                    contentItem: AppText { id: choiceText; text: choice.modelData.label; weight: 600; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; color: choice.modelData.selected ? "white" : AppTheme.txtPrimary }
                }
            }
        }
    }
    Component {
        id: linkLeaf
        AbstractButton {
            id: link
            width: leaf.width
            height: 36
            activeFocusOnTab: true
            Accessible.name: leaf.block.label || ""
            onClicked: leaf.acted(leaf.block.action)
            background: Rectangle { radius: 4; color: link.hovered ? AppTheme.bgSecondary : "transparent"; FocusRing { control: link; ringRadius: 4 } }
            contentItem: Row {
                spacing: 8
                SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/ui_lightbulb_outline.svg"; color: AppTheme.txtSecondary }
                AppText { anchors.verticalCenter: parent.verticalCenter; width: link.width - 60; text: leaf.block.label || ""; color: AppTheme.txtPrimary; weight: 500 }
                SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/ui_chevron_right.svg"; color: AppTheme.txtTertiary }
            }
        }
    }
    Component {
        id: thumbsLeaf
        Column {
            width: leaf.width
            spacing: 6
            AppText { text: leaf.block.label || ""; size: 12; weight: 600; color: AppTheme.txtSecondary }
            ListView {
                width: parent.width
                height: 96
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                model: leaf.block.items || []
                delegate: Rectangle {
                    required property var modelData
                    width: 96; height: 96; radius: 6
                    color: AppTheme.bgSecondary
                    clip: true
                    Image { id: thumb; anchors.fill: parent; source: modelData.url || ""; fillMode: Image.PreserveAspectCrop; asynchronous: true }
                    SvgIcon { visible: thumb.status !== Image.Ready; anchors.centerIn: parent; width: 28; height: 28; source: leaf.block.video ? "assets/icons/ui_video.svg" : "assets/icons/ui_image.svg"; color: AppTheme.txtTertiary }
                    Rectangle {
                        visible: !!leaf.block.video
                        anchors.centerIn: parent
                        width: 36; height: 36; radius: 18
                        color: Qt.rgba(0, 0, 0, 0.55)
                        SvgIcon { anchors.centerIn: parent; width: 18; height: 18; source: "assets/icons/ui_play.svg"; color: "white" }
                    }
                }
            }
        }
    }
    Component {
        id: documentLeaf
        Row {
            width: leaf.width
            spacing: 8
            SvgIcon { width: 16; height: 16; source: "assets/icons/ui_document.svg"; color: AppTheme.txtSecondary }
            AppText { width: parent.width - 24; text: leaf.block.label || ""; elide: Text.ElideRight; color: AppTheme.txtPrimary }
        }
    }
    Component {
        id: buttonsLeaf
        PendingActionButtons {
            width: leaf.width
            buttons: leaf.block.buttons || []
            layout: leaf.block.layout || "row"
            onActed: function(action) { leaf.acted(action) }
        }
    }
    Component {
        id: statusLeaf
        ElegantCard {
            width: leaf.width
            padding: 16
            Row {
                spacing: 10
                SvgIcon {
                    width: 20; height: 20
                    anchors.verticalCenter: parent.verticalCenter
                    source: "assets/icons/" + (leaf.block.icon === "clock" ? "ui_info" : leaf.block.icon) + ".svg"
                    color: leaf.block.color ? leaf.block.color : AppTheme.txtSecondary
                }
                AppText { objectName: "finalStatus"; anchors.verticalCenter: parent.verticalCenter; text: leaf.block.text || ""; weight: 600; color: AppTheme.txtPrimary }
            }
        }
    }
    Component {
        id: noticeLeaf
        Rectangle {
            width: leaf.width
            height: noticeColumn.implicitHeight + 24
            radius: 6
            color: AppTheme.withAlpha(AppTheme.toneColor(leaf.block.tone || "neutral"), 0.08)
            border.width: 1
            border.color: AppTheme.withAlpha(AppTheme.toneColor(leaf.block.tone || "neutral"), 0.3)
            Column {
                id: noticeColumn
                x: 12; y: 12
                width: parent.width - 24
                spacing: 4
                AppText { objectName: "noticeTitle"; visible: (leaf.block.title || "") !== ""; width: parent.width; text: leaf.block.title || ""; weight: 600; color: AppTheme.txtPrimary; wrapMode: Text.Wrap }
                AppText { objectName: "noticeText"; width: parent.width; text: leaf.block.text || ""; size: 13; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
            }
        }
    }
    Component {
        id: markdownLeaf
        MarkdownText { width: leaf.width; text: leaf.block.text || "" }
    }
    Component {
        id: dividerLeaf
        Rectangle { width: leaf.width; height: 1; color: AppTheme.bdrNeutral }
    }
    Component {
        id: ratingLeaf
        Row {
            width: leaf.width
            spacing: 12
            AppText { objectName: "stars"; text: leaf.block.stars || ""; size: 18; color: "#E8A317"; anchors.verticalCenter: parent.verticalCenter }
            Column {
                width: parent.width - 120
                AppText { visible: (leaf.block.title || "") !== ""; width: parent.width; text: leaf.block.title || ""; weight: 600; color: AppTheme.txtPrimary; elide: Text.ElideRight }
                AppText { visible: (leaf.block.subtitle || "") !== ""; width: parent.width; text: leaf.block.subtitle || ""; size: 12; color: AppTheme.txtSecondary; elide: Text.ElideRight }
            }
        }
    }
    Component {
        id: platformLeaf
        Item {
            width: leaf.width
            height: 28
            Rectangle {
                width: platformRow.implicitWidth + 20
                height: 28
                radius: 14
                color: AppTheme.withAlpha(leaf.block.color || AppTheme.primary, 0.1)
                Row {
                    id: platformRow
                    anchors.centerIn: parent
                    spacing: 6
                    SvgIcon { width: 16; height: 16; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/" + (leaf.block.icon === "twitter" ? "x" : leaf.block.icon) + ".svg"; color: leaf.block.color }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: leaf.block.label || ""; weight: 600; size: 13; color: leaf.block.color }
                }
            }
        }
    }
}
