import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// The walker's connect step: the persona's accounts, one tile each with its requirement and its
// browser connection, the LinkedIn page to read after the last LinkedIn tile, the footer with its
// hint and "Continue", and the skip. Leaves for the walker once the commit went through.
Item {
    id: page
    property var route
    readonly property alias viewModel: vm
    objectName: "onboardingConnectPage"
    OnboardingConnectViewModel { id: vm }
    KeysBackAfterAnswer { id: keys; viewModel: vm }
    Component { id: skipMenu; OnboardingSkipAction {} }

    // Back from hidden or minimised: a connection finished in the browser shows up.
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

        // Acting for another account: its owner connects its accounts.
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
            emptyState: emptyView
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
            title: "We couldn't pull up your accounts to connect yet."
            message: vm.errorMessage
            onRetry: vm.bootstrap()
        }
    }
    Component {
        id: emptyView
        Item {
            objectName: "connectEmptyView"
            Column {
                anchors.centerIn: parent
                width: Math.min(520, parent.width - 48)
                spacing: 12
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Nothing to connect right now. We'll wire accounts in when we need them."
                    textStyle: "titleMedium"
                    wrapMode: Text.WordWrap
                    color: AppTheme.txtPrimary
                }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Keep going. When an account is needed to deliver an outcome you picked, we'll ask for it then."
                    textStyle: "bodyMedium"
                    wrapMode: Text.WordWrap
                    color: AppTheme.txtSecondary
                }
                PrimaryButton {
                    objectName: "keepGoingButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Keep going"
                    onClicked: vm.skip()
                }
            }
        }
    }
    Component {
        id: contentView
        Flickable {
            id: flick
            objectName: "connectScroller"
            contentWidth: width
            contentHeight: body.implicitHeight + 64
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            FocusFollower { flickable: flick }
            Column {
                id: body
                objectName: "connectBody"
                Component.onCompleted: keys.cards = body
                x: (flick.width - width) / 2
                y: 32
                width: Math.min(1008, flick.width - 48)
                spacing: 12

                OnboardingHeroHeader {
                    width: parent.width
                    title: "Connect the accounts that matter"
                    subtitle: "Point us at the accounts you actually post and respond on. We start watching, drafting, and replying from there. One is enough to get going. More sharpens what we can do for you."
                }
                Item { width: 1; height: 8 }
                Repeater {
                    model: vm.tiles
                    delegate: Column {
                        id: tileBlock
                        required property var modelData
                        required property string provider
                        required property bool pickerAfter
                        width: body.width
                        spacing: 12
                        ProviderTile { width: parent.width; row: tileBlock.modelData }
                        Loader {
                            width: parent.width
                            active: tileBlock.pickerAfter && vm.pickerShown
                            visible: active
                            sourceComponent: companyPicker
                        }
                    }
                }
                Loader {
                    width: parent.width
                    active: vm.pickerAfterTiles
                    visible: active
                    sourceComponent: companyPicker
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
                    // The message pushes the footer down: the footer, to its skip, is brought
                    // back into sight once the column has taken the message into its layout.
                    Connections {
                        target: vm
                        function onCommitErrorChanged() {
                            if (vm.commitError.length > 0)
                                Qt.callLater(() => FocusInSight.reveal(skipButton))
                        }
                    }
                }
                // The footer: the hint while "Continue" cannot work, then the button.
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
                        text: vm.continueHint
                        textStyle: "bodySmall"
                        wrapMode: Text.WordWrap
                        color: AppTheme.txtSecondary
                    }
                    PrimaryButton {
                        id: continueButton
                        objectName: "continueButton"
                        Component.onCompleted: keys.footerContinue = continueButton
                        anchors.right: parent.right
                        text: vm.saving ? "Saving\u2026" : "Continue"
                        enabled: vm.canContinue && !vm.busy
                        onClicked: vm.continueStep()
                    }
                }
                TextActionButton {
                    id: skipButton
                    objectName: "skipButton"
                    Component.onCompleted: keys.footerSkip = skipButton
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Skip for now, I'll connect later"
                    enabled: !vm.busy
                    onClicked: vm.skip()
                }
            }
        }
    }

    // One account: its square, name and requirement, the rationale, the action, and the line that
    // fades in after it was connected.
    component ProviderTile: ElegantCard {
        id: tile
        required property var row
        objectName: "providerTile-" + row.provider
        spacing: 8
        // The keys stay on the tile's one button that can be pressed: Connect gives way to Cancel
        // while the browser is out, so they go on to Cancel; Cancel gives way to Connect once the
        // attempt ends (by Cancel or by its answer), so they go back to Connect. On their way to
        // Cancel still, they keep the way they came onto Connect; from Cancel, the way they came
        // onto it. A tile connected has no button left: the page's keeper hands them on to
        // Continue, to the next card still to do, or to the card itself.
        KeysHandOn { id: tileKeys; scope: tile }
        // The card holds the keys once connected while nothing else on the page is left to do.
        FocusRing { parent: tile; control: tile; ringRadius: tile.radius }
        readonly property bool connecting: row.connecting
        onConnectingChanged: {
            if (!connecting && !row.connected && (tileKeys.waiting || cancelButton.activeFocus))
                tileKeys.handOn(connectButton.objectName, tileKeys.waiting)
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
                known: tile.row.hasChrome
            }
            Column {
                id: texts
                x: glyph.width + 12
                width: parent.width - x - action.width - 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Row {
                    width: parent.width
                    spacing: 8
                    AppText {
                        id: nameText
                        objectName: "tileName"
                        width: Math.min(implicitWidth, parent.width - (badge.visible ? badge.width + 8 : 0))
                        text: tile.row.name
                        textStyle: "titleSmall"
                        weight: 600
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: AppTheme.txtPrimary
                    }
                    // Required in the warning colour, a group in the information colour,
                    // recommended in indigo.
                    Rectangle {
                        id: badge
                        objectName: "tileBadge"
                        readonly property string label: tile.row.badge === "required" ? "Required"
                                                      : tile.row.badge === "group" ? "One of these is enough"
                                                      : tile.row.badge === "recommended" ? "Recommended" : ""
                        readonly property color tone: tile.row.badge === "required" ? AppTheme.warningClr
                                                    : tile.row.badge === "group" ? AppTheme.infoClr
                                                    : AppTheme.accentAdaptedFor(AppTheme.isDark, "#3D4A94")
                        // The text's own tone: the deep indigo is lifted on the dark card, where it
                        // would read under 4.5:1 over its tint; the warning and information colours
                        // are moved just far enough to read at 4.5:1 over theirs, in both looks.
                        readonly property color textTone: tile.row.badge === "recommended"
                                                          ? AppTheme.accentTextFor(AppTheme.isDark, "#3D4A94")
                                                          : AppTheme.legibleOn(tone, Qt.tint(AppTheme.bgCard, badge.color), 4.6)
                        anchors.verticalCenter: parent.verticalCenter
                        visible: label.length > 0
                        width: badgeText.implicitWidth + 16
                        height: badgeText.implicitHeight + 6
                        radius: 4
                        color: AppTheme.withAlpha(tone, 0.12)
                        AppText {
                            id: badgeText
                            objectName: "tileBadgeText"
                            anchors.centerIn: parent
                            text: badge.label
                            size: 11
                            weight: 700
                            color: badge.textTone
                        }
                    }
                }
                AppText {
                    objectName: "tileRationale"
                    width: parent.width
                    visible: text.length > 0
                    text: tile.row.rationale
                    textStyle: "bodySmall"
                    wrapMode: Text.WordWrap
                    color: AppTheme.txtSecondary
                }
            }
            Item {
                id: action
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: tile.row.connected ? connectedPill.implicitWidth
                     : tile.row.connecting ? waiting.implicitWidth : connectButton.implicitWidth
                height: tile.row.connected ? connectedPill.implicitHeight : tile.row.connecting ? waiting.implicitHeight : connectButton.implicitHeight
                ConnectStatusPill {
                    id: connectedPill
                    visible: tile.row.connected
                    text: "Connected"
                }
                // While the browser is out: the spinner, and Cancel for a browser the user left.
                Row {
                    id: waiting
                    visible: !tile.row.connected && tile.row.connecting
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
                        variant: "outline"
                        text: "Cancel"
                        onClicked: vm.cancelConnecting()
                    }
                }
                PrimaryButton {
                    id: connectButton
                    objectName: "connectButton"
                    visible: !tile.row.connected && !tile.row.connecting
                    buttonHeight: 36
                    topPadding: 8
                    bottomPadding: 8
                    leftPadding: 16
                    rightPadding: 16
                    text: "Connect"
                    enabled: !vm.busy
                    onClicked: {
                        keys.pressing(connectButton, tile)
                        tileKeys.handOn(cancelButton.objectName)
                        vm.connectProvider(tile.row.provider)
                    }
                }
            }
        }
        AppText {
            objectName: "readingLine"
            width: parent.width
            text: "Reading your recent posts now."
            textStyle: "labelSmall"
            color: AppTheme.txtSecondary
            opacity: tile.row.justConnected ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 280 } }
        }
    }

    Component {
        id: companyPicker
        ElegantCard {
            objectName: "linkedInPicker"
            spacing: 12
            Row {
                visible: vm.companyConfirmed
                spacing: 8
                SvgIcon { width: 18; height: 18; source: "assets/icons/ui_check.svg"; color: "#0F7B0F"; anchors.verticalCenter: parent.verticalCenter }
                AppText {
                    objectName: "confirmedLine"
                    text: vm.confirmedLine
                    textStyle: "bodyMedium"
                    color: AppTheme.txtPrimary
                }
            }
            Rectangle {
                objectName: "companiesPlaceholder"
                visible: !vm.companyConfirmed && vm.companiesLoading
                width: Math.min(320, parent.width)
                height: 14
                radius: 7
                color: AppTheme.bgSecondary
            }
            Column {
                visible: !vm.companyConfirmed && !vm.companiesLoading
                width: parent.width
                spacing: 10
                AppText {
                    width: parent.width
                    text: "Which LinkedIn page should I read?"
                    textStyle: "titleSmall"
                    weight: 600
                    wrapMode: Text.WordWrap
                    color: AppTheme.txtPrimary
                }
                AppText {
                    width: parent.width
                    text: "I'll read this page's posts to learn your voice and track what's resonating."
                    textStyle: "bodySmall"
                    wrapMode: Text.WordWrap
                    color: AppTheme.txtSecondary
                }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: vm.companies
                        delegate: CompanyChip {
                            required property var modelData
                            company: modelData
                        }
                    }
                }
                AppText {
                    objectName: "companyError"
                    width: parent.width
                    visible: vm.companyError.length > 0
                    text: vm.companyError
                    textStyle: "bodySmall"
                    color: AppTheme.errorText
                }
                // The pages could not be read: Retry reads them again.
                PrimaryButton {
                    id: retryCompaniesButton
                    objectName: "retryCompaniesButton"
                    visible: vm.companiesFailed
                    anchors.right: parent.right
                    text: "Retry"
                    enabled: !vm.busy
                    onClicked: {
                        keys.pressing(retryCompaniesButton)
                        vm.retryCompanies()
                    }
                }
                PrimaryButton {
                    id: confirmCompanyButton
                    objectName: "confirmCompanyButton"
                    visible: !vm.companiesFailed
                    anchors.right: parent.right
                    text: vm.confirmingCompany ? "Saving\u2026" : "Confirm"
                    enabled: vm.selectedSlug.length > 0 && !vm.busy
                    onClicked: {
                        keys.pressing(confirmCompanyButton)
                        vm.confirmCompany()
                    }
                }
            }
        }
    }

    // One LinkedIn page to pick: a person icon before a profile's name, "Page" after a company's.
    component CompanyChip: Rectangle {
        id: chip
        property var company
        readonly property bool selected: vm.selectedSlug === company.slug
        readonly property color indigo: AppTheme.accentAdaptedFor(AppTheme.isDark, "#3D4A94")
        objectName: "companyChip-" + company.slug
        width: chipRow.implicitWidth + 24
        height: 34
        radius: 17
        color: selected ? AppTheme.withAlpha(indigo, 0.12) : "transparent"
        // Whole pixels: a pixel and a half drew uneven sides under the focus ring.
        border.width: selected ? 2 : 1
        border.color: selected ? indigo : AppTheme.bdrLight
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: company.displayName
        Keys.onSpacePressed: vm.selectCompany(company.slug)
        Keys.onReturnPressed: vm.selectCompany(company.slug)
        Behavior on color { ColorAnimation { duration: 150 } }
        Behavior on border.color { ColorAnimation { duration: 150 } }
        FocusRing { control: chip; ringRadius: 17 }
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 6
            SvgIcon {
                visible: !chip.company.isCompany
                width: 14
                height: 14
                anchors.verticalCenter: parent.verticalCenter
                source: "assets/icons/ui_person.svg"
                color: chip.selected ? chip.indigo : AppTheme.txtSecondary
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.company.displayName
                textStyle: "labelLarge"
                color: chip.selected ? chip.indigo : AppTheme.txtPrimary
            }
            ElegantToneChip {
                visible: chip.company.isCompany
                anchors.verticalCenter: parent.verticalCenter
                label: "Page"
                tone: "neutral"
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: vm.selectCompany(chip.company.slug)
        }
    }
}
