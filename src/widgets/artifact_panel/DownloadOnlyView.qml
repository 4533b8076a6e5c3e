import QtQuick
import App.Core
import App.Theme

// Word and PowerPoint files, which the panel cannot draw: the file's name, what opens it, and a
// download button.
Rectangle {
    id: root
    objectName: "downloadOnlyView"
    property var artifact
    property string title
    property string kind
    readonly property string downloadUrl: actions.url
    readonly property string message: kind === "pptx" ? "Ready to download. Presentations open in PowerPoint or Keynote."
                                                      : "Ready to download. Word documents open in Word or Pages."
    color: AppTheme.documentCanvas
    DocumentActions { id: actions; url: root.artifact ? root.artifact.url : ""; title: root.title; kind: root.kind }
    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 12
        SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 36; height: 36; source: "assets/icons/ui_document.svg"; color: AppTheme.txtTertiary }
        AppText { objectName: "downloadOnlyTitle"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: root.title
                  wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                  textStyle: "labelLarge"; color: AppTheme.txtPrimary }
        AppText { objectName: "downloadOnlyMessage"; width: parent.width; horizontalAlignment: Text.AlignHCenter
                  wrapMode: Text.Wrap; elide: Text.ElideNone
                  textStyle: "bodySmall"; color: AppTheme.txtSecondary; text: root.message }
        PrimaryButton { objectName: "downloadOnlyButton"; anchors.horizontalCenter: parent.horizontalCenter
                        text: actions.downloading ? "Saving" : "Download"
                        enabled: !actions.downloading
                        onClicked: actions.download() }
    }
}
