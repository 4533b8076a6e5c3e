import QtQuick
import QtQuick.Templates as T
import App.Core
import App.Theme

// The keyboard focus mark drawn around a focused control. The full accent (a darker shade of it
// on the light theme) keeps the ring clearly visible against both themes' backgrounds, and a gap
// of two pixels keeps it apart from a control filled with the accent, whose edge it would
// otherwise read as. A control that reaches the sides of the view clipping it (a list's full-width
// row, a card across a narrow column), any edge of its popup's card (a menu's or a sheet's
// full-width row), or any edge of the window, gets the ring just inside its edge instead, where it
// is neither cut off nor drawn past the card onto what lies behind it.
Rectangle {
    id: ring
    objectName: "focusRing"
    // A control shows the ring on visualFocus (keyboard focus, not a click); any other item on
    // active focus it did not take from a click (a tap target that takes the keys on a click takes
    // them with Qt.MouseFocusReason), so a row clicked, or given the keys back as its page shows
    // again after one, shows no ring until the keyboard reaches it.
    property var control
    property real ringRadius: 8
    // Read as the ring shows: a view scrolls its rows up and down, not sideways.
    property bool inside: false
    // Drawn inside at its popup's edge, the ring rounds its corners at least as the card does, so
    // that at the card's own corners it does not stand out of them.
    property real _cardRadius: 0
    // The corners of a popup's card: its background's, or its content's when that is the card.
    function _roundingOf(popupItem) {
        let r = 0
        for (const part of [popupItem.background, popupItem.contentItem])
            if (part && typeof part.radius === "number")
                r = Math.max(r, part.radius)
        return r
    }
    function _within(target, area, sides, ends) {
        const at = target.mapToItem(area, 0, 0)
        return !(sides && (at.x < 4 || at.x + target.width > area.width - 4))
            && !(ends && (at.y < 4 || at.y + target.height > area.height - 4))
    }
    function _cutAtTheSides() {
        _cardRadius = 0
        const target = parent
        if (!target)
            return false
        // The overlay holds every popup's own item: the ring must stay on the card it draws.
        const overlay = T.Overlay.overlay
        let clipSeen = false
        for (let p = target.parent; p; p = p.parent) {
            if (p.clip && !clipSeen) {
                clipSeen = true
                if (!_within(target, p, true, false))
                    return true
            }
            if (overlay && p.parent === overlay) {
                if (!_within(target, p, true, true)) {
                    _cardRadius = _roundingOf(p)
                    return true
                }
                break
            }
        }
        // The window's own edges cut it on every side (a title bar's buttons against its top).
        const window = target.Window.window
        if (!window)
            return false
        const at = target.mapToItem(null, 0, 0)
        return at.x < 4 || at.y < 4 || at.x + target.width > window.width - 4 || at.y + target.height > window.height - 4
    }
    onVisibleChanged: if (visible) inside = _cutAtTheSides()
    // A ring made only once its control has the focus is visible from the start.
    Component.onCompleted: if (visible) inside = _cutAtTheSides()
    anchors.fill: parent
    anchors.margins: inside ? 1 : -4
    radius: inside ? Math.max(0, Math.max(ringRadius, _cardRadius) - 1) : ringRadius + 4
    color: "transparent"
    border.width: 2
    border.color: AppTheme.isDark ? AppTheme.accent : Qt.darker(AppTheme.accent, 1.25)
    visible: !!control && (control.visualFocus !== undefined ? control.visualFocus : control.activeFocus && !arrival.byPointer)
    FocusArrival {
        id: arrival
        item: !!ring.control && ring.control.visualFocus === undefined ? ring.control : null
    }
}
