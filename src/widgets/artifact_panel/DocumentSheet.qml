import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// A paper-like sheet for a document: centred, at most 800 wide, 24 from the area's edges, never
// shorter than the visible area less 48 (a short document still fills it), scrolling when longer.
// The children given to it go on the sheet, inside its margins.
Flickable {
    id: area
    default property alias content: inner.data
    // The height the content needs; the sheet grows with it.
    property real contentImplicitHeight: 0
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    contentWidth: width
    contentHeight: sheet.height + 48
    ScrollBar.vertical: ScrollBar {}

    flickableData: [
        ElegantShadow { target: sheet; radius: 8; shadows: AppTheme.isDark ? [] : AppTheme.shadowThemed },
        Rectangle {
            id: sheet
            objectName: "documentSheet"
            y: 24
            width: Math.min(800, area.width - 48)
            x: Math.round((area.width - width) / 2)
            height: Math.max(Math.max(0, area.height - 48), area.contentImplicitHeight + 48 + 64)
            radius: 8
            color: AppTheme.documentCanvas
            border.width: AppTheme.hairline
            border.color: AppTheme.bdrHairline
            Item {
                id: inner
                x: 56; y: 48
                width: sheet.width - 112
                height: sheet.height - 112
            }
        }
    ]
}
