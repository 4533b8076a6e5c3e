import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// The frame of one onboarding step: a centred heading and line, the step's own body in one or two
// columns, and "Continue" at the end. The content column follows the window's width, and the
// bottom inset grows with an open on-screen keyboard so the button can still be scrolled to.
// While the step loads the frame shows the onboarding skeleton and nothing else. A step whose
// first read failed gives its view model as `failedRead`: the frame then shows that failure with
// "Try Again" (`retryRequested`) instead of a form that would pass for an empty one.
OnboardingChromeShell {
    id: scaffold
    objectName: "onboardingStepScaffold"

    property string title
    property string subtitle
    // The step's body. The loaded item is stretched to the content width; when it declares a
    // `columns` property that follows the scaffold's column count.
    property Component body: null
    property bool canContinue: false
    property bool saving: false
    property bool loading: false
    // Something shown just above the button row (a save's error, a hint); empty hides it.
    property string footerText
    property color footerColor: AppTheme.errorText
    property AsyncViewModel failedRead: null
    signal continueRequested()
    signal retryRequested()

    readonly property real availableWidth: width
    readonly property int columnCount: availableWidth >= 480 ? 2 : 1
    readonly property real sideInset: availableWidth >= 480 ? 0 : 16
    readonly property real contentWidth: Math.max(Math.min(availableWidth, 560), Math.min(820, 0.78 * availableWidth))
    // The on-screen keyboard's height while it is open.
    readonly property var inputMethod: Qt.inputMethod
    property real keyboardInset: inputMethod && inputMethod.visible ? inputMethod.keyboardRectangle.height : 0
    readonly property alias bodyItem: bodyLoader.item
    readonly property alias continueButton: continueButton

    showBack: false
    showSkip: true
    skipAction: Component { OnboardingSkipAction {} }

    OnboardingSkeleton {
        objectName: "stepScaffoldSkeleton"
        visible: scaffold.loading
        x: Math.max(24, (parent.width - width) / 2)
        y: 24
        width: Math.min(720, parent.width - 48)
        height: parent.height - 48
    }

    PageStates {
        objectName: "stepScaffoldFailure"
        visible: !scaffold.loading && !!scaffold.failedRead
        anchors.fill: parent
        viewModel: scaffold.failedRead
        onRetry: scaffold.retryRequested()
    }

    Flickable {
        id: scroller
        objectName: "stepScaffoldScroller"
        visible: !scaffold.loading && !scaffold.failedRead
        anchors.fill: parent
        contentWidth: width
        // Always scrollable: short content sits at the top of a full-height area.
        contentHeight: Math.max(height + 1, column.height + 24 + 24 + scaffold.keyboardInset)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        FocusFollower { flickable: scroller }

        Column {
            id: column
            objectName: "stepScaffoldContent"
            x: (scroller.width - width) / 2
            y: 24
            width: Math.max(0, scaffold.contentWidth - 2 * scaffold.sideInset)
            spacing: 16

            AppText {
                objectName: "stepScaffoldTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: scaffold.title
                textStyle: "displaySmall"
                wrapMode: Text.WordWrap
                maximumLineCount: 3
            }
            AppText {
                objectName: "stepScaffoldSubtitle"
                visible: text.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: scaffold.subtitle
                textStyle: "bodyLarge"
                color: AppTheme.txtSecondary
                wrapMode: Text.WordWrap
                maximumLineCount: 4
            }
            Loader {
                id: bodyLoader
                width: parent.width
                active: !scaffold.loading
                sourceComponent: scaffold.body
                onLoaded: {
                    item.width = Qt.binding(() => bodyLoader.width)
                    if (item.hasOwnProperty("columns"))
                        item.columns = Qt.binding(() => scaffold.columnCount)
                }
            }
            AppText {
                objectName: "stepScaffoldFooterText"
                visible: scaffold.footerText.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignRight
                text: scaffold.footerText
                color: scaffold.footerColor
                wrapMode: Text.WordWrap
                maximumLineCount: 3
            }
            Item {
                width: parent.width
                height: continueButton.height
                PrimaryButton {
                    id: continueButton
                    objectName: "stepScaffoldContinue"
                    anchors.right: parent.right
                    text: scaffold.saving ? "Saving\u2026" : "Continue"
                    enabled: scaffold.canContinue && !scaffold.saving
                    onClicked: scaffold.continueRequested()
                }
            }
        }
    }
}
