import QtQuick
import QtQuick.Templates as T
import App.Core
import App.Theme

// The design's drop-down choice: the closed box is an ElegantDropdownButton's (46 px, the card
// surface, a hairline border, the label and a chevron); its list opens below it (above when the
// window has no room below) as the popup menus draw theirs, with the current choice in the accent
// and a check mark. Up and Down change the choice while closed; Space or Return open the list.
T.ComboBox {
    id: control
    objectName: "elegantComboBox"
    // The corners of the box and of its list; a square grid's dialog gives 0 to both.
    property real cornerRadius: 6
    property real listCornerRadius: 10

    implicitWidth: Math.max(160, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 46
    leftPadding: 12
    rightPadding: 12 + 16 + 8
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.ComboBox
    // Return opens the list once the key is let go: the stock box closes an open list on that
    // release, so a list opened on the press only flashed.
    property bool _openOnRelease: false
    Keys.onReturnPressed: (event) => { control._openOnRelease = !popup.visible; event.accepted = true }
    Keys.onEnterPressed: (event) => { control._openOnRelease = !popup.visible; event.accepted = true }
    Keys.onReleased: (event) => {
        if ((event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter) || event.isAutoRepeat || !control._openOnRelease)
            return
        control._openOnRelease = false
        popup.open()
        event.accepted = true
    }

    delegate: T.ItemDelegate {
        id: option
        required property int index
        required property var modelData
        readonly property bool current: control.currentIndex === index
        objectName: "comboOption" + index
        width: ListView.view ? ListView.view.width : 200
        implicitHeight: 36
        leftPadding: 16
        rightPadding: 16
        hoverEnabled: true
        highlighted: control.highlightedIndex === index
        text: control.textRole ? (Array.isArray(control.model) ? modelData[control.textRole] : model[control.textRole]) : modelData
        contentItem: AppText {
            text: option.text
            textStyle: "bodySmall"
            weight: option.current ? 600 : 500
            color: option.current ? AppTheme.controlAccent : AppTheme.txtPrimary
            rightPadding: option.current ? 22 : 0
        }
        background: Rectangle {
            x: 4
            width: parent.width - 8
            radius: 6
            color: option.highlighted || option.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"
            SvgIcon {
                visible: option.current
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 14; height: 14
                source: "assets/icons/ui_check.svg"
                color: AppTheme.controlAccent
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    indicator: SvgIcon {
        x: control.width - control.rightPadding + 8
        y: (control.height - height) / 2
        width: 16; height: 16
        source: "assets/icons/ui_chevron_down.svg"
        color: control.enabled ? AppTheme.txtSecondary : AppTheme.txtTertiary
        rotation: control.popup.visible ? 180 : 0
    }
    contentItem: AppText {
        objectName: "comboLabel"
        text: control.displayText
        textStyle: "labelMedium"
        weight: 500
        color: control.enabled ? AppTheme.txtPrimary : AppTheme.txtTertiary
    }
    background: Rectangle {
        radius: control.cornerRadius
        color: AppTheme.bgCard
        // The theme's hairline at rest, a whole pixel when focused or square (the grid's).
        border.width: control.activeFocus || control.cornerRadius <= 0 ? 1 : AppTheme.hairline
        border.color: control.activeFocus ? AppTheme.controlAccent : AppTheme.bdrStrong
        Rectangle {
            anchors.fill: parent
            radius: control.cornerRadius
            color: control.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08) : control.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
        }
        FocusRing { control: control; ringRadius: control.cornerRadius }
    }

    popup: T.Popup {
        id: list
        objectName: "comboPopup"
        // Below the box when the list fits there, else above it: placed by the list's own height.
        readonly property real windowHeight: control.Window.window ? control.Window.window.height : 0
        readonly property real boxBottom: control.Window.window ? control.mapToItem(null, 0, control.height).y : control.height
        readonly property bool opensAbove: boxBottom + 4 + height > windowHeight - 8 && boxBottom - control.height > windowHeight - boxBottom
        y: opensAbove ? -height - 4 : control.height + 4
        width: control.width
        implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, 320)
        topPadding: 6
        bottomPadding: 6
        leftPadding: 0
        rightPadding: 0
        margins: 8
        ModalPresenceToken { menu: true; active: list.visible }
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
        }
        background: Rectangle {
            radius: control.listCornerRadius
            color: AppTheme.bgCard
            border.width: AppTheme.hairline
            border.color: AppTheme.bdrStrong
        }
        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120; easing.type: Easing.OutQuad } }
    }
    HoverHandler { cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
}
