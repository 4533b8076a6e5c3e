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
    contentItem: Column {
        objectName: "checkText"
        leftPadding: row.checkAtEnd ? 0 : row.indicator.width + row.spacing
        rightPadding: row.checkAtEnd ? row.indicator.width + row.spacing : 0
        AppText {
            width: parent.width - parent.leftPadding - parent.rightPadding
            text: row.name
            weight: 700
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: AppTheme.txtPrimary
        }
        AppText {
            width: parent.width - parent.leftPadding - parent.rightPadding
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
