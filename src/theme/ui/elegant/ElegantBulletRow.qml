import QtQuick
import App.Core
import App.Theme

// A bullet and wrapping text.
Item {
    id: row
    property string text
    implicitWidth: 13 + label.implicitWidth
    implicitHeight: label.implicitHeight
    Rectangle { x: 0; y: 7; width: 5; height: 5; radius: 2.5; color: AppTheme.txtPrimary }
    AppText {
        id: label
        x: 13
        width: row.width - 13
        text: row.text
        textStyle: "bodyMedium"
        color: AppTheme.txtPrimary
        lineHeightFactor: 1.4
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        verticalAlignment: Text.AlignTop
    }
}
