import QtQuick

// The keys kept on a row that the keyboard's own action makes anew. A list drawn from an array
// makes every row again when the user moves or chooses one from the keys, and the keys fall with
// the row that held them: the next arrow does nothing, the next Tab starts from the top. Before
// the action, `keep(key)` names the row; each row made calls `made(key, control)`, and once the
// rows made before are gone the named row's control takes the keys back as by Tab, with its ring
// (and scrolled into sight). The rows are made anew within the action's own turn; an action
// that made none (a move at the list's end) leaves nothing waiting for a later remake, which
// would otherwise take the keys from wherever the user had put them since.
QtObject {
    id: keeper
    property string _key: ""
    property Item _control: null

    function keep(key) {
        _key = key
        Qt.callLater(keeper._forget)
    }
    function _forget() { _key = "" }
    function made(key, control) {
        if (key === "" || key !== _key)
            return
        _key = ""
        _control = control
        Qt.callLater(keeper._giveBack)
    }
    function _giveBack() {
        if (_control)
            _control.forceActiveFocus(Qt.TabFocusReason)
        _control = null
    }
}
