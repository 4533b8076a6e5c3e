import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import App.Theme

// Turns the router's list of pages for one navigator into StackView operations: the pages both
// lists share (by key) stay, the rest are popped and pushed. The entering or leaving page plays
// its route's transition; the page beneath stays still.
StackView {
    id: stack
    property var pages: []
    property var registry: null
    // Its pages cover the whole window, outside the shell (the root navigator): with no shell top
    // bar around them, a page's scaffold draws its own bar at every width.
    property bool coversWindow: false
    property var _keys: []
    property var _transitions: []
    property string _transition: "default"

    // The first page this navigator shows can be made over the frames that follow: the skeleton
    // stands in its place at once, so the window never waits on one long stretch making the whole
    // page, and the page replaces it when it is complete. A navigation before then makes the pages
    // at once, as any other.
    property bool incubatesFirstPage: false
    property Component firstPageSkeleton: null
    property var _incubation: null
    property Item _incubated: null
    signal firstPageReady()

    // forward / reverse durations and the motion of each transition
    readonly property int enterMs: _transition === "fade" ? 250 : 300
    readonly property int exitMs: 300
    readonly property bool slides: _transition === "slideFromLeft" || _transition === "slideFromRight"
    readonly property real fromX: _transition === "slideFromLeft" ? -width : (_transition === "slideFromRight" ? width : 0)
    readonly property real fromScale: _transition === "scale" ? 0.8 : 1.0
    readonly property var curve: [0.42, 0.0, 0.58, 1.0, 1.0, 1.0]

    onPagesChanged: sync()
    Component.onCompleted: sync()
    // A page still being made when the navigator goes (the window closing) is never shown.
    Component.onDestruction: _abandonIncubation()
    // Once the stack comes to rest, only its top page is drawn, as it stands at the end of its
    // transition: a navigation made while another still played cuts that one short, and would
    // otherwise leave a page it left drawn under the new one, or a page half faded in.
    onBusyChanged: if (!busy) settle()

    // A page made here rather than by the stack is not the stack's to delete: it goes once the
    // stack has let it go.
    function _releaseIncubated() {
        if (_incubated && !busy && find(function(item) { return item === stack._incubated }) === null) {
            _incubated.destroy()
            _incubated = null
        }
    }

    function _abandonIncubation() {
        if (!_incubation)
            return
        _incubation.abandoned = true
        _incubation = null
        ShellChromeState.firstPageMaking = false
        // The skeleton stands for no page: everything is made anew.
        _keys = []
        _transitions = []
    }

    // The page's files start loading with the skeleton; its objects are made once the skeleton's
    // frame is out (and, at the app's start, once the window has told that its first frame is
    // shown), in the incubation controller's slices, a frame drawn between them.
    Connections {
        target: stack.Window.window
        enabled: !!stack._incubation && !stack._incubation.started
        function onFrameSwapped() {
            stack._incubation.drawn = true
            stack._incubateFirst()
        }
    }
    Connections {
        target: ShellChromeState
        enabled: !!stack._incubation && !stack._incubation.started
        function onFirstFrameShownChanged() { stack._incubateFirst() }
    }
    // A window that draws no frame (hidden, or not yet shown) still gets its page. A shown one
    // waits for its frame, however long that takes on a loaded machine: the page made before the
    // skeleton's frame would hold that frame back.
    Timer {
        interval: 100
        running: !!stack._incubation && !(stack.Window.window && stack.Window.window.visible)
        onTriggered: {
            stack._incubation.drawn = true
            stack._incubateFirst()
        }
    }

    function _incubateFirst() {
        const job = _incubation
        if (!job || job.started || !job.drawn || !ShellChromeState.firstFrameShown)
            return
        job.started = true
        ShellChromeState.firstPageMaking = true
        // Read now: the callbacks below may run while the engine is going (the window closing),
        // when nothing of this file's scope may be looked up.
        const loading = Component.Loading
        if (job.component.status === loading) {
            job.component.statusChanged.connect(function(status) {
                if (status !== loading && !job.abandoned)
                    stack._incubateLoaded(job)
            })
            return
        }
        _incubateLoaded(job)
    }

    function _incubateLoaded(job) {
        if (job.abandoned)
            return
        const component = job.component
        const ready = Component.Ready
        const failed = Component.Error
        if (component.status !== ready) {
            // A page that cannot be made here is made by the stack, which reports why.
            _abandonIncubation()
            sync()
            return
        }
        const made = function(object) {
            if (job.abandoned) {
                object.destroy()
                return
            }
            stack._incubation = null
            stack._incubated = object
            stack.replace(stack.get(0, StackView.DontLoad), object, StackView.Immediate)
            stack.settle()
            ShellChromeState.firstPageMaking = false
            stack.firstPageReady()
        }
        const incubator = component.incubateObject(stack, Object.assign({ visible: false }, job.properties))
        if (incubator.status === ready) {
            made(incubator.object)
            return
        }
        incubator.onStatusChanged = function(status) {
            if (job.abandoned) {
                if (status === ready)
                    incubator.object.destroy()
            } else if (status === ready) {
                made(incubator.object)
            } else if (status === failed) {
                stack._abandonIncubation()
                stack.sync()
            }
        }
    }

    // The keyboard across a navigation. The toolkit leaves it on the control that started it
    // (a card, a row, a back button) in the page that goes or is hidden, so the next Tab would start
    // again from the window's top. Unless it is on a control still shown outside this navigator
    // that the keys put there (the rail, a popup) or the page on top chose its own (a field it
    // focused), that page takes it
    // once the stack comes to rest: a page come back to gives it to what held it when it was left
    // (with the focus ring when the keys had put it there), a new page takes it itself, so Tab goes
    // on to its first control.
    property var _heldIn: ({})
    // Tab from an item of a page that is no stop of its own (the page itself, a scroller a press
    // focused) goes on from that item. The toolkit moves only from a stop, or else from the
    // window's top: the keyboard would leave the page for the top bar.
    Keys.onPressed: (event) => {
        if ((event.key !== Qt.Key_Tab && event.key !== Qt.Key_Backtab) || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier)))
            return
        const from = Window.window ? Window.window.activeFocusItem : null
        if (!from || !_inside(from, stack))
            return
        const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier)
        const next = from.nextItemInFocusChain(forward)
        if (next && next !== from) {
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
            event.accepted = true
        }
    }
    property bool _keysToPlace: false
    // The keys opened the page from a section menu's row. A page shown without the menu takes the
    // row away with its column before the stack comes to rest, so this is kept when the pages change.
    property bool _keysFromMenu: false
    // What held the keyboard when the way back was asked: the shell's back button stays shown
    // outside the navigator, and holding it then is no choice of the user's to keep.
    property Item _keysAskedFrom: null

    // A control a page gave the keys to as it was made (a field that asks for them on opening).
    // The stack then gives the focus to the page item itself, which takes it from that control, so
    // it is handed back once the stack comes to rest: what the user types at once lands there.
    property Item _keysAskedInPage: null
    // Only a page made now asks: a page come back to gets the keys where they were when it was left.
    property bool _pageMade: false
    Connections {
        target: stack.Window.window
        enabled: stack._keysToPlace && stack._pageMade
        function onActiveFocusItemChanged() {
            const item = stack.Window.window.activeFocusItem
            if (item && stack._inside(item, stack) && stack.find(function(page) { return page === item }, StackView.DontLoad) === null)
                stack._keysAskedInPage = item
        }
    }

    // A flag a control may carry (a menu row's), read from any item that holds the keys.
    function _flagged(item, name) {
        return item[name] === true
    }
    function _inside(item, ancestor) {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor)
                return true
        }
        return false
    }
    // A page the keys opened from a section menu with no control yet to take them (it is still
    // loading) holds them itself until its first control is drawn, which then takes them, unless
    // the user moved them meanwhile: the keys stay with what the user went for.
    property Item _keysAwaitControl: null
    Connections {
        target: stack.Window.window
        enabled: stack._keysAwaitControl !== null
        function onFrameSwapped() { stack._keysToFirstControl() }
    }
    function _keysToFirstControl() {
        const page = _keysAwaitControl
        const win = Window.window
        if (!page || !win || page !== currentItem || win.activeFocusItem !== page) {
            _keysAwaitControl = null
            return
        }
        const first = page.nextItemInFocusChain(true)
        if (first && first !== page && _inside(first, page)) {
            _keysAwaitControl = null
            first.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    // Before the pages change: where the keyboard is, remembered for the page that holds it.
    function _noteKeys() {
        const win = Window.window
        const holder = win ? win.activeFocusItem : null
        _keysAwaitControl = null
        _keysAskedInPage = null
        _keysToPlace = true
        _keysFromMenu = !!holder && _flagged(holder, "keysFollowToPage") && _flagged(holder, "visualFocus")
                        && !_inside(holder, stack)
        if (!holder)
            return
        const page = currentItem
        const at = _keys.length > 0 ? _keys[_keys.length - 1] : ""
        if (page && at !== "" && holder !== page && _inside(holder, page)) {
            // A plain item (a report's row) a click gave the keys comes back without its ring.
            const byKeys = holder.visualFocus !== undefined ? holder.visualFocus === true
                                                            : holder.activeFocus && !FocusArrivals.byPointer(holder)
            const row = _rowOf(holder, page)
            _heldIn[at] = { item: holder, byKeys: byKeys, row: row, rowKey: row ? row.rowKey : "" }
        }
    }
    // The row around an item that names its record (`rowKey`, a task's card), inside `page`.
    function _rowOf(item, page) {
        for (let p = item; p && p !== page; p = p.parent) {
            if (typeof p.rowKey === "string" && p.rowKey !== "")
                return p
        }
        return null
    }
    // The first shown item under `item` that `match` takes.
    function _shownUnder(item, match) {
        if (!item || !item.visible)
            return null
        if (match(item))
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = _shownUnder(kids[i], match)
            if (hit)
                return hit
        }
        return null
    }
    // Where the keys held in a row go back to: a list that reuses its rows may have given the
    // row left to another record while the page was covered (the record moved in the list), so
    // they go to the same control of the record's row where it now stands, when it is shown;
    // else they stay with the row now at that place.
    function _heldTarget(held, top) {
        if (!held.rowKey || !held.row || held.row.rowKey === held.rowKey)
            return held.item
        const row = _shownUnder(top, function(item) { return item.rowKey === held.rowKey })
        if (!row)
            return held.item
        if (held.item === held.row)
            return row
        const name = held.item.objectName
        const control = name !== "" ? _shownUnder(row, function(item) { return item.objectName === name }) : null
        return control || row
    }
    function _placeKeys() {
        if (!_keysToPlace || busy)
            return
        _keysToPlace = false
        const fromMenu = _keysFromMenu
        _keysFromMenu = false
        const top = currentItem
        const win = Window.window
        if (!top || !win)
            return
        // Where the toolkit left it: in a page hidden or gone, on the page itself (the stack
        // gives its top page the focus), on the navigator or an item around it, or on a control
        // the navigation hid (the top bar's back button).
        const now = win.activeFocusItem
        const askedFrom = _keysAskedFrom
        _keysAskedFrom = null
        // A button outside that a pointer press focused (a menu row, a rail item) is no place the
        // user chose for the keys: left there, Space or Return would open its page again from the
        // page just shown, and Tab would walk the menu before reaching the page. Keys that walk
        // the rail and open a page from it stay there, so the next Tab goes on along it.
        const pressedOutside = now instanceof T.AbstractButton && !(now as T.AbstractButton).visualFocus
        // A section menu's row the keys opened the page from is no place to keep them: the page
        // is what the user went for, and Tab would first walk the rest of the menu to reach it.
        // The page's first control takes them, with its ring, as a Tab into the page would; so too
        // when the page is shown without the menu and the row went with it (unless the page chose a
        // control of its own), or the keys would be left on nothing the user can see.
        const rowGone = fromMenu && !(now && now !== top && _inside(now, top))
        // The control the page asked for keeps the keys, unless the user has put them elsewhere
        // since (another control of the page, a popup).
        const asked = _keysAskedInPage
        _keysAskedInPage = null
        if (asked && asked !== top && asked.visible && asked.enabled && _inside(asked, top)
                && (!now || now === top || now === askedFrom || rowGone || pressedOutside || now.keysFollowToPage === true)) {
            asked.forceActiveFocus(Qt.OtherFocusReason)
            return
        }
        if (rowGone || (now && !pressedOutside && now.keysFollowToPage === true && !_inside(now, stack))) {
            const first = top.nextItemInFocusChain(true)
            if (first && first !== top && _inside(first, top)) {
                first.forceActiveFocus(Qt.TabFocusReason)
            } else {
                top.forceActiveFocus(Qt.OtherFocusReason)
                _keysAwaitControl = top
            }
            return
        }
        if (now && now !== top && now !== askedFrom && now.visible
                && (_inside(now, top) || (!_inside(now, stack) && !_inside(stack, now) && !pressedOutside)))
            return
        const at = _keys.length > 0 ? _keys[_keys.length - 1] : ""
        const held = _heldIn[at]
        delete _heldIn[at]
        const target = held && held.item ? _heldTarget(held, top) : null
        if (target && target.visible && target.enabled && _inside(target, top))
            target.forceActiveFocus(held.byKeys ? Qt.TabFocusReason : Qt.OtherFocusReason)
        else
            top.forceActiveFocus(Qt.OtherFocusReason)
    }

    // Where the user left the scroll of each page now covered by another. The stack's height can
    // change while a page is covered (a page without the composer on top gives back the composer's
    // room): a view at the foot of its content is pulled up as the stack grows, and would come back
    // that much higher than it was left. Kept as the page is covered, put back as it shows again,
    // for every view of the page, those inside another view's content too (a card's section in a
    // list that pages sideways).
    property var _scrollsHeld: []
    function _scrollersOf(item, into) {
        const kids = item ? item.children || [] : []
        for (let i = 0; i < kids.length; ++i) {
            const kid = kids[i]
            if (!kid || !kid.visible)
                continue
            if (kid.contentY !== undefined && kid.contentHeight !== undefined && kid.flickableDirection !== undefined)
                into.push({ view: kid, y: kid.contentY })
            _scrollersOf(kid, into)
        }
        return into
    }
    function _holdScrolls(page) {
        if (!page)
            return
        _scrollsHeld = _scrollsHeld.filter(function(held) { return held.page !== page })
        _scrollsHeld.push({ page: page, views: _scrollersOf(page, []) })
    }
    function _restoreScrolls(page) {
        const kept = []
        for (const held of _scrollsHeld) {
            if (held.page === page) {
                for (const mark of held.views) {
                    if (mark.view && mark.view.contentY !== undefined && mark.view.contentY !== mark.y)
                        mark.view.contentY = mark.y
                }
            } else if (held.page && find(function(item) { return item === held.page }, StackView.DontLoad) !== null) {
                kept.push(held)
            }
        }
        _scrollsHeld = kept
    }

    function settle() {
        _releaseIncubated()
        for (let i = 0; i < depth - 1; ++i) {
            const below = get(i, StackView.DontLoad)
            if (below)
                below.visible = false
        }
        const top = currentItem
        if (top) {
            top.visible = true
            top.opacity = 1
            top.x = 0
            top.scale = 1
        }
        _placeKeys()
    }

    function sync() {
        if (!registry)
            return
        const want = pages || []
        if (_incubation && !(want.length === 1 && _keys.length === 1 && want[0].key === _keys[0]))
            _abandonIncubation()
        if (incubatesFirstPage && firstPageSkeleton && depth === 0 && _keys.length === 0 && want.length === 1) {
            _keys = [want[0].key]
            _transitions = [want[0].transition || "default"]
            const b = registry.build(want[0])
            push(firstPageSkeleton, {}, StackView.Immediate)
            // Its files load on the type loader's thread from now on, while the shell is made and
            // drawn; kept on the job so the component lives until the page is made.
            _incubation = { abandoned: false, started: false, drawn: false, url: b.url, properties: b.properties,
                            component: Qt.createComponent(b.url, Component.Asynchronous) }
            return
        }
        let common = 0
        while (common < _keys.length && common < want.length && _keys[common] === want[common].key)
            common++
        if (common === _keys.length && common === want.length)
            return
        _noteKeys()
        // The page on top now is covered or goes: its scroll as the user left it, before the
        // stack's height follows the new path.
        if (common === _keys.length && want.length > common)
            _holdScrolls(currentItem)
        // Going back plays the leaving page's own transition in reverse; anything else plays the
        // transition of the page that comes on top.
        const backOnly = common === want.length && common < _keys.length && common > 0
        _keysAskedFrom = backOnly && Window.window ? Window.window.activeFocusItem : null
        _pageMade = want.length > common
        const next = want.length > 0 ? want[want.length - 1] : null
        _transition = backOnly ? _transitions[_transitions.length - 1]
                               : (next ? (next.transition || "default") : "default")
        if (common === 0 && depth > 0) {
            // Nothing shared: replace the whole stack, the first new page with its transition.
            const items = []
            for (let i = 0; i < want.length; ++i) {
                const b = registry.build(want[i])
                items.push(b.url, b.properties)
            }
            if (items.length > 0)
                replace(null, items)
            else
                clear()
        } else {
            if (common < _keys.length) {
                // The page kept on top may never have been shown (the pages under the top of a
                // chain are made only when needed): made now, or the pop would find no page to
                // stop at and take every page but the first, and the one left would be the wrong one.
                if (common === 0) clear()
                else pop(get(common - 1, StackView.ForceLoad), common === want.length ? StackView.PopTransition : StackView.Immediate)
            }
            if (common === want.length)
                _restoreScrolls(currentItem)
            for (let i = common; i < want.length; ++i) {
                const b = registry.build(want[i])
                push(b.url, b.properties, i === want.length - 1 && depth > 0 ? StackView.PushTransition : StackView.Immediate)
            }
        }
        _keys = want.map(function(p) { return p.key })
        _transitions = want.map(function(p) { return p.transition || "default" })
        // A page that is no longer in the stack keeps no place for the keyboard.
        for (const key in _heldIn) {
            if (_keys.indexOf(key) < 0)
                delete _heldIn[key]
        }
        _releaseIncubated()
        if (!busy)
            _placeKeys()
    }

    pushEnter: Transition {
        ParallelAnimation {
            NumberAnimation { property: "opacity"; from: stack.slides ? 1 : 0; to: 1; duration: stack.enterMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.curve }
            NumberAnimation { property: "x"; from: stack.fromX; to: 0; duration: stack.enterMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.curve }
            NumberAnimation { property: "scale"; from: stack.fromScale; to: 1; duration: stack.enterMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.curve }
        }
    }
    pushExit: Transition { PauseAnimation { duration: stack.enterMs } }
    popEnter: Transition { PauseAnimation { duration: stack.exitMs } }
    popExit: Transition {
        ParallelAnimation {
            NumberAnimation { property: "opacity"; from: 1; to: stack.slides ? 1 : 0; duration: stack.exitMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.curve }
            NumberAnimation { property: "x"; from: 0; to: stack.fromX; duration: stack.exitMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.curve }
            NumberAnimation { property: "scale"; from: 1; to: stack.fromScale; duration: stack.exitMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.curve }
        }
    }
    replaceEnter: pushEnter
    replaceExit: pushExit
}
