import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One goal of the goals page: its name and status, the subject it is anchored to, target and
// horizon, then the strategies serving it with the Strategize / Restrategize pill. The menu and
// the pill show only to those who may use them.
ElegantCard {
    id: card
    property var goal: ({})
    property bool canDelete: false
    property bool canStrategize: false
    property bool deleting: false
    readonly property var strategies: goal.strategies || []
    // Set when the strategies could not be read: said instead of "No strategies running yet.".
    readonly property string strategiesNote: goal.strategiesNote || ""
    property bool canRetryStrategies: false
    signal strategiesRetryRequested()
    signal strategizeRequested()
    signal deleteRequested()
    signal strategyOpened(string id)
    objectName: "goalCard-" + (goal.id || "")
    elevation: "standard"
    spacing: 8

    Item {
        width: parent.width
        height: Math.max(nameText.implicitHeight, menuButton.height)
        Row {
            spacing: 8
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (menuButton.visible ? menuButton.width + 8 : 0)
            AppText {
                id: nameText
                objectName: "goalName"
                width: Math.min(implicitWidth, parent.width - statusChip.width - 8)
                text: card.goal.name || ""
                textStyle: "bodyLarge"
                weight: 700
                color: AppTheme.txtPrimary
            }
            ElegantToneChip { id: statusChip; objectName: "goalStatus"; anchors.verticalCenter: parent.verticalCenter; label: card.goal.statusLabel || ""; tone: card.goal.statusTone || "neutral" }
        }
        ShellIconButton {
            id: menuButton
            objectName: "goalMenu"
            visible: card.canDelete
            enabled: !card.deleting
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            svgAsset: "assets/icons/ui_more.svg"
            iconSize: 16
            tint: AppTheme.txtSecondary
            tip: "Goal actions"
            onClicked: menuPopup.open()
            ElegantPopup {
                id: menuPopup
                objectName: "goalActionsMenu"
                anchor: menuButton
                align: "end"
                menuWidth: 180
                items: [{ value: "delete", label: "Delete", iconAsset: "assets/icons/ui_trash.svg", destructive: true }]
                onSelected: (value) => { if (value === "delete") card.deleteRequested() }
            }
        }
    }
    AppText {
        objectName: "anchorLine"
        visible: (card.goal.anchorLine || "").length > 0
        width: parent.width
        text: card.goal.anchorLine || ""
        textStyle: "bodySmall"
        color: AppTheme.txtTertiary
    }
    AppText {
        objectName: "targetLine"
        width: parent.width
        text: card.goal.targetLine || ""
        color: AppTheme.txtSecondary
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
    Rectangle { width: parent.width; height: 1; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.3) }
    Item {
        width: parent.width
        height: Math.max(header.implicitHeight, pill.visible ? pill.height : 0)
        AppText {
            id: header
            anchors.verticalCenter: parent.verticalCenter
            text: card.strategies.length > 0 ? "Strategies running" : "Strategies"
            textStyle: "labelMedium"
            weight: 600
            color: AppTheme.txtSecondary
        }
        AbstractButton {
            id: pill
            objectName: "strategizePill"
            // Strategize or Restrategize only once the goal's strategies are known.
            visible: card.canStrategize && card.strategiesNote === ""
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: card.strategies.length > 0 ? "Restrategize" : "Strategize"
            activeFocusOnTab: true
            padding: 0
            implicitWidth: pillLabel.implicitWidth + 28
            implicitHeight: 28
            Keys.onReturnPressed: clicked()
            Keys.onSpacePressed: clicked()
            onClicked: card.strategizeRequested()
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            background: Rectangle {
                radius: 14
                color: AppTheme.withAlpha(AppTheme.accent, pill.hovered ? 0.18 : 0.12)
                FocusRing { control: pill; ringRadius: 14 }
            }
            contentItem: AppText { id: pillLabel; horizontalAlignment: Text.AlignHCenter; text: pill.text + "  ›"; textStyle: "labelMedium"; weight: 600; color: AppTheme.accent }
        }
    }
    Row {
        visible: card.strategiesNote !== ""
        width: parent.width
        spacing: 8
        AppText {
            objectName: "strategiesNote"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - (retryStrategies.visible ? retryStrategies.width + 8 : 0))
            text: card.strategiesNote
            textStyle: "bodySmall"
            color: AppTheme.txtSecondary
            wrapMode: Text.Wrap
        }
        TextActionButton {
            id: retryStrategies
            objectName: "retryStrategies"
            visible: card.canRetryStrategies
            anchors.verticalCenter: parent.verticalCenter
            text: "Try Again"
            textColor: AppTheme.accent
            onClicked: card.strategiesRetryRequested()
        }
    }
    AppText {
        objectName: "noStrategies"
        visible: card.strategies.length === 0 && card.strategiesNote === ""
        text: "No strategies running yet."
        textStyle: "bodySmall"
        italic: true
        color: AppTheme.txtTertiary
    }
    Repeater {
        model: card.strategies
        delegate: AbstractButton {
            id: line
            required property var modelData
            objectName: "strategyLine-" + modelData.id
            width: card.width - 2 * card.padding
            implicitHeight: 40
            activeFocusOnTab: true
            hoverEnabled: true
            Accessible.name: modelData.name
            Keys.onReturnPressed: clicked()
            Keys.onSpacePressed: clicked()
            onClicked: card.strategyOpened(modelData.id)
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            background: Rectangle {
                radius: 8
                color: AppTheme.subtleOverlayFor(AppTheme.isDark, line.hovered ? 0.07 : 0.03)
                Behavior on color { ColorAnimation { duration: 120 } }
                FocusRing { control: line; ringRadius: 8 }
            }
            contentItem: Item {
                AppText {
                    x: 12
                    width: parent.width - lineChip.width - 36
                    anchors.verticalCenter: parent.verticalCenter
                    text: line.modelData.name
                    color: AppTheme.txtPrimary
                }
                ElegantToneChip { id: lineChip; anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter; label: line.modelData.statusLabel; tone: line.modelData.statusTone }
            }
        }
    }
}
