import QtQuick
import App.Core
import App.Theme

// The assistant's mark in the strategize step: a 32-px circle with a soft diagonal accent gradient
// and the sparkles glyph.
Rectangle {
    width: 32
    height: 32
    radius: 16
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: AppTheme.withAlpha("#D97548", 0.16) }
        GradientStop { position: 1; color: AppTheme.withAlpha("#B85C2E", 0.10) }
    }
    SvgIcon { anchors.centerIn: parent; width: 16; height: 16; source: "assets/icons/ui_sparkles.svg"; color: "#D97548" }
}
