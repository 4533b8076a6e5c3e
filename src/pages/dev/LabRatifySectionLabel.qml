import QtQuick
import App.Core
import App.Theme

// A section heading of the ratify step: its glyph and the label in upper case, in the dark accent.
Row {
    property string icon
    property string label
    spacing: 8
    SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: parent.icon; color: "#B85C2E" }
    AppText { objectName: "sectionLabel"; anchors.verticalCenter: parent.verticalCenter; text: parent.label.toUpperCase(); size: 12; weight: Font.Bold; letterSpacing: 0.8; color: "#B85C2E" }
}
