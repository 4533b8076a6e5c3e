import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// "How I keep an eye on this": one connection's stream settings. The route's inputs say which
// connection and whether this is the first-time setup right after connecting it.
PageScaffold {
    id: page
    objectName: "connectionSettingsPage"
    property var route: ({})
    property alias viewModel: settings
    title: "How I keep an eye on this"
    showBack: true

    ConnectionSettingsViewModel { id: settings }
    Component.onCompleted: {
        settings.setArguments(route && route.inputs ? route.inputs : {})
        settings.start()
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: states.y + states.height + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        PageStates {
            id: states
            objectName: "connectionSettingsStates"
            x: Math.max(16, (scroller.width - width) / 2)
            y: 24
            width: Math.min(720, scroller.width - 32)
            readonly property var shownItem: children.length > 0 && children[0].item ? children[0].item : null
            height: Math.max(240, shownItem ? shownItem.implicitHeight + noticeRoom : 0)
            viewModel: settings
            skeleton: Component {
                Column {
                    objectName: "connectionSettingsSkeleton"
                    spacing: 16
                    ShimmerLoader { width: 220; height: 18; borderRadius: 4 }
                    ShimmerLoader { width: 320; height: 12; borderRadius: 4 }
                    ShimmerLoader { width: parent.width; height: 120; borderRadius: 12 }
                    ShimmerLoader { width: parent.width; height: 96; borderRadius: 12 }
                }
            }
            errorState: Component {
                Item {
                    implicitHeight: errorCard.height
                    Rectangle {
                        id: errorCard
                        objectName: "connectionSettingsError"
                        width: parent.width
                        height: errorColumn.implicitHeight + 32
                        radius: 12
                        color: AppTheme.withAlpha(AppTheme.accent, 0.08)
                        border.width: 1
                        border.color: AppTheme.withAlpha(AppTheme.accent, 0.4)
                        Column {
                            id: errorColumn
                            x: 16; y: 16
                            width: parent.width - 32
                            spacing: 8
                            AppText { text: "I couldn't load this"; weight: 700; color: AppTheme.txtPrimary }
                            AppText { text: "Please try again in a moment."; color: AppTheme.txtSecondary }
                            CleanButton {
                                objectName: "tryAgainButton"
                                variant: "outline"
                                text: "Try again"
                                onClicked: settings.retry()
                            }
                        }
                    }
                }
            }
            emptyState: Component {
                Item {
                    implicitHeight: emptyCard.height
                    Rectangle {
                        id: emptyCard
                        objectName: "connectionSettingsEmpty"
                        width: parent.width
                        height: emptyColumn.implicitHeight + 32
                        radius: 12
                        color: AppTheme.bgCard
                        border.width: 1
                        border.color: AppTheme.bdrLight
                        Column {
                            id: emptyColumn
                            x: 16; y: 16
                            width: parent.width - 32
                            spacing: 8
                            AppText { text: "I'm not watching this one yet"; weight: 700; color: AppTheme.txtPrimary }
                            AppText { width: parent.width; wrapMode: Text.WordWrap; text: settings.emptyText; color: AppTheme.txtSecondary }
                        }
                    }
                }
            }
            content: Component { SettingsForm {} }
        }
    }

    component SectionCard: Rectangle {
        id: card
        property string label
        property color edge: AppTheme.bdrLight
        default property alias body: inner.data
        width: parent ? parent.width : 400
        opacity: enabled ? 1 : 0.5
        height: inner.implicitHeight + 48
        radius: 12
        color: AppTheme.bgCard
        border.width: 1
        border.color: edge
        AppText { x: 16; y: 14; text: card.label; weight: 700; color: AppTheme.txtPrimary }
        Column { id: inner; x: 16; y: 40; width: parent.width - 32; spacing: 8 }
    }

    component SettingsForm: Column {
        spacing: 16

        Rectangle {
            objectName: "firstTimeIntro"
            visible: settings.firstTime
            width: parent.width
            height: visible ? introColumn.implicitHeight + 28 : 0
            radius: 12
            color: AppTheme.withAlpha(AppTheme.successClr, 0.1)
            border.width: 1
            border.color: AppTheme.withAlpha(AppTheme.successClr, 0.4)
            Column {
                id: introColumn
                x: 14; y: 14
                width: parent.width - 28
                spacing: 4
                AppText { objectName: "introTitle"; text: settings.introTitle; weight: 700; color: AppTheme.txtPrimary }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: AppTheme.txtSecondary
                    text: "A couple of quick choices and I'll start watching this for you. You can tune any of it later from Connected Accounts."
                }
            }
        }

        Column {
            width: parent.width
            spacing: 4
            AppText { objectName: "settingsTitle"; text: settings.title; size: 18; weight: 700; color: AppTheme.txtPrimary }
            AppText { width: parent.width; wrapMode: Text.WordWrap; text: settings.headerLine; color: AppTheme.txtSecondary }
            AppText { objectName: "sourceLine"; text: settings.sourceLine; color: AppTheme.txtTertiary }
        }

        SectionCard {
            objectName: "accountHealth"
            visible: !settings.firstTime
            label: "Account health"
            edge: settings.failed ? AppTheme.accent : AppTheme.bdrLight
            Row {
                spacing: 8
                Rectangle { width: 10; height: 10; radius: 5; anchors.verticalCenter: parent.verticalCenter; color: settings.failed ? AppTheme.accent : AppTheme.successClr }
                AppText { objectName: "statusLine"; text: settings.statusLine; color: AppTheme.txtPrimary }
            }
            AppText {
                visible: settings.failed
                width: parent.width
                wrapMode: Text.WordWrap
                color: AppTheme.txtSecondary
                text: "Re-grant access so I can keep watching for you. I'll pick up where I left off."
            }
            Row {
                width: parent.width
                spacing: 8
                PrimaryButton {
                    objectName: "reconnectButton"
                    visible: settings.failed
                    width: (parent.width - 8) / 2
                    text: settings.reconnecting ? "Opening…" : "Reconnect"
                    enabled: !settings.busy
                    onClicked: settings.reconnect()
                }
                // While the browser is out for the reconnect: Cancel in place of "Sync now", for
                // a browser the user left.
                CleanButton {
                    objectName: "cancelReconnectButton"
                    visible: settings.failed && settings.reconnecting
                    width: (parent.width - 8) / 2
                    height: 44
                    variant: "outline"
                    text: "Cancel"
                    onClicked: settings.cancelConnecting()
                }
                CleanButton {
                    objectName: "syncOutlinedButton"
                    visible: settings.failed && !settings.reconnecting
                    width: (parent.width - 8) / 2
                    height: 44
                    variant: "outline"
                    text: settings.syncing ? "Syncing…" : "Sync now"
                    enabled: !settings.busy
                    onClicked: settings.syncNow()
                }
                PrimaryButton {
                    objectName: "syncButton"
                    visible: !settings.failed
                    width: parent.width
                    text: settings.syncing ? "Syncing…" : "Sync now"
                    enabled: !settings.busy
                    onClicked: settings.syncNow()
                }
            }
        }

        SectionCard {
            objectName: "watchSection"
            // What is being saved stays as it is until the answer is in.
            enabled: !settings.saving
            visible: settings.surfaces.length > 0
            label: "What I'll watch"
            AppText {
                width: parent.width
                wrapMode: Text.WordWrap
                color: AppTheme.txtSecondary
                text: "Pick the things you want me to keep an eye on. You can change this any time."
            }
            Repeater {
                model: settings.surfaces
                delegate: AbstractButton {
                    id: surfaceRow
                    required property var modelData
                    objectName: "surface_" + modelData.key
                    width: parent.width
                    height: surfaceText.implicitHeight + 20
                    checkable: true
                    checked: modelData.watched
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: modelData.label
                    onClicked: settings.toggleSurface(modelData.key)
                    background: Rectangle {
                        radius: 10
                        color: surfaceRow.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
                        border.width: 1
                        border.color: AppTheme.bdrLight
                        FocusRing { control: surfaceRow; ringRadius: 10 }
                    }
                    contentItem: Item {
                        Rectangle {
                            x: 10
                            anchors.verticalCenter: parent.verticalCenter
                            width: 18; height: 18; radius: 4
                            color: surfaceRow.modelData.watched ? AppTheme.accent : "transparent"
                            border.width: 1.5
                            border.color: surfaceRow.modelData.watched ? AppTheme.accent : AppTheme.txtSecondary
                            SvgIcon { anchors.centerIn: parent; visible: surfaceRow.modelData.watched; width: 12; height: 12; source: "assets/icons/check.svg"; color: "white" }
                        }
                        Column {
                            id: surfaceText
                            x: 40
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 50
                            AppText { text: surfaceRow.modelData.label; weight: 600; color: AppTheme.txtPrimary }
                            AppText { width: parent.width; wrapMode: Text.WordWrap; text: surfaceRow.modelData.description; color: AppTheme.txtSecondary }
                        }
                    }
                }
            }
        }

        SectionCard {
            objectName: "deliverySection"
            enabled: !settings.saving
            visible: settings.showsDelivery
            label: "When I tell you"
            Row {
                width: parent.width
                spacing: 8
                ModeOption { objectName: "modeRealtime"; mode: "REALTIME"; label: "Right away"; line: "Ping me the moment something happens." }
                ModeOption { objectName: "modeAggregated"; mode: "AGGREGATED"; label: "In batches"; line: "Roll them up and tell me on a schedule." }
            }
            ElegantDivider { visible: settings.aggregated; width: parent.width }
            AppText { visible: settings.aggregated; text: "How long I batch them up"; weight: 600; color: AppTheme.txtPrimary }
            AppText {
                objectName: "windowRangeLine"
                visible: settings.aggregated
                width: parent.width
                wrapMode: Text.WordWrap
                // Red while the window is outside its range: Save waits for a valid one.
                color: settings.windowValid ? AppTheme.txtSecondary : "#D9534F"
                text: "I'll roll everything into one update each window. 1 to 1440 minutes."
            }
            Row {
                visible: settings.aggregated
                spacing: 8
                ElegantTextField {
                    id: windowField
                    objectName: "windowField"
                    width: 120
                    minBoxHeight: 40
                    verticalInset: 8
                    sideInset: 12
                    validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                    inputMethodHints: Qt.ImhDigitsOnly
                    // Red at rest while the window is outside its range, as the range line is.
                    restBorderColor: settings.windowValid ? AppTheme.bdrLight : "#D9534F"
                    restBorderWidth: settings.windowValid ? 0.6 : 1
                    Accessible.name: "Batch window in minutes"
                    onEdited: (value) => settings.setWindowText(value)
                }
                // The field shows the page's window whenever it changes, after a typed edit too:
                // typing sets the field's text, which would end a plain binding to it.
                Binding { target: windowField; property: "text"; value: settings.windowText }
                AppText { text: "minutes"; anchors.verticalCenter: parent.verticalCenter; color: AppTheme.txtSecondary }
            }
        }

        SectionCard {
            objectName: "cadenceSection"
            enabled: !settings.saving
            visible: settings.showsCadence
            label: "How often I check in"
            AppText {
                width: parent.width
                wrapMode: Text.WordWrap
                color: AppTheme.txtSecondary
                text: "I'll go look at this every so often and tell you what's new. Pick a preset or set your own."
            }
            ManualCadencePicker {
                objectName: "cadencePicker"
                width: parent.width
                valueMinutes: settings.cadenceMinutes
                minMinutes: 5
                maxMinutes: 1440
                onChanged: (minutes) => settings.setCadence(minutes)
                onValidChanged: settings.setCadenceValid(valid)
            }
        }

        Item {
            width: parent.width
            height: 44
            SpinnerIndicator { visible: settings.saving; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20 }
            PrimaryButton {
                objectName: "saveButton"
                visible: !settings.saving
                anchors.right: parent.right
                text: settings.saveLabel
                enabled: settings.canSave
                onClicked: settings.save()
            }
        }
    }

    component ModeOption: AbstractButton {
        id: option
        property string mode
        property string label
        property string line
        readonly property bool marked: settings.webhookMode === mode
        width: (parent.width - 8) / 2
        height: optionColumn.implicitHeight + 24
        focusPolicy: Qt.StrongFocus
        Accessible.name: label
        Accessible.checked: marked
        onClicked: settings.setWebhookMode(mode)
        background: Rectangle {
            radius: 10
            color: AppTheme.bgCard
            border.width: option.marked ? 1.5 : 1
            border.color: option.marked ? AppTheme.accent : AppTheme.bdrLight
            FocusRing { control: option; ringRadius: 10 }
        }
        contentItem: Item {
            Rectangle {
                x: 12; y: 12
                width: 18; height: 18; radius: 9
                color: option.marked ? AppTheme.accent : "transparent"
                border.width: 1.5
                border.color: option.marked ? AppTheme.accent : AppTheme.txtSecondary
                SvgIcon { anchors.centerIn: parent; visible: option.marked; width: 11; height: 11; source: "assets/icons/check.svg"; color: "white" }
            }
            Column {
                id: optionColumn
                x: 40; y: 12
                width: parent.width - 52
                AppText { text: option.label; weight: 600; color: AppTheme.txtPrimary }
                AppText { width: parent.width; wrapMode: Text.WordWrap; text: option.line; color: AppTheme.txtSecondary }
            }
        }
    }
}
