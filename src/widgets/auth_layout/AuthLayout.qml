import QtQuick
import QtQuick.Controls
import App.Core
import App.Views.Common
import App.Theme

// The frame of the signed-out pages: top bar, brand logo, a centred card with title, subtitle
// and the page's form, an optional footer and the brand footer, over a decorative background.
Rectangle {
    id: layout
    property string title
    property string subtitle
    property var helpAction: null
    property Component footer: null
    property bool showBackButton: false
    // What the back control does; null for the top bar's default.
    property var backAction: null
    default property alias form: formColumn.data
    color: AppTheme.bg

    // A tap that no control takes removes keyboard focus.
    MouseArea { anchors.fill: parent; onClicked: layout.forceActiveFocus() }

    // The decorative background: two soft glows (small images drawn scaled), a grid of dots (a
    // tiled image) and two hatched patches, each piece at its own size: no window-sized canvas
    // painted in script after the first frame.
    Item {
        id: decor
        anchors.fill: parent
        clip: true
        readonly property bool dark: AppTheme.isDark
        Image {
            // Centred 100 px in from the right edge and 80 px down, 160 px across its radius.
            x: parent.width - 100 - 160
            y: 80 - 160
            width: 320
            height: 320
            smooth: true
            source: decor.dark ? "image://bundled/assets/decor/auth_glow_top_dark.png" : "image://bundled/assets/decor/auth_glow_top_light.png"
        }
        Image {
            // Centred 120 px in from the left edge and 100 px up from the bottom, 200 px across.
            x: 120 - 200
            y: parent.height - 100 - 200
            width: 400
            height: 400
            smooth: true
            source: decor.dark ? "image://bundled/assets/decor/auth_glow_bottom_dark.png" : "image://bundled/assets/decor/auth_glow_bottom_light.png"
        }
        Image {
            // A dot every 40 px, the first at (20, 20); a 40 px tile, asked for in device pixels.
            anchors.fill: parent
            fillMode: Image.Tile
            sourceSize.width: 40
            sourceSize.height: 40
            source: decor.dark ? "image://bundled/assets/decor/auth_dots_dark.png" : "image://bundled/assets/decor/auth_dots_light.png"
        }
        HatchLines {
            x: 20
            y: 40
            width: 200
            height: 120
            rotation: -30
            color: decor.dark ? Qt.rgba(1, 1, 1, 0.03) : Qt.rgba(0xCB/255, 0xBF/255, 0xA4/255, 0.12)
        }
        HatchLines {
            x: parent.width - 30 - 180
            y: parent.height - 60 - 100
            width: 180
            height: 100
            rotation: 36
            color: decor.dark ? Qt.rgba(1, 1, 1, 0.03) : Qt.rgba(0xCB/255, 0xBF/255, 0xA4/255, 0.12)
        }
    }

    Component { id: themeToggle; ThemeToggleAction {} }
    Component { id: helpButton; HelpAction { pressAction: layout.helpAction } }

    PageTopBar {
        id: bar
        width: parent.width
        color: "transparent"
        showBack: layout.showBackButton
        backAction: layout.backAction
        fallbackRoute: "/login"
        actions: layout.helpAction ? [themeToggle, helpButton] : [themeToggle]
    }

    Flickable {
        id: scroller
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        contentHeight: column.height
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: column
            width: Math.min(440, scroller.width) - 48
            x: (scroller.width - width) / 2
            // The room above the logo gives way first when the window is short, so the brand footer
            // stays whole in the window while everything fits; shorter still, the page scrolls.
            Item { width: 1; height: Math.max(16, Math.min(layout.height * 0.08, scroller.height - belowTop.height)) }
            Column {
                id: belowTop
                width: parent.width
                SvgIcon {
                    // The brand mark, tinted with the primary text colour.
                    objectName: "authLogo"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 120
                    height: 120
                    source: ShellViewState.splashLogoAsset
                    color: AppTheme.txtPrimary
                }
                Item { width: 1; height: 40 }
                Item {
                    // The themed clean card: bgCard, the theme's hairline, radius 16, the themed shadow.
                    objectName: "authCard"
                    width: parent.width
                    height: cardColumn.height + 56
                    ElegantShadow { target: cardSurface; radius: 16; shadows: AppTheme.shadowThemed }
                    Rectangle {
                        id: cardSurface
                        anchors.fill: parent
                        radius: 16
                        color: AppTheme.bgCard
                        border.width: AppTheme.hairline
                        border.color: AppTheme.bdrHairline
                    }
                    Column {
                        id: cardColumn
                        x: 28
                        y: 28
                        width: parent.width - 56
                        AppText {
                            objectName: "authTitle"
                            width: parent.width
                            text: layout.title
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            elide: Text.ElideNone
                            size: 22
                            weight: 700
                            letterSpacing: 0
                            lineHeightFactor: 1.2
                            color: AppTheme.txtPrimary
                        }
                        Item { width: 1; height: 8 }
                        AppText {
                            objectName: "authSubtitle"
                            width: parent.width
                            text: layout.subtitle
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            elide: Text.ElideNone
                            size: 16
                            weight: 400
                            letterSpacing: 0
                            lineHeightFactor: 1.4
                            color: AppTheme.txtSecondary
                        }
                        Item { width: 1; height: 24 }
                        Column {
                            id: formColumn
                            width: parent.width
                            spacing: 16
                        }
                    }
                }
                Item { width: 1; height: layout.footer ? 24 : 0 }
                Loader { width: parent.width; sourceComponent: layout.footer; active: layout.footer !== null }
                Item { width: 1; height: 40 }
                BrandFooter { objectName: "brandFooter"; anchors.horizontalCenter: parent.horizontalCenter }
                Item { width: 1; height: 16 }
            }
        }
    }
}
