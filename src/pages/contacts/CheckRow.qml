import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// A row of a picking sheet: a bold name over a small line, with its check box at the row's start
// or, with `checkAtEnd`, at its end. The whole row toggles on a click, and on Space from the
// keyboard; the box follows the theme (the style's own box is black on the dark theme).
ElegantCheckBox {
    id: row
    property string name
    property string line
    property bool checkAtEnd: false
    padding: 8
    spacing: 12
    activeFocusOnTab: true
    Accessible.name: name

    indicator: Rectangle {
        objectName: "checkMark"
        implicitWidth: 20
        implicitHeight: 20
        x: row.checkAtEnd ? row.width - row.rightPadding - width : row.leftPadding
        y: row.topPadding + (row.availableHeight - height) / 2
        radius: 4
        color: row.checked ? AppTheme.primary : "transparent"
        border.width: row.checked ? 0 : 1.5
        border.color: AppTheme.txtSecondary
        SvgIcon {
            anchors.centerIn: parent
            width: 14
            height: 14
            visible: row.checked
            source: "assets/icons/ui_check.svg"
            color: "white"
        }
    }
    // The name over the line, stacked by hand: a Column takes its height only when it is next laid
    // out, so a row made as a list scrolls would first stand at the box's height and then grow,
    // moving every row below it (and the row the keys just brought into view out of it).
    contentItem: Item {
        id: words
        objectName: "checkText"
        readonly property real leftPadding: row.checkAtEnd ? 0 : row.indicator.width + row.spacing
        readonly property real rightPadding: row.checkAtEnd ? row.indicator.width + row.spacing : 0
        implicitHeight: nameText.implicitHeight + (lineText.visible ? lineText.implicitHeight : 0)
        AppText {
            id: nameText
            x: words.leftPadding
            width: parent.width - words.leftPadding - words.rightPadding
            text: row.name
            weight: 700
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: AppTheme.txtPrimary
        }
        AppText {
            id: lineText
            x: words.leftPadding
            y: nameText.implicitHeight
            width: parent.width - words.leftPadding - words.rightPadding
            visible: row.line !== ""
            text: row.line
            textStyle: "labelSmall"
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: AppTheme.txtSecondary
        }
    }
    background: Rectangle {
        color: row.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
        radius: 6
        FocusRing { control: row; ringRadius: 6 }
    }
}
