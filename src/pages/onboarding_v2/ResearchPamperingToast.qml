import QtQuick
import App.Core
import App.Theme

// One encouraging remark: the hook's text and, when it names one, "via" its source. It fades in
// while visible and out otherwise, over 320 ms; without a hook it is an empty box.
Item {
    id: toast
    objectName: "researchPamperingToast"
    property bool hasHook: false
    property bool shown: false
    property string text
    property string source
    // The widest the toast may be; it is as wide as its words need, up to that.
    property real maxWidth: 520
    TextMetrics { id: textMetrics; font: hookText.font; text: toast.text }
    TextMetrics { id: viaMetrics; font: via.font; text: "via " + toast.source }
    readonly property real naturalWidth: Math.max(textMetrics.advanceWidth, toast.source.length > 0 ? viaMetrics.advanceWidth : 0) + 32 + 28 + 2
    width: Math.min(maxWidth, 520, naturalWidth)
    implicitHeight: hasHook ? card.implicitHeight : 0
    height: implicitHeight
    opacity: hasHook && shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 320; easing.type: Easing.OutCubic } }

    // Under the card, not in it: a shadow drawn inside would veil the card's own fill.
    ElegantShadow {
        visible: toast.hasHook
        target: card
        radius: 12
        shadows: [{ color: Qt.rgba(0, 0, 0, 0.10), dx: 0, dy: 3, blur: 12, spread: 0 }]
    }
    Rectangle {
        id: card
        visible: toast.hasHook
        width: toast.width
        implicitHeight: row.implicitHeight + 24
        height: implicitHeight
        radius: 12
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.withAlpha(AppTheme.accentAdaptedFor(AppTheme.isDark, "#3D4A94"), 0.4)
        Row {
            id: row
            x: 16; y: 12
            spacing: 10
            width: toast.width - 32
            SvgIcon { width: 18; height: 18; source: "assets/icons/ui_sparkles.svg"; color: AppTheme.accentAdaptedFor(AppTheme.isDark, "#3D4A94") }
            Column {
                width: row.width - 28
                spacing: 2
                AppText {
                    id: hookText
                    objectName: "toastText"
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: toast.text
                    textStyle: "bodyMedium"
                    color: AppTheme.txtPrimary
                }
                AppText {
                    id: via
                    objectName: "toastSource"
                    visible: toast.source.length > 0
                    width: parent.width
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: "via " + toast.source
                    textStyle: "labelSmall"
                    color: AppTheme.txtTertiary
                }
            }
        }
    }
}
