import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// A settled approval in one line: how it ended, expandable to who settled it and when, and the
// request's own text.
Column {
    id: root
    property string content: ""
    property var metadata: ({})
    property bool expanded: false
    readonly property var look: ChatTools.resolvedBar(metadata)
    readonly property color tone: look.tone === "positive" ? AppTheme.successClr
                                : look.tone === "negative" ? AppTheme.errorText
                                : look.tone === "progress" ? AppTheme.warningClr : AppTheme.txtSecondary
    topPadding: 2
    bottomPadding: 2
    spacing: 4
    AbstractButton {
        id: tile
        objectName: "resolvedBarTile"
        width: root.width
        height: 32
        focusPolicy: Qt.StrongFocus
        Accessible.name: root.look.label
        onClicked: root.expanded = !root.expanded
        background: Rectangle { radius: 6; color: tile.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
                                FocusRing { control: tile; ringRadius: 6 } }
        contentItem: Item {
            AppText { x: 12; anchors.verticalCenter: parent.verticalCenter; text: root.look.emoji; size: 14 }
            AppText { objectName: "resolvedLabel"; x: 40; anchors.verticalCenter: parent.verticalCenter; text: root.look.label
                      size: 12; weight: Font.Medium; color: root.tone }
            SvgIcon { anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                      width: 14; height: 14; color: AppTheme.txtTertiary
                      source: root.expanded ? "assets/icons/ui_chevron_up.svg" : "assets/icons/ui_chevron_down.svg" }
        }
    }
    Column {
        visible: root.expanded
        x: 48
        width: root.width - 60
        bottomPadding: 8
        spacing: 2
        AppText {
            visible: text.length > 0
            text: root.look.expired ? "Action expired (no response)"
                  : root.look.resolvedBy.length > 0 ? root.look.label + " by " + root.look.resolvedBy : ""
            size: 12
            color: AppTheme.withAlpha(root.tone, 0.85)
        }
        AppText { visible: !root.look.expired && root.look.date.length > 0; text: root.look.date; size: 11; color: AppTheme.txtTertiary }
        AppText {
            objectName: "resolvedSummary"
            visible: text.length > 0
            width: parent.width
            topPadding: 4
            text: root.look.summary
            size: 12
            font.italic: true
            wrapMode: Text.Wrap
            color: AppTheme.txtSecondary
        }
        Item { visible: root.look.entitySpacer; width: 1; height: 6 }
        Repeater {
            model: root.look.entityRows
            delegate: Row {
                id: entityRow
                required property var modelData
                spacing: 8
                width: parent.width
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, entityRow.width - ending.width - 8)
                    text: entityRow.modelData.name
                    size: 12; weight: Font.Medium
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.txtPrimary
                }
                Item {
                    id: ending
                    anchors.verticalCenter: parent.verticalCenter
                    width: entityRow.modelData.link ? entityLink.implicitWidth : tagText.implicitWidth
                    height: Math.max(entityLink.implicitHeight, tagText.implicitHeight)
                    AppText {
                        id: tagText
                        visible: !entityRow.modelData.link
                        text: entityRow.modelData.tag || ""
                        size: 11; font.italic: true
                        color: AppTheme.txtTertiary
                    }
                    AbstractButton {
                        id: entityLink
                        objectName: "resolvedEntityLink"
                        visible: !!entityRow.modelData.link
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: entityRow.modelData.link || ""
                        // Where the created entity lives replaces the conversation; it is not pushed above it.
                        onClicked: if (AppScope.router) AppScope.router.go(entityRow.modelData.route)
                        background: Item { FocusRing { control: entityLink; ringRadius: 4 } }
                        contentItem: Row {
                            spacing: 2
                            AppText { text: entityRow.modelData.link || ""; size: 11; weight: Font.Medium; color: AppTheme.accentTextFor(AppTheme.isDark, "#6A3D94") }
                            SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 12; height: 12
                                      source: "assets/icons/arrow_right.svg"; color: AppTheme.accentTextFor(AppTheme.isDark, "#6A3D94") }
                        }
                    }
                }
            }
        }
        Item {
            visible: root.content.length > 0 && !root.content.startsWith("⏰")  // service text
            width: parent.width
            height: visible ? quote.implicitHeight + 6 : 0
            Rectangle { y: 6; width: 2; height: quote.implicitHeight; color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.4) }
            AppText {
                id: quote
                y: 6; x: 10
                width: parent.width - 10
                text: root.content
                size: 11
                color: AppTheme.txtTertiary
                wrapMode: Text.Wrap
                maximumLineCount: 5
                elide: Text.ElideRight
            }
        }
    }
}
