import QtQuick
import QtQuick.Templates as T
import App.Core
import App.Theme

// The design's tooltip: the text in the labelSmall style at weight 500 in the primary text colour
// on the card surface, a neutral hairline border, radius 6 and the medium themed shadow, so it
// reads in both themes. Place it inside the control it explains and bind `visible`; it does not
// show while a popup menu, or a popup of the control's own, is open.
T.ToolTip {
    id: tip
    x: parent ? Math.round((parent.width - implicitWidth) / 2) : 0
    y: parent ? parent.height + 6 : 0
    delay: 500
    margins: 6
    padding: 0
    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    implicitWidth: Math.min(320, label.implicitWidth + leftPadding + rightPadding)
    implicitHeight: label.implicitHeight + topPadding + bottomPadding
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent
    // Hidden while a popup menu is open: the button's own tooltip would otherwise come up over the
    // menu it just opened (the tooltip shows after its delay, so it lands above the menu).
    // So too while a popup the control opened is open (a filter button's list): hidden at once,
    // not only after the pointer leaves.
    opacity: ModalPresence.menus > 0 || windowWatch.ownPopupOpen ? 0 : 1
    // Closed, its delay too, when the item it explains leaves the window (a list row taken out),
    // and when a modal layer opens over the popup that item sits in (a question asked from a
    // sheet's button): it comes back on the item's next hover.
    readonly property TipWindowWatch windowWatch: TipWindowWatch { popup: tip }

    contentItem: AppText {
        id: label
        objectName: "toolTipText"
        text: tip.text
        textStyle: "labelSmall"
        weight: 500
        color: AppTheme.txtPrimary
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
    background: Item {
        ElegantShadow { target: box; radius: 6; shadows: AppTheme.shadowThemedMd }
        Rectangle {
            id: box
            anchors.fill: parent
            radius: 6
            color: AppTheme.bgCard
            border.width: AppTheme.hairline
            border.color: AppTheme.bdrHairline
        }
    }
}
