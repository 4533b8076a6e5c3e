import QtQuick
import App.Core
import App.Theme

// One input stream: its status chip, heading and "Manage" menu, the description, the cadence in
// plain words, the subject it is anchored to, the last error of a failing one; a tap opens the
// detail lines.
ElegantCard {
    id: card
    property var entry: ({})
    property bool expanded: false
    property bool busy: false
    // The menu (pause, resume, stop, cadence) is offered only to whoever may change the source.
    property bool manageable: true
    signal manageRequested(Item anchor)

    tappable: true
    spacing: 6
    opacity: busy ? 0.6 : 1
    Accessible.name: entry.heading || ""

    Item {
        width: parent.width
        height: Math.max(heading.implicitHeight, manage.height)
        Row {
            width: parent.width - manage.width - 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            ElegantToneChip {
                id: chip
                objectName: "streamStatus"
                anchors.verticalCenter: parent.verticalCenter
                label: card.entry.statusLabel || ""
                tone: card.entry.statusTone || "neutral"
            }
            AppText {
                id: heading
                objectName: "streamHeading"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - chip.width - 8
                text: card.entry.heading || ""
                textFormat: Text.PlainText
                weight: 700
                wrapMode: Text.Wrap
                maximumLineCount: 2
                color: AppTheme.txtPrimary
            }
        }
        ShellIconButton {
            id: manage
            objectName: "streamManage"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: card.manageable && (card.entry.menu || []).length > 0
            svgAsset: "assets/icons/ui_more.svg"
            tint: AppTheme.txtSecondary
            tip: "Manage"
            Accessible.name: "Manage"
            onClicked: card.manageRequested(manage)
        }
    }
    AppText {
        visible: (card.entry.description || "") !== ""
        width: parent.width
        text: card.entry.description || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        color: AppTheme.txtSecondary
    }
    AppText {
        objectName: "streamCadence"
        text: card.entry.cadenceLine || ""
        textStyle: "bodySmall"
        color: AppTheme.txtSecondary
    }
    Rectangle {
        objectName: "streamAnchor"
        visible: (card.entry.anchor || "") !== ""
        width: anchorText.implicitWidth + 20
        height: 24
        radius: 12
        color: AppTheme.withAlpha(AppTheme.accent, 0.1)
        AppText {
            id: anchorText
            anchors.centerIn: parent
            text: card.entry.anchor || ""
            textFormat: Text.PlainText
            textStyle: "labelSmall"
            color: AppTheme.txtPrimary
        }
    }
    AppText {
        objectName: "streamLastError"
        visible: (card.entry.lastError || "") !== ""
        width: parent.width
        text: card.entry.lastError || ""
        textFormat: Text.PlainText
        textStyle: "bodySmall"
        italic: true
        wrapMode: Text.Wrap
        maximumLineCount: 2
        color: AppTheme.withAlpha(AppTheme.toneColor("critical"), 0.85)
    }
    Column {
        objectName: "streamDetails"
        visible: card.expanded
        width: parent.width
        spacing: 4
        ElegantDivider { width: parent.width }
        Repeater {
            model: card.entry.details || []
            delegate: Row {
                required property var modelData
                width: parent ? parent.width : 0
                spacing: 8
                AppText { width: 96; text: modelData.label; textStyle: "bodySmall"; weight: 700; color: AppTheme.txtSecondary }
                AppText { width: parent.width - 104; text: modelData.value; textFormat: Text.PlainText; wrapMode: Text.Wrap; color: AppTheme.txtPrimary }
            }
        }
    }
}
