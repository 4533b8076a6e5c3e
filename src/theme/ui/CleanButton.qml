import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A button in one of five variants: primary (gradient, white), secondary (bgSecondary with a
// bdrLight border), outline (txtPrimary border), ghost, and destructive (an outline and label in
// the error colour, for what removes, deletes, withdraws or disconnects). While `isLoading` the label gives way to
// a 16 px spinner and the button takes no taps; disabled or loading it fades to 0.38.
AbstractButton {
    id: button
    property string variant: "primary"
    property bool isLoading: false
    property string iconSource
    readonly property bool active: enabled && !isLoading
    // The label and spinner colour; the variant's own unless a page gives another.
    property color contentColor: variant === "primary" ? "white" : variant === "destructive" ? AppTheme.errorText : AppTheme.txtPrimary
    // The label's size and weight: the labelMedium style at weight 600 unless a page sets them.
    property real labelSize: -1
    property int labelWeight: 600

    leftPadding: 24
    rightPadding: 24
    topPadding: 16
    bottomPadding: 16
    hoverEnabled: true
    activeFocusOnTab: true
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: if (active) clicked()
    Keys.onEnterPressed: if (active) clicked()
    Accessible.role: Accessible.Button
    Accessible.name: text
    // Disabled while what it started is under way, it gets the keys back with its ring.
    FocusRingKeeper { control: button }
    // A press takes the keys from another button, never from a text field.
    PressTakesKeys { button: button }
    opacity: active ? 1.0 : 0.38
    Behavior on opacity { NumberAnimation { duration: 200 } }

    // Taps are swallowed while loading.
    MouseArea { anchors.fill: parent; enabled: button.isLoading; cursorShape: Qt.ArrowCursor }

    background: Item {
        ElegantShadow {
            target: fill
            radius: 6
            shadows: button.variant === "primary" || button.variant === "secondary"
                     ? [{ color: "#04000000", dx: 0, dy: 1, blur: 3, spread: 0 }, { color: "#03000000", dx: 0, dy: 2, blur: 8, spread: -1 }] : []
        }
        Rectangle {
            id: fill
            anchors.fill: parent
            radius: 6
            color: button.variant === "secondary" ? AppTheme.bgSecondary : button.variant === "primary" ? AppTheme.accent : "transparent"
            gradient: button.variant === "primary" ? primaryGradient : null
            objectName: "cleanButtonFill"
            border.width: button.variant === "secondary" || button.variant === "outline" || button.variant === "destructive" ? 1 : 0
            border.color: button.variant === "secondary" ? AppTheme.bdrLight : button.variant === "destructive" ? AppTheme.error : AppTheme.txtPrimary
            Gradient {
                id: primaryGradient
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: AppTheme.accent }
                GradientStop { position: 1; color: "#B85C2E" }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: button.contentColor
            opacity: !button.active ? 0 : button.pressed ? 0.12 : button.hovered ? 0.06 : 0
        }
        FocusRing { control: button; ringRadius: 6 }
    }
    contentItem: Item {
        // Measured from the label's own width: the row's width follows this item's, so taking the
        // row's implicit width here would collapse the label to nothing.
        implicitWidth: button.isLoading ? 16 : label.implicitWidth + (button.iconSource.length > 0 ? 18 + 8 : 0)
        implicitHeight: Math.max(16, row.implicitHeight)
        Row {
            id: row
            visible: !button.isLoading
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: 8
            SvgIcon {
                visible: button.iconSource.length > 0
                width: 18; height: 18
                anchors.verticalCenter: parent.verticalCenter
                source: button.iconSource
                color: button.contentColor
            }
            AppText {
                id: label
                objectName: "buttonLabel"
                width: Math.min(implicitWidth, row.parent.width - (button.iconSource.length > 0 ? 26 : 0))
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textStyle: "labelMedium"
                size: button.labelSize
                weight: button.labelWeight
                color: button.contentColor
            }
        }
        SpinnerIndicator {
            objectName: "loadingSpinner"
            visible: button.isLoading
            anchors.centerIn: parent
            width: 16
            height: 16
            strokeWidth: 2
            color: button.contentColor
        }
    }
    HoverHandler { cursorShape: button.active ? Qt.PointingHandCursor : Qt.ArrowCursor }
}
