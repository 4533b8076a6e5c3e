import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// Where the user writes to the assistant or to a bound thread: the input bar chosen by the window
// width (the desktop bar from 840 px, else the home-style bar), the mode switch and the status
// line when bound to a reply target, and a one-line disclaimer. `text` is the owner's text; the
// bar in use edits it, and a bar that takes over (the window narrowed) starts from it.
FocusScope {
    id: composer
    property string text
    property string hintText
    property bool enabled: true
    property bool isBusy: false
    // The chat it sends into is writing an answer: the send button stops it.
    property bool answering: false
    property bool autofocus: false
    property string conversationId
    property bool showDisclaimer: true
    property bool canPickFromLibrary: false
    property real horizontalPadding: 0
    property int mode: ComposerMode.YouPlusAiRefine
    property bool hasBinding: false
    property bool paPending: false
    property string recipientName
    property string channelLabel
    property bool aiStatusDrafting: false
    property QtObject sendTarget: null
    property QtObject voice: null
    // The window width the bar is chosen by; the window's own unless set.
    property real windowWidth: Window.window ? Window.window.width : width
    // The chat view shows its bound documents here (the strip comes from the chat views).
    property Component boundFilesStrip: null
    // The most characters the field takes, with its count shown (-1: no limit).
    property int maxLength: -1

    signal typing()
    signal pickFromLibrary()
    signal modeChangeRequested(int mode)
    signal sendRequested(string text, var attachments)

    readonly property bool expanded: windowWidth >= 840
    readonly property bool statusShown: mode === ComposerMode.AiRegen && hasBinding
    readonly property string hint: ComposerTexts.hint(mode, hasBinding, paPending, hintText)
    readonly property string disclaimer: ComposerTexts.disclaimer(mode, hasBinding, paPending, recipientName, channelLabel)
    // The bar in use (desktop or home-style); both offer focusField and setText.
    readonly property var bar: barLoader.item

    function focusField() { if (bar) bar.focusField() }
    function setText(t) {
        text = t
        if (bar) bar.setText(t)
    }

    implicitHeight: column.implicitHeight
    implicitWidth: 640

    Column {
        id: column
        width: parent.width
        spacing: 8

        Loader {
            width: parent.width
            active: composer.conversationId !== "" && composer.boundFilesStrip !== null
            visible: active
            sourceComponent: composer.boundFilesStrip
        }

        // The status line replaces the input while the assistant drafts on its own.
        Rectangle {
            objectName: "aiStatusRow"
            width: parent.width
            height: 48
            visible: composer.statusShown
            radius: 12
            color: AppTheme.bgCard
            border.width: 1
            border.color: AppTheme.bdrLight
            Row {
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                spacing: 10
                SpinnerIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16; height: 16
                    visible: composer.aiStatusDrafting
                    color: AppTheme.accent
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - recipient.width - 40
                    text: ComposerTexts.status(composer.aiStatusDrafting)
                    color: AppTheme.txtSecondary
                }
                AppText {
                    id: recipient
                    anchors.verticalCenter: parent.verticalCenter
                    text: composer.recipientName + " · " + composer.channelLabel
                    textStyle: "bodySmall"
                    color: AppTheme.txtTertiary
                }
            }
        }

        Loader {
            id: barLoader
            width: parent.width
            visible: !composer.statusShown
            active: !composer.statusShown
            sourceComponent: composer.expanded ? desktopBar : homeBar
            onLoaded: composer.bar.setText(composer.text)
        }

        // Made only while the composer answers a thread: the home's composer never shows it.
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            active: composer.hasBinding
            visible: active
            sourceComponent: ElegantSegmentedControl {
                objectName: "modeSwitch"
                options: [
                    { value: ComposerMode.You, label: "You" },
                    { value: ComposerMode.YouPlusAiRefine, label: "You + AI" },
                    { value: ComposerMode.AiRegen, label: "AI" }
                ]
                selected: composer.mode
                onChanged: (value) => composer.modeChangeRequested(value)
            }
        }

        AppText {
            objectName: "disclaimer"
            width: parent.width
            visible: composer.showDisclaimer && (composer.expanded || composer.statusShown)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            text: composer.disclaimer
            textStyle: "labelSmall"
            color: AppTheme.txtTertiary
        }
    }

    Component {
        id: desktopBar
        DesktopInputBar {
            hintText: composer.hint
            horizontalPadding: composer.horizontalPadding
            enabled: composer.enabled
            isBusy: composer.isBusy
            answering: composer.answering
            autofocus: composer.autofocus
            mode: composer.mode
            canPickFromLibrary: composer.canPickFromLibrary
            sendTarget: composer.sendTarget
            voice: composer.voice
            maxLength: composer.maxLength
            onTextChanged: { composer.text = text; composer.typing() }
            onPickFromLibrary: composer.pickFromLibrary()
            onSendRequested: (text, attachments) => composer.sendRequested(text, attachments)
        }
    }
    Component {
        id: homeBar
        HomeStyleInputBar {
            hintText: composer.hint
            enabled: composer.enabled
            isBusy: composer.isBusy
            answering: composer.answering
            autofocus: composer.autofocus
            showDisclaimer: composer.showDisclaimer
            disclaimerText: composer.disclaimer
            sendTarget: composer.sendTarget
            voice: composer.voice
            maxLength: composer.maxLength
            onTextChanged: { composer.text = text; composer.typing() }
            onSendRequested: (text, attachments) => composer.sendRequested(text, attachments)
        }
    }
}
