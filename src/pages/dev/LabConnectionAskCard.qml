import QtQuick
import App.Core
import App.Theme
import App.Views.Dev

// One account the assistant asks to read: its logo tile in the provider's brand colour, label, and
// either the reason with "Connect" / "Get help", or (reonboarding with a handle) the connected account
// with the "Connected" badge. Its buttons take a tap and do nothing.
Item {
    id: card
    property var ask: ({})
    property string mode: "fresh"
    readonly property bool needsHelp: ask.needsHelp === true
    readonly property string brandHex: LabFixtures.providerBrandColor(ask.provider || "")
    // On the dark theme a near-black brand (X's) would vanish: it is drawn in the primary text colour.
    readonly property color rawBrand: brandHex.length > 0 ? brandHex : AppTheme.txtSecondary
    readonly property color brand: AppTheme.isDark && brandHex.length > 0
                                   ? (rawBrand.hslLightness < 0.3 ? AppTheme.txtPrimary : AppTheme.accentAdaptedFor(AppTheme.isDark, rawBrand))
                                   : rawBrand
    readonly property string asset: AppTheme.providerIconAsset(ask.provider || "")
    readonly property bool connected: LabFixtures.askConnected(ask, mode)
    implicitHeight: Math.max(36, textColumn.implicitHeight) + 32

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.04) : Qt.rgba(1, 1, 1, 0.5)
        border.width: 0.6
        border.color: card.needsHelp ? AppTheme.withAlpha(AppTheme.txtTertiary, 0.18) : AppTheme.withAlpha(card.brand, 0.22)
    }
    Rectangle {
        id: tile
        objectName: "askTile"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        radius: 10
        color: card.needsHelp ? AppTheme.withAlpha(AppTheme.txtTertiary, 0.08) : AppTheme.withAlpha(card.brand, 0.10)
        SvgIcon {
            objectName: "askIcon"
            readonly property bool logo: !card.needsHelp && card.asset.length > 0
            anchors.centerIn: parent
            width: logo ? 20 : 18
            height: width
            source: card.needsHelp ? "assets/icons/help.svg" : (logo ? card.asset : "assets/icons/link.svg")
            color: card.needsHelp ? AppTheme.txtSecondary : AppTheme.withAlpha(card.brand, 0.95)
        }
    }
    Column {
        id: textColumn
        x: tile.x + tile.width + 12
        anchors.verticalCenter: parent.verticalCenter
        width: card.width - x - 16 - 12 - trailing.width
        spacing: 2
        AppText {
            objectName: "askLabel"
            width: parent.width
            text: card.ask.label || ""
            size: 14
            weight: Font.Bold
            lineHeightFactor: 1.3
            color: AppTheme.txtPrimary
        }
        AppText {
            objectName: "askLine"
            width: parent.width
            text: card.connected ? "Connected · " + card.ask.handle : (card.ask.reason || "")
            size: 12
            weight: card.connected ? Font.DemiBold : Font.Normal
            color: card.connected ? AppTheme.withAlpha(card.brand, 0.95) : AppTheme.txtSecondary
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
    }
    Item {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: card.connected ? badge.implicitWidth : cta.implicitWidth
        height: card.connected ? badge.implicitHeight : cta.implicitHeight

        // The "Connected" badge.
        Rectangle {
            id: badge
            objectName: "connectedBadge"
            visible: card.connected
            implicitWidth: badgeRow.implicitWidth + 16
            implicitHeight: badgeRow.implicitHeight + 8
            width: implicitWidth
            height: implicitHeight
            radius: height / 2
            color: AppTheme.withAlpha(card.brand, 0.10)
            border.width: 0.6
            border.color: AppTheme.withAlpha(card.brand, 0.30)
            Row {
                id: badgeRow
                anchors.centerIn: parent
                spacing: 4
                SvgIcon { width: 12; height: 12; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/ui_check.svg"; color: AppTheme.withAlpha(card.brand, 0.95) }
                AppText { text: "Connected"; size: 11; weight: Font.Bold; letterSpacing: 0.4; color: AppTheme.withAlpha(card.brand, 0.95) }
            }
        }
        // The call to action: "Connect" in the brand colour, or "Get help" for a custom setup.
        LabTappable {
            id: cta
            objectName: "askCta"
            visible: !card.connected
            property string label: card.needsHelp ? "Get help" : "Connect"
            Accessible.name: label
            implicitWidth: ctaRow.implicitWidth + 24
            implicitHeight: ctaRow.implicitHeight + 12
            width: implicitWidth
            height: implicitHeight
            ringRadius: height / 2
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: card.needsHelp ? "transparent" : AppTheme.withAlpha(card.brand, 0.10)
                border.width: card.needsHelp ? 0.8 : 0.6
                border.color: card.needsHelp ? AppTheme.withAlpha(AppTheme.txtTertiary, 0.30) : AppTheme.withAlpha(card.brand, 0.30)
            }
            Row {
                id: ctaRow
                anchors.centerIn: parent
                spacing: 4
                AppText {
                    objectName: "ctaLabel"
                    text: cta.label
                    size: 12
                    weight: Font.Bold
                    letterSpacing: 0.2
                    color: card.needsHelp ? AppTheme.txtSecondary : AppTheme.withAlpha(card.brand, 0.95)
                }
                SvgIcon {
                    width: 12
                    height: 12
                    anchors.verticalCenter: parent.verticalCenter
                    source: card.needsHelp ? "assets/icons/help.svg" : "assets/icons/arrow_right.svg"
                    color: card.needsHelp ? AppTheme.txtSecondary : AppTheme.withAlpha(card.brand, 0.95)
                }
            }
        }
    }
}
