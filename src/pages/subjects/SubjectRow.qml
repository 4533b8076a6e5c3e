import QtQuick
import App.Core
import App.Theme

// One watched subject: its name (or "(Untitled)"), its category chip, the aliases on one or two
// lines and, when it has more, a tap opens the matched id and the metadata lines. With the right
// to manage, "More" (and a long press) offer "Stop watching".
ElegantCard {
    id: row
    property var entry: ({})
    property bool canStop: false
    property bool expanded: false
    signal stopRequested()
    // The list's steps and the row's place in it: the card and "More" hand over Tab and Shift+Tab,
    // so the list goes row by row, the rows scrolled away too, through each row's stops.
    property ListRowSteps steps: null
    property int rowIndex: -1

    tappable: !!entry.hasMore
    Keys.onTabPressed: (event) => row.steps ? row.steps.step(row.rowIndex, 1, event) : event.accepted = false
    Keys.onBacktabPressed: (event) => row.steps ? row.steps.step(row.rowIndex, -1, event) : event.accepted = false
    spacing: 6
    onTapped: if (entry.hasMore) expanded = !expanded
    Accessible.name: entry.name || ""

    MouseArea {
        // A long press stops watching (with the right to); taps go to the card.
        parent: row
        anchors.fill: parent
        enabled: row.canStop
        acceptedButtons: Qt.LeftButton
        propagateComposedEvents: true
        pressAndHoldInterval: 600
        onPressAndHold: row.stopRequested()
        onClicked: mouse => { mouse.accepted = false; if (row.entry.hasMore) row.expanded = !row.expanded }
        z: -1
    }

    Item {
        width: parent.width
        height: Math.max(nameText.implicitHeight, moreButton.visible ? moreButton.height : 0)
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            width: parent.width - (moreButton.visible ? moreButton.width + 8 : 0)
            AppText {
                id: nameText
                objectName: "subjectName"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - chip.width - 8)
                text: row.entry.name || ""
                textFormat: Text.PlainText
                weight: 700
                elide: Text.ElideRight
                color: AppTheme.txtPrimary
            }
            ElegantToneChip {
                id: chip
                objectName: "subjectCategory"
                anchors.verticalCenter: parent.verticalCenter
                label: row.entry.categoryLabel || ""
                tone: row.entry.tone || "neutral"
            }
        }
        ShellIconButton {
            id: moreButton
            objectName: "subjectMore"
            visible: row.canStop
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            svgAsset: "assets/icons/ui_more.svg"
            tint: AppTheme.txtSecondary
            tip: "More"
            Accessible.name: "More"
            onClicked: { menu.anchor = moreButton; menu.open() }
            Keys.onTabPressed: (event) => row.steps ? row.steps.step(row.rowIndex, 1, event) : event.accepted = false
            Keys.onBacktabPressed: (event) => row.steps ? row.steps.step(row.rowIndex, -1, event) : event.accepted = false
        }
    }
    AppText {
        objectName: "subjectAliases"
        visible: (row.entry.aliasesPreview || "") !== ""
        width: parent.width
        text: "Also known as " + (row.entry.aliasesPreview || "")
        textFormat: Text.PlainText
        textStyle: "bodySmall"
        color: AppTheme.txtTertiary
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    Column {
        objectName: "subjectDetails"
        visible: row.expanded && !!row.entry.hasMore
        width: parent.width
        spacing: 6
        ElegantDivider { width: parent.width }
        Repeater {
            model: (row.entry.canonicalId ? [{ label: "Matched", value: row.entry.canonicalId }] : []).concat(row.entry.metadataLines || [])
            delegate: Row {
                required property var modelData
                width: parent ? parent.width : 0
                spacing: 8
                AppText { width: 96; text: modelData.label; textFormat: Text.PlainText; textStyle: "bodySmall"; color: AppTheme.txtTertiary; elide: Text.ElideRight }
                AppText { width: parent.width - 104; text: modelData.value; textFormat: Text.PlainText; color: AppTheme.txtSecondary; wrapMode: Text.Wrap }
            }
        }
    }

    ElegantPopup {
        id: menu
        objectName: "subjectMenu"
        align: "end"
        menuWidth: 200
        items: [{ value: "stop", label: "Stop watching", destructive: true }]
        onSelected: value => { if (value === "stop") row.stopRequested() }
    }
}
