import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One module of a screen snapshot: its title and item count, the summary and the first three
// lines as bullets; more lines behind "Show N more" / "Hide N more".
Column {
    id: section
    property var module: ({})
    property bool showMore: false
    readonly property var lines: module.lines || []
    readonly property int hidden: lines.length >= 4 ? lines.length - 3 : 0
    readonly property var visibleLines: ((module.summary || "").length > 0 ? [module.summary] : []).concat(lines.slice(0, 3))
    objectName: "snapshotModule"
    spacing: 2

    Row {
        spacing: 0
        bottomPadding: 4
        AppText { text: section.module.title || ""; size: 13; weight: Font.Bold; color: AppTheme.txtPrimary }
        AppText { text: "  ·  " + (section.module.countText || ""); size: 12; color: AppTheme.txtSecondary }
    }
    Repeater {
        model: section.visibleLines
        delegate: SnapshotBullet { required property string modelData; width: section.width; text: modelData }
    }
    AbstractButton {
        id: toggle
        objectName: "snapshotShowMore"
        visible: section.hidden > 0
        width: toggleRow.implicitWidth + 8
        height: 24
        focusPolicy: Qt.StrongFocus
        Accessible.name: toggleText.text
        onClicked: section.showMore = !section.showMore
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        background: FocusRing { control: toggle; ringRadius: 4 }
        contentItem: Row {
            id: toggleRow
            spacing: 4
            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 12; height: 12
                source: section.showMore ? "assets/icons/ui_chevron_up.svg" : "assets/icons/ui_chevron_down.svg"
                color: AppTheme.txtSecondary
            }
            AppText {
                id: toggleText
                anchors.verticalCenter: parent.verticalCenter
                text: (section.showMore ? "Hide " : "Show ") + section.hidden + " more"
                size: 12
                color: AppTheme.txtSecondary
            }
        }
    }
    Repeater {
        model: section.showMore ? section.lines.slice(3) : []
        delegate: SnapshotBullet { required property string modelData; width: section.width; text: modelData }
    }
}
