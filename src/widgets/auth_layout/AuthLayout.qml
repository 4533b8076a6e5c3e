import QtQuick
import QtQuick.Controls
import App.Core
import App.Views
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

    Canvas {
        id: decor
        anchors.fill: parent
        readonly property bool dark: AppTheme.isDark
        onDarkChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            function glow(cx, cy, r, color) {
                const g = ctx.createRadialGradient(cx, cy, 0, cx, cy, r)
                g.addColorStop(0, color)
                g.addColorStop(1, "transparent")
                ctx.fillStyle = g
                ctx.beginPath(); ctx.arc(cx, cy, r, 0, Math.PI * 2); ctx.fill()
            }
            glow(width + 60 - 160, -80 + 160, 160, dark ? Qt.rgba(0x3A/255, 0x35/255, 0x30/255, 0.15) : Qt.rgba(0xD4/255, 0xC4/255, 0xA8/255, 0.25))
            glow(-80 + 200, height + 100 - 200, 200, dark ? Qt.rgba(0x35/255, 0x30/255, 0x2A/255, 0.12) : Qt.rgba(0xCA/255, 0xBF/255, 0xA5/255, 0.20))
            ctx.fillStyle = dark ? Qt.rgba(1, 1, 1, 0.05) : Qt.rgba(0xCC/255, 0xC0/255, 0xA8/255, 0.18)
            for (let x = 20; x < width; x += 40)
                for (let y = 20; y < height; y += 40) {
                    ctx.beginPath(); ctx.arc(x, y, 1.2, 0, Math.PI * 2); ctx.fill()
                }
            function lines(px, py, w, h, angle) {
                ctx.save()
                ctx.translate(px + w / 2, py + h / 2)
                ctx.rotate(angle)
                ctx.translate(-w / 2, -h / 2)
                ctx.strokeStyle = dark ? Qt.rgba(1, 1, 1, 0.03) : Qt.rgba(0xCB/255, 0xBF/255, 0xA4/255, 0.12)
                ctx.lineWidth = 0.8
                for (let y = 0; y < h; y += 8) { ctx.beginPath(); ctx.moveTo(0, y); ctx.lineTo(w, y); ctx.stroke() }
                ctx.restore()
            }
            lines(20, 40, 200, 120, -Math.PI / 6)
            lines(width - 30 - 180, height - 60 - 100, 180, 100, Math.PI / 5)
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
            Item { width: 1; height: layout.height * 0.08 }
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
                // The themed clean card: bgCard, a 0.5 px hairline, radius 16, the themed shadow.
                objectName: "authCard"
                width: parent.width
                height: cardColumn.height + 56
                ElegantShadow { target: cardSurface; radius: 16; shadows: AppTheme.shadowThemed }
                Rectangle {
                    id: cardSurface
                    anchors.fill: parent
                    radius: 16
                    color: AppTheme.bgCard
                    border.width: 0.5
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
            BrandFooter { anchors.horizontalCenter: parent.horizontalCenter }
            Item { width: 1; height: 16 }
        }
    }
}
