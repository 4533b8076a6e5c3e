import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// How the owner's background gets filled in: researched automatically, or answered by the owner.
Column {
    id: choice
    objectName: "researchChoiceCard"
    signal automatic()
    signal selfAnswer()
    spacing: 12

    AppText {
        width: parent.width
        wrapMode: Text.Wrap
        text: "How would you like to fill in your background?"
        textStyle: "headlineSmall"
        color: AppTheme.txtPrimary
    }
    AppText {
        width: parent.width
        wrapMode: Text.Wrap
        text: "We can look up publicly available information, or you can walk through a few quick questions yourself."
        textStyle: "bodyMedium"
        color: AppTheme.txtSecondary
    }
    ElegantCard {
        width: parent.width
        padding: 0
        spacing: 0
        component ChoiceRow: AbstractButton {
            id: row
            property string title
            property string subtitle
            property string iconAsset
            property bool highlighted: false
            width: parent ? parent.width : 0
            implicitHeight: rowContent.implicitHeight + 32
            activeFocusOnTab: true
            Keys.onReturnPressed: clicked()
            Keys.onSpacePressed: clicked()
            Accessible.name: title
            readonly property color tint: highlighted ? AppTheme.accent : AppTheme.txtTertiary
            background: Rectangle {
                color: row.hovered ? AppTheme.bgSecondary : "transparent"
                FocusRing { control: row; ringRadius: 6 }
            }
            contentItem: Item {
                Row {
                    id: rowContent
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 32
                    spacing: 12
                    Rectangle {
                        width: 40; height: 40; radius: 10
                        color: row.highlighted ? AppTheme.withAlpha(AppTheme.accent, 0.12) : AppTheme.bgSecondary
                        SvgIcon { anchors.centerIn: parent; width: 20; height: 20; source: row.iconAsset; color: row.tint }
                    }
                    Column {
                        width: parent.width - 40 - 20 - 24
                        spacing: 2
                        AppText { width: parent.width; wrapMode: Text.Wrap; text: row.title; textStyle: "titleSmall"; color: AppTheme.txtPrimary }
                        AppText { width: parent.width; wrapMode: Text.Wrap; text: row.subtitle; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                    }
                    SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/ui_chevron_right.svg"; color: row.tint }
                }
            }
        }
        ChoiceRow {
            objectName: "choiceAutomatic"
            highlighted: true
            iconAsset: "assets/icons/ui_search.svg"
            title: "Look me up automatically"
            subtitle: "We research you from public sources and your connected accounts. You review and edit what we find. Takes 2 to 3 minutes."
            onClicked: choice.automatic()
        }
        Rectangle { width: parent.width; height: 1; color: AppTheme.bdrLight }
        ChoiceRow {
            objectName: "choiceSelf"
            iconAsset: "assets/icons/ui_edit.svg"
            title: "I'll tell you myself"
            subtitle: "Answer 4 to 6 focused questions. Takes about 2 minutes."
            onClicked: choice.selfAnswer()
        }
    }
    AppText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Both paths build the same profile for the engine to work from."
        textStyle: "bodySmall"
        color: AppTheme.txtTertiary
    }
}
