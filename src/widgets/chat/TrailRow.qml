import QtQuick
import App.Core
import App.Theme

// One step of the reasoning strip: its icon with a connector line below, and its message.
Item {
    id: row
    property string message: ""
    property string icon: "settings"
    property bool connector: false
    property bool animateEntry: false
    implicitHeight: 24
    // The step icons are drawn from the theme's set; keys without one of their own share a glyph.
    readonly property var glyphs: ({ thinking: "ui_bulb", search: "ui_search", social: "ui_bubbles", profile: "ui_person",
                                     team: "ui_group", post: "ui_message", calendar: "ui_calendar", analytics: "ui_chart",
                                     task: "ui_check", contact: "ui_envelope", news: "ui_newspaper", settings: "ui_more" })
    SvgIcon {
        x: 1; y: 1
        width: 13; height: 13
        source: "assets/icons/" + (row.glyphs[row.icon] || "ui_more") + ".svg"
        color: AppTheme.withAlpha(AppTheme.warmTextMutedClr, 0.45)
    }
    Rectangle {
        visible: row.connector
        x: 7; y: 16
        width: 1; height: 8
        color: AppTheme.withAlpha(AppTheme.warmBorderSubtleClr, 0.5)
    }
    AppText {
        x: 24
        width: row.width - 24
        text: row.message
        size: 12
        elide: Text.ElideRight
        maximumLineCount: 1
        color: AppTheme.warmTextMutedClr
    }
    // A new row fades in while rising by 30 % of its height into place, once.
    opacity: animateEntry ? 0 : 1
    transform: Translate { id: rise; y: row.animateEntry ? row.implicitHeight * 0.3 : 0 }
    Component.onCompleted: if (animateEntry) entry.start()
    ParallelAnimation {
        id: entry
        NumberAnimation { target: row; property: "opacity"; from: 0; to: 1; duration: 180; easing.type: Easing.OutQuad }
        NumberAnimation { target: rise; property: "y"; from: row.implicitHeight * 0.3; to: 0; duration: 180; easing.type: Easing.OutQuad }
    }
}
