import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import App.Theme
import App.Views.Settings

// "/onboarding/welcome": the owner's introduction and the social accounts to read, connected in
// the browser from their tiles; "Continue" stores both and opens the persona pick. Coming back to
// the window after it was hidden or minimised (from the browser's sign-in) reads the connections
// again.
Item {
    id: page
    objectName: "onboardingWelcomePage"
    property var route
    readonly property alias viewModel: vm

    OnboardingWelcomeViewModel { id: vm }
    Component.onCompleted: vm.start()

    Connections {
        target: page.Window.window
        ignoreUnknownSignals: true
        function onVisibilityChanged(visibility) {
            if (visibility === Window.Minimized || visibility === Window.Hidden)
                vm.leftForeground()
            else
                vm.returnedToForeground()
        }
    }

    // A tile's Cancel hides itself once the wait ends: the keys go back to its tile.
    KeysHandOn { id: keys; scope: page }

    OnboardingStepScaffold {
        id: scaffold
        anchors.fill: parent
        title: vm.title
        subtitle: vm.subtitle
        loading: vm.loading && !vm.shown
        // Until the profile has been read the page cannot tell a newcomer from a returning owner.
        failedRead: !vm.shown && vm.errorMessage.length > 0 ? vm : null
        onRetryRequested: vm.start()
        saving: vm.busy
        canContinue: vm.canContinue
        onContinueRequested: vm.continueStep()
        body: Component {
            Column {
                id: body
                property int columns: 1
                spacing: 16

                // The introduction.
                ElegantCard {
                    objectName: "introCard"
                    width: parent.width
                    elevation: "standard"
                    spacing: 8
                    ElegantSectionLabel { text: "Tell me about yourself" }
                    // Three to six lines high, whole lines only; past six the text scrolls in
                    // the box, which keeps the caret in sight.
                    TextScrollView {
                        objectName: "introScroller"
                        width: parent.width
                        height: Math.max(3, Math.min(6, introField.lineCount)) * introField.lineHeight
                                + introField.topPadding + introField.bottomPadding
                        AppTextArea {
                            id: introField
                            objectName: "introField"
                            text: vm.introduction
                            onTextChanged: if (text !== vm.introduction) vm.introduction = text
                            placeholderText: "e.g. I run a small poultry farm in Telangana and handle all my buyer relationships myself."
                            placeholderTextColor: AppTheme.txtTertiary
                            color: AppTheme.txtPrimary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 15
                            wrapMode: TextEdit.Wrap
                            // What the user types, shown as typed: never read as markup.
                            textFormat: TextEdit.PlainText
                            leftPadding: 0
                            rightPadding: 0
                            background: null
                            selectByMouse: true
                            KeyNavigation.priority: KeyNavigation.BeforeItem
                            Component.onCompleted: forceActiveFocus()
                        }
                    }
                }

                ElegantSectionLabel { text: "Which accounts should I read for you?" }

                Grid {
                    id: grid
                    objectName: "platformGrid"
                    width: parent.width
                    columns: body.columns
                    columnSpacing: 12
                    rowSpacing: 12
                    Repeater {
                        model: vm.platforms
                        delegate: Column {
                            id: cell
                            required property string id
                            required property string label
                            required property string icon
                            required property bool selected
                            required property bool connected
                            required property string error
                            required property bool rowBusy
                            width: (grid.width - (grid.columns - 1) * grid.columnSpacing) / grid.columns
                            spacing: 6
                            PlatformTile {
                                objectName: "platformTile-" + cell.id
                                width: parent.width
                                label: cell.label
                                icon: cell.icon
                                selected: cell.selected
                                connected: cell.connected
                                connecting: cell.rowBusy
                                onTapped: vm.tapPlatform(cell.id)
                            }
                            // While this account's browser is out: Cancel, for a browser the
                            // user left.
                            TextActionButton {
                                objectName: "platformCancel-" + cell.id
                                visible: cell.rowBusy
                                text: "Cancel"
                                textColor: AppTheme.accent
                                onClicked: {
                                    keys.handOn("platformTile-" + cell.id)
                                    vm.cancelConnecting()
                                }
                            }
                            onRowBusyChanged: if (keys.waiting) keys.recheck()
                            AppText {
                                objectName: "platformError-" + cell.id
                                visible: cell.error.length > 0
                                width: parent.width
                                text: cell.error
                                textStyle: "bodySmall"
                                color: AppTheme.errorText
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                            }
                        }
                    }
                }

                AppText {
                    objectName: "welcomeError"
                    visible: vm.errorMessage.length > 0
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: vm.errorMessage
                    textStyle: "bodySmall"
                    color: AppTheme.errorText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                }
            }
        }
    }

    // One account: its icon, its label and, at the end, a spinner while it connects, a connected
    // mark, a tick when selected, or "Connect".
    component PlatformTile: Rectangle {
        id: tile
        property string label
        property string icon
        property bool selected
        property bool connected
        property bool connecting
        signal tapped()
        height: 56
        radius: 10
        color: AppTheme.bgCard
        // Whole pixels: a border of a pixel and a half drew two pixels on the top and left and one
        // on the bottom and right, and the focus ring round it stood off it unevenly.
        border.width: selected ? 2 : AppTheme.hairline
        border.color: selected ? AppTheme.accent : AppTheme.bdrLight
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: label
        Keys.onReturnPressed: if (!connecting) tapped()
        Keys.onSpacePressed: if (!connecting) tapped()
        SvgIcon {
            id: glyph
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            source: tile.icon
            color: tile.selected ? AppTheme.accentTextFor(AppTheme.isDark, AppTheme.accent) : AppTheme.txtSecondary
        }
        AppText {
            anchors.left: glyph.right
            anchors.leftMargin: 12
            anchors.right: trailing.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: tile.label
            textStyle: "bodyLarge"
            weight: tile.selected ? Font.DemiBold : -1
            color: tile.selected ? AppTheme.txtPrimary : AppTheme.txtSecondary
        }
        Item {
            id: trailing
            objectName: "tileTrailing"
            // "connecting", "connected", "selected" or "connect": what the end of the tile shows.
            readonly property string shows: tile.connecting ? "connecting" : tile.connected ? "connected"
                                            : tile.selected ? "selected" : "connect"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: trailing.shows === "connect" ? connectText.implicitWidth : 20
            height: 20
            SpinnerIndicator {
                objectName: "tileSpinner"
                anchors.centerIn: parent
                width: 18
                height: 18
                visible: trailing.shows === "connecting"
                color: AppTheme.accent
            }
            SvgIcon {
                objectName: "tileConnected"
                anchors.fill: parent
                visible: trailing.shows === "connected"
                source: "assets/icons/link.svg"
                color: tile.selected ? AppTheme.accentTextFor(AppTheme.isDark, AppTheme.accent) : AppTheme.txtTertiary
            }
            SvgIcon {
                objectName: "tileTick"
                anchors.fill: parent
                visible: trailing.shows === "selected"
                source: "assets/icons/check.svg"
                color: AppTheme.accentTextFor(AppTheme.isDark, AppTheme.accent)
            }
            AppText {
                id: connectText
                objectName: "tileConnect"
                anchors.centerIn: parent
                visible: trailing.shows === "connect"
                text: "Connect"
                textStyle: "labelLarge"
                color: AppTheme.accentTextFor(AppTheme.isDark, AppTheme.accent)
            }
        }
        FocusRing { control: tile; ringRadius: 10 }
        HoverHandler { cursorShape: tile.connecting ? Qt.ArrowCursor : Qt.PointingHandCursor }
        TapHandler { enabled: !tile.connecting; onTapped: tile.tapped() }
    }
}
