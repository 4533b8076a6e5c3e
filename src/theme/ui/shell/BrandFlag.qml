import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// The country mark at the foot of the rail: the brand's flag, 16 × 16 in a 32 × 32 box. Its
// tooltip opens to the right, as every rail control's does: placed below, it covered the avatar.
Item {
    objectName: "brandFlag"
    width: 32
    height: 32
    FlagMark { anchors.centerIn: parent; size: 16 }
    RightTooltip { message: ShellTheme.madeInText }
}
