import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// The country mark at the foot of the rail: the brand's flag, 16 × 16 in a 32 × 32 box.
Item {
    width: 32
    height: 32
    FlagMark { anchors.centerIn: parent; size: 16 }
    HoverHandler { id: hover }
    ToolTipSlot { shown: hover.hovered; text: ShellTheme.madeInText }
}
