import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// "Right now": the one item that needs the user most, what the assistant sees and would do next,
// and up to three actions (the first the primary one).
Rectangle {
    id: heroCard
    objectName: "briefingHeroCard"
    property var hero: ({})
    property var vm: null
    readonly property color tone: heroCard.hero.toneColor !== undefined && heroCard.hero.toneColor !== null ? heroCard.hero.toneColor : AppTheme.accent
    radius: 6
    height: card.implicitHeight
    gradient: Gradient {
        GradientStop { position: 0; color: AppTheme.withAlpha(heroCard.tone, 0.05) }
        GradientStop { position: 0.6; color: AppTheme.bgCard }
    }
    ElegantCard {
        id: card
        width: parent.width
        accentColor: heroCard.tone
        elevation: "lifted"
        padding: 24
        Column {
            width: card.width - 48
            spacing: 0
            AppText { text: "RIGHT NOW"; size: 11; weight: 500; letterSpacing: 1.2; color: AppTheme.txtTertiary }
            Item { width: 1; height: 12 }
            AppText { width: parent.width; text: heroCard.hero.title || ""; size: 22; weight: 600; letterSpacing: 0.1; lineHeightFactor: 1.32; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; elide: Text.ElideNone }
            Item { width: 1; height: 24 }
            Column {
                visible: (heroCard.hero.bullets || []).length > 0
                width: parent.width
                spacing: 4
                bottomPadding: 16
                AppText { text: "WHAT I AM SEEING"; size: 11; weight: 500; letterSpacing: 1.2; color: AppTheme.txtTertiary; bottomPadding: 4 }
                Repeater {
                    model: heroCard.hero.bullets || []
                    delegate: AppText { required property string modelData; width: parent.width; text: modelData; size: 16; letterSpacing: 0.2; lineHeightFactor: 1.55; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
                }
            }
            Column {
                visible: (heroCard.hero.nextLine || "") !== ""
                width: parent.width
                spacing: 8
                bottomPadding: 20
                AppText { text: "WHAT I WOULD DO NEXT"; size: 11; weight: 500; letterSpacing: 1.2; color: AppTheme.txtTertiary }
                AppText { width: parent.width; text: heroCard.hero.nextLine || ""; size: 16; lineHeightFactor: 1.55; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
            }
            Flow {
                width: parent.width
                spacing: 12
                Repeater {
                    model: heroCard.hero.actions || []
                    // The first action is the primary one; the rest are text buttons.
                    delegate: Item {
                        id: slot
                        required property var modelData
                        required property int index
                        implicitWidth: index === 0 ? primaryButton.implicitWidth : secondaryButton.implicitWidth
                        implicitHeight: index === 0 ? primaryButton.implicitHeight : secondaryButton.implicitHeight
                        PrimaryButton {
                            id: primaryButton
                            visible: slot.index === 0
                            text: slot.modelData.label
                            buttonHeight: 44
                            onClicked: heroCard.open(slot.modelData.route)
                        }
                        TextActionButton {
                            id: secondaryButton
                            visible: slot.index !== 0
                            text: slot.modelData.label
                            textColor: AppTheme.txtSecondary
                            onClicked: heroCard.open(slot.modelData.route)
                        }
                    }
                }
            }
        }
    }
    function open(route) {
        if (heroCard.vm && route !== "")
            heroCard.vm.openRoute(route)
    }
}
