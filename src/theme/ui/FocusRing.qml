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
    // The keys' mark stays at full strength on a control drawn faded (a choice dimmed beside the
    // one picked, a tile in a faded card): opacity passes down to every child, so while the
    // ring's item or an ancestor near it is faded, the mark is drawn by `overFade` from the item
    // above the faded one, over the ring's place, and the ring itself draws none. The search ends
    // at the content of the view scrolling the control, or at a popup's own item, so that the
    // mark scrolls and clips with what it stands on.
    readonly property Item _faded: {
        if (!visible)
            return null
        const overlay = T.Overlay.overlay
        let top = null
        for (let p = parent; p && p.parent; p = p.parent) {
            if (p.opacity < 1)
                top = p
            const up = p.parent
            if (up === overlay || (up.parent instanceof Flickable && up === (up.parent as Flickable).contentItem))
                break
        }
        return top
    }
    // A positioner lays out every child it has, so the mark is drawn from the first item above it.
    readonly property Item _host: {
        if (!_faded)
            return null
        let h = _faded.parent
        while (h.parent && (h instanceof Column || h instanceof Row || h instanceof Flow || h instanceof Grid))
            h = h.parent
        return h
    }
    // The ring's place in the item the mark is drawn from, read again as any item between them
    // moves or is resized.
    readonly property rect _placeInHost: {
        const host = _host
        if (!host)
            return Qt.rect(0, 0, 0, 0)
        for (let p = ring; p && p !== host; p = p.parent) {
            void p.x
            void p.y
            void p.width
            void p.height
            void p.scale
        }
        const from = ring.mapToItem(host, 0, 0)
        const to = ring.mapToItem(host, ring.width, ring.height)
        return Qt.rect(from.x, from.y, to.x - from.x, to.y - from.y)
    }
    readonly property color _mark: AppTheme.isDark ? AppTheme.accent : Qt.darker(AppTheme.accent, 1.25)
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
    border.color: _host ? "transparent" : _mark
    visible: !!control && (control.visualFocus !== undefined ? control.visualFocus : control.activeFocus && !arrival.byPointer)
    Rectangle {
        id: overFade
        objectName: "focusRingOverFade"
        parent: ring._host ? ring._host : ring
        visible: ring._host !== null
        z: 100
        x: ring._placeInHost.x
        y: ring._placeInHost.y
        width: ring._placeInHost.width
        height: ring._placeInHost.height
        radius: ring.radius
        color: "transparent"
        border.width: ring.border.width
        border.color: ring._mark
    }
    FocusArrival {
        id: arrival
        item: !!ring.control && ring.control.visualFocus === undefined ? ring.control : null
    }
}
