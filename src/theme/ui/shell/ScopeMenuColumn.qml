import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// The scope column: the workspace's operated subjects by category, to narrow the whole app to one
// of them or widen it again to everything.
Rectangle {
    id: column
    objectName: "scopeColumn"
    readonly property var data_: (ShellViewState.revision, ShellViewState.scopeColumn())
    width: 280
    color: AppTheme.sidebarBackground

    Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: AppTheme.sidebarBorderColor }

    component Row_: ItemDelegate {
        id: r
        property bool selected: false
        property string label
        property string iconAsset
        property bool check: false
        x: 12
        width: column.width - 24
        height: 44
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        leftPadding: 12
        Accessible.name: label
        background: Rectangle {
            radius: 10
            color: AppTheme.bgCard
            border.width: 1
            border.color: r.selected ? AppTheme.accent : AppTheme.withAlpha(AppTheme.bdrNeutral, 0.15)
            FocusRing { control: r; ringRadius: 10 }
        }
        contentItem: Row {
            spacing: 10
            SvgIcon {
                width: 16; height: 16
                anchors.verticalCenter: parent.verticalCenter
                source: r.iconAsset
                objectName: r.check ? "scopeRowCheck" : "scopeRowIcon"
                // An unselected row keeps the check mark's room but draws nothing there (a
                // transparent tint would draw the icon in its own colours).
                opacity: r.check && !r.selected ? 0 : 1
                color: r.selected ? AppTheme.accent : AppTheme.txtSecondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: r.availableWidth - 26
                text: r.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: AppTheme.txtPrimary
                font.pixelSize: 14
                font.weight: r.selected ? Font.DemiBold : (r.check ? Font.Normal : Font.Medium)
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    Flickable {
        anchors.fill: parent
        anchors.rightMargin: 1
        contentHeight: body.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: body
            y: 12
            width: parent.width
            spacing: 4
            Text { textFormat: Text.PlainText; x: 20; text: column.data_.header; color: AppTheme.txtPrimary; font.pixelSize: 14; font.weight: Font.DemiBold; bottomPadding: 4 }
            Row_ {
                objectName: "scopeAll"
                label: "Everything you run"
                iconAsset: "assets/icons/target.svg"
                selected: column.data_.allSelected
                onClicked: AppScope.scopeContext.selectSubject("")
            }
            Item { width: 1; height: 8 }
            Repeater {
                model: column.data_.groups
                delegate: Column {
                    id: group
                    required property var modelData
                    width: body.width
                    spacing: 4
                    Text {
                        textFormat: Text.PlainText
                        visible: column.data_.showLabels
                        x: 20
                        topPadding: 4
                        text: group.modelData.label
                        color: AppTheme.txtTertiary
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        font.letterSpacing: 1.0
                    }
                    Repeater {
                        model: group.modelData.subjects
                        delegate: Row_ {
                            required property var modelData
                            label: modelData.name
                            iconAsset: "assets/icons/check.svg"
                            check: true
                            selected: modelData.selected
                            onClicked: AppScope.scopeContext.selectSubject(modelData.id)
                        }
                    }
                    ItemDelegate {
                        id: add
                        x: 12
                        height: 32
                        focusPolicy: Qt.StrongFocus
                        background: Item { FocusRing { control: add; ringRadius: 6 } }
                        contentItem: Text { textFormat: Text.PlainText; text: group.modelData.addText; color: AppTheme.accent; font.pixelSize: 14; font.weight: Font.Medium }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        onClicked: AppScope.router.go("/profile/operates-subjects")
                    }
                    Item { width: 1; height: 8 }
                }
            }
        }
    }
}
