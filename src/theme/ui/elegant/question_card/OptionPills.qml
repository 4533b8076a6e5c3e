import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The option pills of a choice question, wrapping 8 px apart; "No options provided." without
// options. `multi` picks the filled several-choices look.
Item {
    id: pills
    property var options: []
    property var selectedValues: []
    property bool multi: false
    signal tapped(string value)
    // Read through isDark: the theme's colour helpers are plain calls a binding does not follow.
    readonly property color accent: AppTheme.accentAdaptedFor(AppTheme.isDark, AppTheme.primary)
    // The lifted indigo is too pale for words on the dark card (under 3:1) and too light under
    // white words (4.1:1): a picked option's label and a picked fill keep 4.5:1 in both themes.
    readonly property color accentLabel: AppTheme.accentTextFor(AppTheme.isDark, AppTheme.primary)
    readonly property color accentFill: AppTheme.legibleOn(accent, "#F5F8FA", 4.5)
    implicitHeight: options.length === 0 ? none.implicitHeight : flow.implicitHeight
    AppText {
        id: none
        objectName: "noOptions"
        visible: pills.options.length === 0
        width: parent.width
        text: "No options provided."
        textStyle: "bodySmall"
        color: AppTheme.txtTertiary
    }
    Flow {
        id: flow
        width: parent.width
        spacing: 8
        Repeater {
            model: pills.options
            delegate: AbstractButton {
                id: pill
                required property var modelData
                objectName: (pills.multi ? "multi-select-" : "radio-") + modelData.value
                readonly property bool isSelected: pills.selectedValues.indexOf(modelData.value) >= 0
                width: Math.min(implicitWidth, flow.width)
                leftPadding: 16; rightPadding: 16; topPadding: 8; bottomPadding: 8
                hoverEnabled: true
                activeFocusOnTab: true
                checkable: false
                Accessible.role: pills.multi ? Accessible.CheckBox : Accessible.RadioButton
                Accessible.name: modelData.label
                Keys.onSpacePressed: clicked()
                contentItem: AppText {
                    text: pill.modelData.label
                    textStyle: "bodyMedium"
                    weight: pill.isSelected ? 600 : 400
                    letterSpacing: pill.isSelected && pills.multi ? 0.3 : NaN
                    color: pill.isSelected ? (pills.multi ? "#F5F8FA" : pills.accentLabel) : AppTheme.txtPrimary
                    Behavior on color { ColorAnimation { duration: 150 } }
                }
                background: Rectangle {
                    radius: 8
                    color: pill.isSelected ? (pills.multi ? pills.accentFill : AppTheme.withAlpha(pills.accent, 0.08)) : AppTheme.bgSecondary
                    border.width: 1
                    border.color: pill.isSelected ? (pills.multi ? "transparent" : AppTheme.withAlpha(pills.accent, 0.32)) : AppTheme.bdrLight
                    Behavior on color { ColorAnimation { duration: 150 } }
                    Rectangle { anchors.fill: parent; radius: 8; color: pill.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent" }
                    FocusRing { control: pill; ringRadius: 8 }
                }
                onClicked: pills.tapped(modelData.value)
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }
}
