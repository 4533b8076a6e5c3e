import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// "Set time-of-day scheduling": weekly windows (weekdays, a start and an end time) in which a
// campaign's ads run; one to eight windows. LinkedIn keeps no such windows: the dialog says so and
// sends nothing.
ElegantDialogFrame {
    id: dialog
    objectName: "daypartingDialog"
    property var campaign: ({})
    property AdsViewModel vm: AppScope.ads
    // Each {days: [weekday numbers, 0 = Sunday], startMinute, endMinute}.
    property var windows: [{ days: [1, 2, 3, 4, 5], startMinute: 540, endMinute: 1020 }]
    property bool saving: false
    property string error: ""
    property var timeLocale: Qt.locale()
    readonly property bool isLinkedIn: campaign.platform === "linkedin"
    readonly property string platformLabel: campaign.platformLabel || "Meta"
    maxWidth: 520
    barrierDismissible: !saving
    // Return does what the dialog's main button does: saves the windows, or closes the LinkedIn
    // notice, whose only button is "Close".
    onSubmitRequested: dialog.isLinkedIn ? dialog.closeWith(null) : dialog.save()
    submitReady: !dialog.saving

    function fmtTime(minute) {
        return UiLogic.timeOfDay(Math.floor(minute / 60), minute % 60, timeLocale.name)
    }
    function changed(list) { windows = list; error = "" }
    function copy() { return windows.map(function(w) { return { days: w.days.slice(), startMinute: w.startMinute, endMinute: w.endMinute } }) }
    function toggleDay(index, day) {
        const list = copy()
        const at = list[index].days.indexOf(day)
        if (at >= 0) list[index].days.splice(at, 1)
        else list[index].days.push(day)
        changed(list)
    }
    function addWindow() {
        if (windows.length >= 8)
            return
        const list = copy()
        list.push({ days: [0, 6], startMinute: 600, endMinute: 1200 })
        changed(list)
    }
    function removeWindow(index) {
        if (windows.length < 2)
            return
        const list = copy()
        list.splice(index, 1)
        changed(list)
    }
    function setTime(index, which, minute) {
        const list = copy()
        list[index][which] = minute
        changed(list)
    }
    function save() {
        if (saving)
            return
        error = dialog.vm.windowsError(windows)
        if (error.length > 0)
            return
        saving = true
        vm.saveDayparting(campaign, windows)
    }

    Connections {
        target: dialog.vm
        function onChangeDone(key, ok) {
            if (!dialog.saving || key !== dialog.vm.actionKeyOf(dialog.campaign))
                return
            // A refused or unanswered change keeps the dialog open with what was entered, so the
            // user can send it again; the view model's toast says what went wrong.
            if (ok)
                dialog.closeWith(ok)
            else
                dialog.saving = false
        }
    }

    // The time picker of one window's start or end.
    AppPopup {
        id: timePopup
        objectName: "timePopup"
        property int windowIndex: 0
        property string which: "startMinute"
        property string helpText: ""
        parent: T.Overlay.overlay
        modal: true
        dim: true
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        implicitWidth: pickCard.implicitWidth
        implicitHeight: pickCard.implicitHeight
        background: null
        // The card is the whole popup: no frame, no padding, no shade behind it.
        padding: 0
        T.Overlay.modal: Item {}
        function openFor(index, which, help) {
            windowIndex = index
            this.which = which
            helpText = help
            const m = dialog.windows[index][which]
            wheel.hour = Math.floor(m / 60)
            wheel.minute = m % 60
            open()
        }
        // The hour wheel takes the keys at once, so the arrows turn it without a Tab first.
        onOpened: timePopup.keysTo(wheel.hourWheel)
        function accept() {
            dialog.setTime(windowIndex, which, wheel.hour * 60 + wheel.minute)
            close()
        }
        contentItem: ElegantCard {
            id: pickCard
            elevation: "lifted"
            // Return on a wheel sets the time, as "OK" does; the buttons take their own.
            Keys.onReturnPressed: timePopup.accept()
            Keys.onEnterPressed: timePopup.accept()
            Column {
                spacing: 10
                AppText { text: timePopup.helpText; weight: 600 }
                TumblerTimePicker { id: wheel; objectName: "timeWheel"; locale: dialog.timeLocale }
                Row {
                    spacing: 12
                    TextActionButton { objectName: "timeCancel"; text: "Cancel"; onClicked: timePopup.close() }
                    PrimaryButton {
                        objectName: "timeOk"
                        text: "OK"
                        onClicked: timePopup.accept()
                    }
                }
            }
        }
    }

    // The windows scroll inside the dialog once they are taller than the window leaves room for;
    // Cancel and Save stay below them, in sight.
    Item {
        id: body
        width: parent ? parent.width : 480
        // The window's height less the frame's margins and the card's padding (20 each side).
        readonly property real room: dialog.parent ? dialog.parent.height - 80 : column.implicitHeight + footer.height + 14
        height: Math.min(column.implicitHeight + 14 + footer.height, room)
        Flickable {
            id: scroller
            objectName: "daypartingScroller"
            width: parent.width
            height: Math.max(0, body.height - 14 - footer.height)
            contentWidth: width
            contentHeight: column.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            ScrollBar.vertical: ScrollBar { policy: scroller.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
            // A window just added comes into sight, with the way to add the next below it, once the
            // column has made room for it.
            property bool followEnd: false
            onContentHeightChanged: {
                if (!followEnd)
                    return
                followEnd = false
                contentY = Math.max(0, contentHeight - height)
            }
            Column {
                id: column
                width: scroller.width
                spacing: 14
                AppText { objectName: "dialogTitle"; text: "Set time-of-day scheduling"; textStyle: "titleMedium"; weight: 600 }
                AppText {
                    width: parent.width
                    wrapMode: Text.Wrap
                    color: AppTheme.txtSecondary
                    text: dialog.isLinkedIn
                          ? "LinkedIn doesn't support time-of-day scheduling natively. If you want to pause overnight on LinkedIn, set a start/end date via Change schedule instead, or I can run a manual pause/resume cron for you."
                          : (dialog.campaign.name ? "I'll only run \"" + dialog.campaign.name + "\" on " + dialog.platformLabel
                                                  : "I'll only run your ads on " + dialog.platformLabel)
                            + " during the windows you set. Useful when traffic is dead overnight or your team only handles inquiries during business hours."
                }
                Repeater {
                    model: dialog.isLinkedIn ? [] : dialog.windows
                    delegate: ElegantCard {
                        id: windowCard
                        required property var modelData
                        required property int index
                        objectName: "window" + index
                        width: column.width
                        Column {
                            width: parent.width
                            spacing: 10
                            Item {
                                width: parent.width
                                height: 24
                                AppText { text: "Window " + (windowCard.index + 1); weight: 600 }
                                ShellIconButton {
                                    objectName: "removeWindow" + windowCard.index
                                    anchors.right: parent.right
                                    visible: dialog.windows.length >= 2 && !dialog.saving
                                    svgAsset: "assets/icons/ui_close.svg"
                                    iconSize: 14
                                    tip: "Remove"
                                    Accessible.name: "Remove window " + (windowCard.index + 1)
                                    onClicked: dialog.removeWindow(windowCard.index)
                                }
                            }
                            Row {
                                spacing: 6
                                Repeater {
                                    model: [{ l: "S", t: "Sun" }, { l: "M", t: "Mon" }, { l: "T", t: "Tue" }, { l: "W", t: "Wed" },
                                            { l: "T", t: "Thu" }, { l: "F", t: "Fri" }, { l: "S", t: "Sat" }]
                                    delegate: AbstractButton {
                                        id: dayChip
                                        required property var modelData
                                        required property int index
                                        readonly property bool selected: windowCard.modelData.days.indexOf(index) >= 0
                                        objectName: "day" + windowCard.index + "_" + index
                                        width: 34
                                        height: 34
                                        activeFocusOnTab: true
                                        hoverEnabled: true
                                        Accessible.name: modelData.t
                                        ToolTipSlot { shown: dayChip.hovered; delay: 400; text: dayChip.modelData.t }
                                        onClicked: dialog.toggleDay(windowCard.index, index)
                                        background: Rectangle {
                                            radius: 8
                                            color: AppTheme.bgCard
                                            border.width: 1
                                            border.color: dayChip.selected ? AppTheme.accent : AppTheme.bdrLight
                                            FocusRing { control: dayChip; ringRadius: 8 }
                                        }
                                        contentItem: AppText {
                                            text: dayChip.modelData.l
                                            horizontalAlignment: Text.AlignHCenter
                                            weight: dayChip.selected ? 700 : 400
                                            color: dayChip.selected ? AppTheme.accent : "#7D8590"
                                        }
                                    }
                                }
                            }
                            Row {
                                spacing: 12
                                Repeater {
                                    model: [{ label: "From", key: "startMinute", help: "Window start" }, { label: "To", key: "endMinute", help: "Window end" }]
                                    delegate: AbstractButton {
                                        id: timeField
                                        required property var modelData
                                        objectName: "time" + windowCard.index + "_" + modelData.key
                                        width: 150
                                        height: 40
                                        enabled: !dialog.saving
                                        activeFocusOnTab: true
                                        Accessible.name: modelData.label
                                        onClicked: timePopup.openFor(windowCard.index, modelData.key, modelData.help)
                                        background: Rectangle {
                                            radius: 8
                                            color: AppTheme.bgCard
                                            border.width: 1
                                            border.color: AppTheme.bdrLight
                                            FocusRing { control: timeField; ringRadius: 8 }
                                        }
                                        contentItem: Row {
                                            leftPadding: 10
                                            spacing: 6
                                            AppText { anchors.verticalCenter: parent.verticalCenter; text: timeField.modelData.label; color: AppTheme.txtSecondary; size: 12 }
                                            AppText { anchors.verticalCenter: parent.verticalCenter; text: dialog.fmtTime(windowCard.modelData[timeField.modelData.key]) }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                TextActionButton {
                    objectName: "addWindow"
                    visible: !dialog.isLinkedIn && dialog.windows.length < 8
                    enabled: !dialog.saving
                    text: "+ Add another window"
                    textColor: AppTheme.accent
                    onClicked: {
                        scroller.followEnd = true
                        dialog.addWindow()
                    }
                }
            }
        }
        // What is wrong with the windows stands over the buttons, in sight however far the windows
        // are scrolled.
        Column {
            id: footer
            width: parent.width
            anchors.bottom: parent.bottom
            spacing: 14
            AppText { objectName: "windowsError"; visible: dialog.error.length > 0; width: parent.width; wrapMode: Text.Wrap; text: dialog.error; color: AppTheme.toneColor("critical") }
            Row {
                spacing: 12
                anchors.right: parent.right
                TextActionButton { objectName: "cancelButton"; text: dialog.isLinkedIn ? "Close" : "Cancel"; enabled: !dialog.saving; onClicked: dialog.closeWith(null) }
                PrimaryButton { objectName: "saveButton"; visible: !dialog.isLinkedIn; text: dialog.saving ? "" : "Save"; enabled: !dialog.saving; onClicked: dialog.save()
                    SpinnerIndicator { anchors.centerIn: parent; width: 16; height: 16; visible: dialog.saving } }
            }
        }
    }
}
