import QtQuick
import App.Core
import App.Theme
import App.Views.Chat

// The floating composer over the bottom of the main pane: shown where the route policy allows it
// and hidden under modals (its text survives both), kept in step with the composer session, with
// a fade band so the page scrolls out of sight behind it. It reports its height so the views it
// overlaps can pad their bottoms.
Item {
    id: host
    property FloatingComposerSession session: AppScope.composer
    property string path: AppScope.router ? AppScope.router.path : ""
    property QtObject voice: null
    // The chat views give the suggestion strip of the attached chat.
    property Component suggestionStrip: Component {
        LiveSuggestionStrip {
            service: host.session ? host.session.chatService : null
            // A follow-up the assistant suggested goes out as the next turn.
            onSelected: prompt => controller.suggestionTapped(prompt)
        }
    }
    readonly property alias controller: controller
    // Whether the composer shows here: the shell gives the pane its room only then.
    readonly property bool shown: controller.shown
    readonly property alias composer: composer

    implicitHeight: controller.shown ? surface.height : 0
    height: implicitHeight

    FloatingComposerHostController {
        id: controller
        session: host.session
        path: host.path
        bar: composer.bar ? composer.bar.model : null
    }

    Connections {
        target: host.session
        function onChanged() {
            // The session's last notice can come as it goes, after the host let go of it, or
            // while the window is torn down (the page detaching its chat): the host's names are
            // gone by then.
            if (host && composer && host.session && host.session.draft !== composer.text)
                composer.setText(host.session.draft)
        }
        function onFocusRequested() { composer.focusField() }
    }
    Component.onCompleted: if (session && session.draft !== "") composer.setText(session.draft)
    Component.onDestruction: FloatingComposerMetrics.setWindowRect(Qt.rect(0, 0, 0, 0))

    // Where the input lies in the window, for the toasts to keep clear of it. Asked again after
    // any move of the host, the window or the input, once the layout has settled.
    function _reportRect() {
        if (!surface.visible || !host.Window.window || content.width <= 0) {
            FloatingComposerMetrics.setWindowRect(Qt.rect(0, 0, 0, 0))
            return
        }
        FloatingComposerMetrics.setWindowRect(content.mapToItem(null, 0, 0, content.width, content.height))
    }
    Timer { id: reportAfterLayout; interval: 0; onTriggered: host._reportRect() }
    onXChanged: reportAfterLayout.restart()
    onYChanged: reportAfterLayout.restart()
    onWidthChanged: reportAfterLayout.restart()
    onHeightChanged: reportAfterLayout.restart()
    Connections {
        target: host.Window.window
        function onWidthChanged() { reportAfterLayout.restart() }
        function onHeightChanged() { reportAfterLayout.restart() }
    }

    Item {
        id: surface
        visible: controller.shown
        width: parent.width
        height: 48 + block.height
        onHeightChanged: if (visible) FloatingComposerMetrics.setHeight(height)
        onVisibleChanged: {
            if (visible)
                FloatingComposerMetrics.setHeight(height)
            reportAfterLayout.restart()
        }

        // The page behind fades out under the band; a press on the band or the fill (the
        // disclaimer, the space beside the composer) ends here and never reaches the page under
        // it. The wheel still scrolls the page.
        MouseArea {
            objectName: "composerClickShield"
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            cursorShape: Qt.ArrowCursor
        }
        Rectangle {
            width: parent.width
            height: 48
            gradient: Gradient {
                GradientStop { position: 0; color: AppTheme.withAlpha(AppTheme.bg, 0) }
                GradientStop { position: 1; color: AppTheme.bg }
            }
        }
        Rectangle {
            id: block
            y: 48
            width: parent.width
            height: content.implicitHeight + 16
            color: AppTheme.bg
            Column {
                id: content
                onHeightChanged: reportAfterLayout.restart()
                onWidthChanged: reportAfterLayout.restart()
                width: Math.min(720, parent.width - 32)
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                Loader {
                    width: parent.width
                    active: host.session && host.session.chatService !== null && host.suggestionStrip !== null
                    visible: active
                    sourceComponent: host.suggestionStrip
                }
                // What went wrong with the last turn, beside the text the user typed.
                TurnErrorNote {
                    width: parent.width
                    chat: host.session ? host.session.chatService : null
                }
                Composer {
                    id: composer
                    objectName: "floatingComposer"
                    width: parent.width
                    hintText: "What can I do for you today?"
                    isBusy: controller.busy
                    answering: controller.answering
                    conversationId: host.session ? host.session.conversationId : ""
                    boundFilesStrip: Component {
                        BoundArtifactChipStrip { conversationId: host.session ? host.session.conversationId : "" }
                    }
                    canPickFromLibrary: host.session ? host.session.canPickFromLibrary : false
                    mode: host.session ? host.session.mode : ComposerMode.YouPlusAiRefine
                    hasBinding: host.session ? host.session.hasBinding : false
                    paPending: controller.paPending
                    recipientName: host.session ? host.session.recipientName : ""
                    channelLabel: host.session ? host.session.channelLabel : ""
                    aiStatusDrafting: controller.drafting
                    sendTarget: controller
                    voice: host.voice
                    maxLength: controller.textLimit
                    onTextChanged: if (host.session) host.session.setDraft(text)
                    onModeChangeRequested: (mode) => controller.changeMode(mode)
                    onPickFromLibrary: if (host.session) host.session.pickFromLibrary()
                }
            }
        }
    }
}
