import QtQuick
import App.Core
import App.Theme

// The last step of a three-step wizard: a success icon, "<service> connected", one sentence and
// "Back to settings", which closes the wizard with true.
Item {
    id: done
    property string heading
    property string sentence
    signal backToSettings()
    Column {
        anchors.centerIn: parent
        width: Math.min(480, done.width - 48)
        spacing: 12
        SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 48; height: 48; source: "assets/icons/ui_seal_check.svg"; color: AppTheme.accent }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: done.heading; textStyle: "headlineSmall"; weight: 700; wrapMode: Text.WordWrap; color: AppTheme.txtPrimary }
        AppText { objectName: "doneSentence"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: done.sentence; wrapMode: Text.WordWrap; color: AppTheme.txtSecondary }
        Item { width: 1; height: 8 }
        PrimaryButton {
            objectName: "backToSettings"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Back to settings"
            onClicked: done.backToSettings()
        }
    }
}
