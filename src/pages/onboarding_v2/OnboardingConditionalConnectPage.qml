import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// The walker's conditional-connect step: the accounts the picked outcomes still need, a native
// gap connected in the browser, an assisted one set up by a specialist on request, the footer
// with "Skip for now" and "Continue". Without gaps it shows the skeleton while the empty answer is
// sent; a failure of that shows the error view with "Retry".
Item {
    id: page
    property var route
    readonly property alias viewModel: vm
    objectName: "onboardingConditionalConnectPage"
    OnboardingConditionalConnectViewModel { id: vm }
    KeysBackAfterAnswer { id: keys; viewModel: vm }
    Component { id: skipMenu; OnboardingSkipAction {} }

    Connections {
        target: page.Window.window
        function onVisibilityChanged(visibility) {
            if (visibility === Window.Minimized || visibility === Window.Hidden)
                vm.appBackgrounded()
            else
                vm.appResumed()
        }
    }

    OnboardingChromeShell {
        anchors.fill: parent
        showBack: false
        showSkip: !vm.ownerRuns
        skipAction: skipMenu
        header: progressHeader

        // Acting for another account: its owner connects what its outcomes still need.
        AppText {
            objectName: "connectOwnerRuns"
            visible: vm.ownerRuns
            anchors.centerIn: parent
            width: Math.min(520, parent.width - 48)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "The account's owner connects its accounts. You can see them on Connected Accounts."
            color: AppTheme.txtSecondary
        }
        PageStates {
            visible: !vm.ownerRuns
            anchors.fill: parent
            viewModel: vm
            skeleton: loadingView
            errorState: errorView
            content: contentView
            onRetry: vm.bootstrap()
        }
    }
    Component {
        id: progressHeader
        OnboardingProgressStrip {}
    }
    Component {
        id: loadingView
        Item {
            OnboardingSkeleton {
                x: Math.max(24, (parent.width - width) / 2)
                y: 24
                width: Math.min(1008, parent.width - 48)
                height: parent.height - 24
            }
        }
    }
    Component {
        id: errorView
        OnboardingInitErrorView {
            title: "We couldn't pull up the accounts you still need to connect."
            message: vm.errorMessage
            onRetry: vm.bootstrap()
        }
    }
    Component {
        id: contentView
        Item {
            // No gaps: the empty answer is on its way and the walker comes next.
            Loader {
                anchors.fill: parent
                active: vm.gaps.count === 0
                sourceComponent: loadingView
            }
            Flickable {
                id: flick
                objectName: "conditionalScroller"
                anchors.fill: parent
                visible: vm.gaps.count > 0
                contentWidth: width
                contentHeight: body.implicitHeight + 64
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar {}
                FocusFollower { flickable: flick }
                Column {
                    id: body
                    Component.onCompleted: keys.cards = body
                    x: (flick.width - width) / 2
                    y: 32
                    width: Math.min(1008, flick.width - 48)
                    spacing: 12
                    OnboardingHeroHeader {
                        width: parent.width
                        title: "One last thing: these unlock what you asked for"
                        subtitle: "The outcomes you picked rely on these accounts. Connect them now and we can deliver everything you asked for end-to-end."
                    }
                    Item { width: 1; height: 8 }
                    Repeater {
                        model: vm.gaps
                        delegate: GapTile {
                            required property var modelData
                            width: body.width
                            row: modelData
                        }
                    }
                    AppText {
                        objectName: "commitError"
                        width: parent.width
                        visible: vm.commitError.length > 0
                        horizontalAlignment: Text.AlignRight
                        text: vm.commitError
                        textStyle: "bodySmall"
                        wrapMode: Text.WordWrap
                        color: AppTheme.errorText
                    }
                    Column {
                        objectName: "continueFooter"
                        width: parent.width
                        spacing: 8
                        AppText {
                            objectName: "continueHint"
                            anchors.right: parent.right
                            width: Math.min(implicitWidth, parent.width)
                            visible: !vm.canContinue && !vm.saving
                            horizontalAlignment: Text.AlignRight
                            text: "Wire each account so we can deliver what you asked for. If now isn't the moment, skip and we'll nudge you later."
                            textStyle: "bodySmall"
                            wrapMode: Text.WordWrap
                            color: AppTheme.txtSecondary
                        }
                        Row {
                            anchors.right: parent.right
                            spacing: 12
                            TextActionButton {
                                id: skipButton
                                objectName: "skipButton"
                                Component.onCompleted: keys.footerSkip = skipButton
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Skip for now"
                                enabled: !vm.busy
                                onClicked: vm.skip()
                            }
                            PrimaryButton {
                                id: continueButton
                                objectName: "continueButton"
                                Component.onCompleted: keys.footerContinue = continueButton
                                text: vm.saving ? "Saving..." : "Continue"
                                enabled: vm.canContinue && !vm.busy
                                onClicked: vm.continueStep()
                            }
                        }
                    }
                }
            }
        }
    }

    // One gap: a native one's square, name, rationale, "Needed for:" chips and its connect action;
    // an assisted one's category square, note and request action.
    component GapTile: ElegantCard {
        id: tile
        required property var row
        objectName: "gapTile-" + row.provider
        // The keys stay on a native tile's one button that can be pressed: Connect gives way to
        // Cancel while the browser is out, so they go on to Cancel; Cancel gives way to Connect
        // once the attempt ends (by Cancel or by its answer), so they go back to Connect. On their
        // way to Cancel still, they keep the way they came onto Connect; from Cancel, the way they
        // came onto it. A tile connected has no button left: the page's keeper hands them on to
        // Continue, to the next card still to do, or to the card itself.
        KeysHandOn { id: tileKeys; scope: tile }
        // The card holds the keys once connected while nothing else on the page is left to do.
        FocusRing { parent: tile; control: tile; ringRadius: tile.radius }
        readonly property bool connecting: row.connecting
        onConnectingChanged: {
            if (!connecting && !row.connected && !row.covered && (tileKeys.waiting || cancelButton.activeFocus))
                tileKeys.handOn(actionButton.objectName, tileKeys.waiting)
            if (tileKeys.waiting)
                tileKeys.recheck()
        }
        // Connect stays off until the page's request is over, a turn after the tile's answer.
        Connections {
            target: vm
            function onBusyChanged() {
                if (tileKeys.waiting)
                    tileKeys.recheck()
            }
        }
        Item {
            width: parent.width
            height: Math.max(glyph.height, texts.implicitHeight, action.height)
            ConnectProviderGlyph {
                id: glyph
                brandColor: tile.row.color
                asset: tile.row.asset
                known: tile.row.assisted || tile.row.hasChrome
                neutral: tile.row.assisted || tile.row.neutral
                neutralIcon: !tile.row.assisted ? "assets/icons/ui_briefcase.svg"
                             : tile.row.category === "erp" ? "assets/icons/ui_chart.svg"
                             : tile.row.category === "crm" ? "assets/icons/ui_group.svg"
                             : tile.row.category === "pos" ? "assets/icons/ui_board.svg"
                             : tile.row.category === "camera_iot" ? "assets/icons/ui_camera.svg"
                             : "assets/icons/ui_sparkles.svg"
            }
            Column {
                id: texts
                x: glyph.width + 12
                width: parent.width - x - action.width - 12
                anchors.verticalCenter: tile.row.assisted ? undefined : parent.verticalCenter
                spacing: 4
                AppText {
                    objectName: "gapName"
                    width: parent.width
                    text: tile.row.name
                    textStyle: "titleSmall"
                    weight: 600
                    wrapMode: tile.row.assisted ? Text.WordWrap : Text.NoWrap
                    elide: tile.row.assisted ? Text.ElideNone : Text.ElideRight
                    color: AppTheme.txtPrimary
                }
                AppText {
                    objectName: "gapRationale"
                    width: parent.width
                    visible: text.length > 0
                    text: tile.row.rationale
                    textStyle: "bodySmall"
                    wrapMode: Text.WordWrap
                    color: AppTheme.txtSecondary
                }
                Flow {
                    objectName: "neededFor"
                    width: parent.width
                    visible: tile.row.chips.length > 0
                    spacing: 6
                    AppText {
                        height: 20
                        verticalAlignment: Text.AlignVCenter
                        text: "Needed for:"
                        textStyle: "labelSmall"
                        color: AppTheme.txtSecondary
                    }
                    Repeater {
                        model: tile.row.chips
                        delegate: ElegantToneChip {
                            required property string modelData
                            objectName: "neededChip"
                            label: modelData
                            tone: "neutral"
                        }
                    }
                }
                AppText {
                    objectName: "assistedNote"
                    width: parent.width
                    visible: tile.row.assisted
                    text: tile.row.requested ? "A specialist will reach out within a day or two."
                                             : "We don't have a one-click connection for this yet. Our team can set it up with you."
                    textStyle: "bodySmall"
                    wrapMode: Text.WordWrap
                    color: AppTheme.txtSecondary
                }
            }
            Item {
                id: action
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                readonly property bool pill: tile.row.assisted ? tile.row.requested : (tile.row.connected || tile.row.covered)
                readonly property bool spinning: tile.row.assisted ? tile.row.requesting : tile.row.connecting
                width: pill ? statusPill.implicitWidth : spinning ? waiting.implicitWidth : actionButton.implicitWidth
                height: pill ? statusPill.implicitHeight : spinning ? waiting.implicitHeight : actionButton.implicitHeight
                ConnectStatusPill {
                    id: statusPill
                    visible: action.pill
                    positive: tile.row.assisted || tile.row.connected
                    showCheck: !tile.row.assisted && tile.row.connected
                    text: tile.row.assisted ? "On it" : tile.row.connected ? "Connected" : "Covered"
                }
                // While the browser is out: the spinner, and Cancel for a browser the user left
                // (a setup request has no browser to give up on).
                Row {
                    id: waiting
                    visible: !action.pill && action.spinning
                    anchors.centerIn: parent
                    spacing: 10
                    SpinnerIndicator {
                        objectName: "tileSpinner"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        color: AppTheme.accentAdaptedFor(AppTheme.isDark, "#3D4A94")
                    }
                    CleanButton {
                        id: cancelButton
                        objectName: "cancelConnectButton"
                        visible: !tile.row.assisted
                        variant: "outline"
                        text: "Cancel"
                        onClicked: vm.cancelConnecting()
                    }
                }
                PrimaryButton {
                    id: actionButton
                    objectName: tile.row.assisted ? "requestButton" : "connectButton"
                    visible: !action.pill && !action.spinning
                    buttonHeight: 36
                    topPadding: 8
                    bottomPadding: 8
                    leftPadding: 16
                    rightPadding: 16
                    text: tile.row.assisted ? "Request setup" : "Connect"
                    enabled: !vm.busy
                    onClicked: {
                        keys.pressing(actionButton, tile.row.assisted ? null : tile)
                        if (tile.row.assisted) {
                            vm.requestAssisted(tile.row.category)
                        } else {
                            tileKeys.handOn(cancelButton.objectName)
                            vm.connectProvider(tile.row.provider)
                        }
                    }
                }
            }
        }
    }
}
