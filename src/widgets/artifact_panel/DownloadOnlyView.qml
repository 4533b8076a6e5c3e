import QtQuick
import App.Core
import App.Theme

// Documents this panel does not draw (Office files, and media until their viewers exist): the
// file's name and kind, and a download button.
Item {
    id: root
    property var panel
    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 12
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "\uD83D\uDCC4"; size: 36 }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: root.panel ? root.panel.title : ""
                  textStyle: "labelLarge"; color: AppTheme.txtPrimary }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; elide: Text.ElideNone
                  textStyle: "bodySmall"; color: AppTheme.txtSecondary
                  text: "A preview of this " + (root.panel ? root.panel.kind.toUpperCase() : "") + " file isn't available here. Download it to open it on your computer." }
        PrimaryButton { objectName: "downloadOnlyButton"; anchors.horizontalCenter: parent.horizontalCenter; text: "Download"
                        onClicked: root.panel.download() }
    }
}
