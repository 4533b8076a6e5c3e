import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// Which of the places or constituencies the research found the owner runs should be tracked:
// every candidate starts selected; "Track these" adds them as operated subjects, "Decide later"
// sends nothing.
ElegantCard {
    id: card
    objectName: "operatesCandidatesCard"
    // {categoryHint, discoveryMode, state, candidates: [{name, canonicalId}]}.
    property alias candidates: cardModel.candidates
    readonly property alias model: cardModel
    signal committed()
    signal dismissed()
    elevation: "lifted"
    accentColor: AppTheme.accent
    spacing: 12

    OperatesCandidatesCardModel {
        id: cardModel
        scopeContext: AppScope.scopeContext
        onCommitted: card.committed()
        onDismissed: card.dismissed()
    }

    AppText {
        objectName: "operatesHeading"
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: cardModel.heading
        textStyle: "titleMedium"
        color: AppTheme.txtPrimary
    }
    Flow {
        id: chips
        width: parent.width
        spacing: 8
        // A toggle makes every chip anew: the chip toggled from the keys keeps them.
        readonly property RowKeysKeeper rowKeys: RowKeysKeeper {}
        Repeater {
            model: cardModel.chips
            delegate: AbstractButton {
                id: chip
                objectName: "candidateChip"
                required property var modelData
                required property int index
                readonly property bool selected: modelData.selected
                text: modelData.name
                implicitWidth: chipText.implicitWidth + 28
                implicitHeight: 34
                activeFocusOnTab: true
                Accessible.role: Accessible.CheckBox
                Accessible.checked: selected
                Accessible.name: text
                Component.onCompleted: chips.rowKeys.made(String(index), chip)
                Keys.onReturnPressed: clicked()
                Keys.onSpacePressed: clicked()
                onClicked: {
                    chips.rowKeys.keep(visualFocus ? String(index) : "")
                    cardModel.toggle(index)
                }
                contentItem: AppText {
                    id: chipText
                    text: chip.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    textStyle: "labelMedium"
                    color: chip.selected ? AppTheme.accent : AppTheme.txtPrimary
                }
                background: Rectangle {
                    radius: 17
                    color: chip.selected ? AppTheme.withAlpha(AppTheme.accent, 0.12) : "transparent"
                    border.width: 1
                    border.color: chip.selected ? AppTheme.accent : AppTheme.bdrLight
                    FocusRing { control: chip; ringRadius: 17 }
                }
            }
        }
    }
    AppText {
        objectName: "operatesError"
        visible: cardModel.errorMessage.length > 0
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: cardModel.errorMessage
        textStyle: "bodySmall"
        color: AppTheme.errorText
    }
    Item {
        width: parent.width
        height: track.height
        Row {
            anchors.right: parent.right
            spacing: 12
            TextActionButton {
                objectName: "operatesDecideLater"
                anchors.verticalCenter: parent.verticalCenter
                text: "Decide later"
                enabled: !cardModel.saving
                onClicked: cardModel.dismiss()
            }
            PrimaryButton {
                id: track
                objectName: "operatesTrack"
                text: cardModel.trackLabel
                enabled: cardModel.canTrack
                onClicked: cardModel.commit()
            }
        }
    }
}
