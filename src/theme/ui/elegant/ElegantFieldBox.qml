import QtQuick
import App.Theme

// The box the themed form and secret fields share: bgCard fill, radius 8; the rest border (0.6 px
// bdrLight unless the field asks otherwise), 1 px accent while `input` has the keys, 1 px error
// red with an error, a faint hairline when disabled (with the field). The `label` sits inside and
// floats to the top once `floated`; the `hint` shows over `textArea` while there is no text. A press
// anywhere on the box gives `input` the keys; one on the text itself goes on to the editor (it
// places the caret there), one beside it ends here, so a tap-to-unfocus area behind the field
// never takes the focus back. The field lays `input` out inside the box.
Rectangle {
    id: box
    property Item input: null
    property string label
    property string hint
    property bool hasText: false
    property bool floated: false
    property bool hasError: false
    // Where the text stands, for the hint laid over it: the editor, or what scrolls it.
    property Item textArea: input
    property real restBorderWidth: 0.6
    property color restBorderColor: AppTheme.bdrLight
    property real hintSize: 15
    property int hintElide: Text.ElideNone
    // A field of several lines wraps its hint within the text's width instead of running it out
    // past the box; the field makes room for the hint's lines (hintHeight).
    property bool hintWraps: false
    readonly property real hintHeight: hintText.visible ? hintText.implicitHeight : 0
    // Room at the box's end that the label and the press area leave to controls laid over it.
    property real labelEndInset: 0
    property real pressEndInset: 0

    readonly property bool focused: input !== null && input.activeFocus

    radius: 8
    color: AppTheme.bgCard
    border.width: !enabled ? AppTheme.hairline : hasError || focused ? 1 : restBorderWidth
    border.color: !enabled ? AppTheme.withAlpha(AppTheme.bdrLight, 0.4)
                : hasError ? AppTheme.error : focused ? AppTheme.accent : restBorderColor

    AppText {
        objectName: "floatingLabel"
        visible: box.label.length > 0
        x: 16
        width: parent.width - 32 - box.labelEndInset
        y: box.floated ? 6 : (parent.height - height) / 2
        text: box.label
        textStyle: "labelMedium"
        size: box.floated ? 12 : 14
        color: box.floated && box.focused ? AppTheme.accent : AppTheme.txtSecondary
    }
    AppText {
        id: hintText
        objectName: "hint"
        z: 1
        visible: !box.hasText && box.hint.length > 0 && (box.label.length === 0 || box.floated)
        x: box.textArea ? box.textArea.x : 16
        y: box.textArea ? box.textArea.y : 0
        width: box.textArea ? box.textArea.width : 0
        text: box.hint
        textStyle: "bodyMedium"
        size: box.hintSize
        elide: box.hintElide
        wrapMode: box.hintWraps ? Text.Wrap : Text.NoWrap
        color: AppTheme.txtTertiary
    }
    MouseArea {
        z: 2
        anchors.fill: parent
        anchors.rightMargin: box.pressEndInset
        cursorShape: Qt.IBeamCursor
        onPressed: (mouse) => {
            if (!box.input)
                return
            box.input.forceActiveFocus(Qt.MouseFocusReason)
            mouse.accepted = !box.input.contains(mapToItem(box.input, mouse.x, mouse.y))
        }
    }
}
