import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// An instruction or form step: a scrolling column opened by its heading and lead-in.
Flickable {
    id: list
    property string heading
    property string lead
    default property alias content: column.data
    contentWidth: width
    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        x: 24
        y: 24
        width: list.width - 48
        spacing: 12
        AppText {
            width: parent.width
            text: list.heading
            textStyle: "headlineSmall"
            weight: 700
            wrapMode: Text.WordWrap
            color: AppTheme.txtPrimary
        }
        AppText {
            width: parent.width
            text: list.lead
            wrapMode: Text.WordWrap
            color: AppTheme.txtSecondary
            bottomPadding: 8
        }
    }
}
