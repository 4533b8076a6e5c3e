import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A time of day picked on wheels: hours and minutes, plus a morning/afternoon wheel where the
// locale writes times on a 12-hour clock. Quick Controls 6.4 has no time picker of its own.
// `hour` (0-23) and `minute` (0-59) are both what it shows and what the user picked; `edited()`
// fires only for the user's own turns of a wheel (or a key press on one), never for a value set
// from outside. Tests pin `locale` so the clock does not follow the machine's.
FocusScope {
    id: picker
    property int hour: 0
    property int minute: 0
    property int minuteStep: 1
    property var locale: Qt.locale()
    property int visibleItemCount: 5
    property real rowHeight: 36
    signal edited()

    // Qt's time formats mark the period with "AP"/"ap"/"A"/"a"; literals in quotes do not count.
    readonly property bool twelveHour: /a/i.test(String(locale.timeFormat(Locale.ShortFormat)).replace(/'[^']*'/g, ""))
    readonly property string text: new Date(2000, 0, 1, hour, minute).toLocaleTimeString(locale, Locale.ShortFormat)
    readonly property alias hourWheel: hourWheel
    readonly property alias minuteWheel: minuteWheel
    readonly property alias periodWheel: periodWheel

    implicitWidth: wheels.implicitWidth
    implicitHeight: rowHeight * visibleItemCount
    activeFocusOnTab: false

    // While the wheels are being placed from `hour`/`minute` (or built), their index changes are
    // not the user's.
    property bool _placing: false
    property bool _ready: false

    function _place() {
        _placing = true
        const h = Math.max(0, Math.min(23, hour))
        hourWheel.currentIndex = twelveHour ? h % 12 : h
        periodWheel.currentIndex = h >= 12 ? 1 : 0
        const step = Math.max(1, minuteStep)
        minuteWheel.currentIndex = Math.min(minuteWheel.count - 1, Math.floor(Math.max(0, Math.min(59, minute)) / step))
        _placing = false
    }

    function _take() {
        if (_placing || !_ready || hourWheel.count !== (twelveHour ? 12 : 24))
            return
        let h = hourWheel.currentIndex
        if (twelveHour)
            h = hourWheel.currentIndex + (periodWheel.currentIndex === 1 ? 12 : 0)
        const m = minuteWheel.currentIndex * Math.max(1, minuteStep)
        if (h === hour && m === minute)
            return
        _placing = true
        hour = h
        minute = m
        _placing = false
        edited()
    }

    onHourChanged: if (!_placing) _place()
    onMinuteChanged: if (!_placing) _place()
    onTwelveHourChanged: _place()
    onMinuteStepChanged: _place()
    Component.onCompleted: { _place(); _ready = true }

    component Wheel: Tumbler {
        id: wheel
        property var labels: []
        model: labels.length
        visibleItemCount: picker.visibleItemCount
        implicitWidth: 56
        implicitHeight: picker.rowHeight * picker.visibleItemCount
        activeFocusOnTab: true
        focusPolicy: Qt.StrongFocus
        onCurrentIndexChanged: picker._take()
        // The mouse wheel as well as a drag: each notch turns the wheel one row (towards the user
        // for the next); Tumbler does not take the wheel by itself.
        function turn(steps) {
            forceActiveFocus(Qt.MouseFocusReason)
            if (count <= 0 || steps === 0)
                return
            const to = currentIndex + steps
            currentIndex = wrap ? ((to % count) + count) % count : Math.max(0, Math.min(count - 1, to))
        }
        property real _wheelRest: 0
        // A click on a row the wheel shows makes it the value. A tap handler (or a mouse area) here
        // takes the press from the wheel's view, which then no longer drags; a point handler only
        // looks on, over the rows, and a press let go where it began (no drag) is a click on the
        // row under it.
        Item {
            anchors.fill: parent
            z: 1
            PointHandler {
                property point _pressedAt
                onActiveChanged: {
                    if (active) {
                        _pressedAt = point.position
                        return
                    }
                    const moved = Math.abs(point.position.y - _pressedAt.y) + Math.abs(point.position.x - _pressedAt.x)
                    if (moved >= Application.styleHints.startDragDistance || wheel.moving)
                        return
                    const rowHeight = wheel.height / Math.max(1, wheel.visibleItemCount)
                    wheel.turn(Math.round((point.position.y - wheel.height / 2) / rowHeight))
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            onWheel: function(event) {
                wheel._wheelRest += event.angleDelta.y
                const notches = wheel._wheelRest > 0 ? Math.floor(wheel._wheelRest / 120) : Math.ceil(wheel._wheelRest / 120)
                wheel._wheelRest -= notches * 120
                wheel.turn(-notches)
                event.accepted = true
            }
        }
        delegate: Component {
            Text {
                required property int index
                text: wheel.labels[index] !== undefined ? wheel.labels[index] : ""
                font.family: AppTheme.fontFamily
                font.pixelSize: 16
                font.weight: index === wheel.currentIndex ? 600 : 400
                color: index === wheel.currentIndex ? AppTheme.txtPrimary : AppTheme.txtSecondary
                opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2 + 0.5)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
            }
        }
        background: Item {
            Rectangle {
                anchors.centerIn: parent
                width: parent.width - 4
                height: picker.rowHeight
                radius: 8
                color: AppTheme.withAlpha(AppTheme.accent, 0.12)
            }
        }
        FocusRing { control: wheel }
    }

    function _pad(n) { return n < 10 ? "0" + n : String(n) }
    function _minuteLabels(step) {
        const out = []
        for (let m = 0; m < 60; m += Math.max(1, step))
            out.push(_pad(m))
        return out
    }
    function _hourLabels(twelve) {
        // 12 first: the wheel reads 12, 1, 2 … 11 and the period wheel says which half.
        if (twelve)
            return ["12", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"]
        const out = []
        for (let h = 0; h < 24; ++h)
            out.push(_pad(h))
        return out
    }

    Row {
        id: wheels
        anchors.centerIn: parent
        spacing: 4
        Wheel {
            id: hourWheel
            objectName: "hourWheel"
            labels: picker._hourLabels(picker.twelveHour)
            Accessible.name: "Hour"
        }
        Text {
            height: hourWheel.height
            text: ":"
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
            font.weight: 600
            color: AppTheme.txtPrimary
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
        }
        Wheel {
            id: minuteWheel
            objectName: "minuteWheel"
            labels: picker._minuteLabels(picker.minuteStep)
            Accessible.name: "Minute"
        }
        Wheel {
            id: periodWheel
            objectName: "periodWheel"
            visible: picker.twelveHour
            wrap: false
            labels: [picker.locale.amText || "AM", picker.locale.pmText || "PM"]
            implicitWidth: 64
            Accessible.name: "AM or PM"
        }
    }
}
