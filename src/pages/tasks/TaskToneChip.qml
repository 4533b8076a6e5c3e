import QtQuick
import App.Core
import App.Theme

// The tone chip of the task views: the design system's chip, except that a neutral chip (a step's
// percentage below 100, "Low" priority, "Cancelled") is drawn in the secondary text colour, not in
// the accent orange that the warnings of the same views ("Overdue") use.
Rectangle {
    id: chip
    property string label
    property string tone: "neutral"
    readonly property color toneColor: tone === "neutral" ? AppTheme.txtSecondary : AppTheme.toneColor(tone)
    implicitWidth: text.implicitWidth + 16
    implicitHeight: text.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight
    radius: 4
    color: AppTheme.withAlpha(toneColor, 0.12)
    AppText {
        id: text
        objectName: "chipLabel"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        text: chip.label
        size: 11
        weight: 700
        letterSpacing: 0.3
        lineHeightFactor: 1.2
        color: chip.toneColor
    }
}
