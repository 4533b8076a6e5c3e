import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Pdf
import QtMultimedia
import App.Core
import App.Theme
import App.Views.Shell

// The document panel inside the shell's slot: the header with the document's actions, the lock,
// read-only and error banners, and the viewer of the open document (or the loading and error
// placeholders while nothing is open).
Rectangle {
    id: view
    objectName: "artifactPanelView"
    readonly property var panel: AppScope.artifactPanel
    readonly property bool open: panel ? panel.hasOpenArtifact : false
    readonly property string kind: panel ? panel.kind : ""
    readonly property bool editable: kind === "csv" || kind === "markdown" || kind === "xlsx"
    // Preview or edit of a Markdown document, shared by the header's toggle and the body.
    ArtifactViewModeController { id: viewMode }
    readonly property bool markdownEditing: viewMode.editing
    color: AppTheme.bgCard
    Rectangle { width: 1; height: parent.height; color: AppTheme.sidebarBorderColor }

    ArtifactPanelHeader {
        id: header
        objectName: "artifactPanelHeader"
        width: parent.width
        panel: view.panel
        modeController: viewMode
    }

    Column {
        id: banners
        anchors.top: header.bottom
        width: parent.width
        PanelBanner {
            objectName: "leaseLockedBanner"
            width: parent.width
            visible: view.open && view.editable && view.panel.leaseState === "locked"
            warning: true
            text: view.panel ? view.panel.lockedMessage : ""
        }
        PanelBanner {
            objectName: "readOnlySourceBanner"
            width: parent.width
            visible: view.open && view.editable && !view.panel.canSaveToSource && view.panel.isDirty
                     && view.panel.leaseState !== "locked"
            text: "Changes here stay in this panel until you download or save a copy."
        }
        PanelBanner {
            objectName: "panelErrorBanner"
            width: parent.width
            visible: view.open && view.panel.error !== ""
            warning: true
            iconSource: "assets/icons/ui_warning.svg"
            text: view.panel ? view.panel.error : ""
        }
    }

    Item {
        id: body
        anchors.top: banners.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true

        Column {
            objectName: "panelLoadingPlaceholder"
            anchors.centerIn: parent
            visible: !view.open && view.panel && view.panel.isLoading
            spacing: 12
            SpinnerIndicator { anchors.horizontalCenter: parent.horizontalCenter }
            AppText { textStyle: "bodySmall"; color: AppTheme.txtSecondary
                      text: "Loading " + (view.panel && view.panel.title !== "" ? view.panel.title : "Document") + "\u2026" }
        }
        Column {
            objectName: "panelErrorPlaceholder"
            anchors.centerIn: parent
            width: parent.width - 48
            visible: !view.open && view.panel && !view.panel.isLoading && view.panel.error !== ""
            spacing: 10
            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; color: AppTheme.warningClr; width: 28; height: 28; source: "assets/icons/ui_warning.svg" }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; elide: Text.ElideNone
                      textStyle: "bodySmall"; color: AppTheme.txtSecondary; text: view.panel ? view.panel.error : "" }
        }

        // Keyed by the content object: another document always gets a fresh viewer. The viewer is
        // chosen once the panel's state has settled, from the artifact and its kind read together,
        // so a viewer is never built for one document with the other's kind; the document's own
        // changes (dirty, a local copy fetched, a player loaded) leave the viewer, its editor and
        // its player alone.
        Loader {
            id: viewer
            anchors.fill: parent
            property QtObject artifact: null
            function show() {
                sourceComponent = null
                artifact = view.panel && view.panel.hasOpenArtifact ? view.panel.artifact : null
                if (!artifact)
                    return
                const kind = view.panel.kind
                sourceComponent = kind === "csv" ? csvViewer
                                : kind === "markdown" ? markdownViewer
                                : kind === "xlsx" ? xlsxViewer
                                : kind === "pdf" ? pdfViewer
                                : kind === "image" ? imageViewer
                                : kind === "audio" ? audioViewer
                                : kind === "video" ? videoViewer
                                : downloadViewer
            }
            Component.onCompleted: show()
            Connections {
                target: view.panel
                function onOpenArtifactChanged() { viewer.show() }
            }
        }
        Component { id: csvViewer; CsvGridView { buffer: viewer.artifact } }
        Component { id: markdownViewer; MarkdownArtifactView { buffer: viewer.artifact; editing: view.markdownEditing } }
        Component { id: xlsxViewer; XlsxSheetView { buffer: viewer.artifact } }
        Component { id: pdfViewer; PdfViewer { artifact: viewer.artifact; title: view.panel.title } }
        Component { id: imageViewer; ImageViewer { artifact: viewer.artifact } }
        Component { id: audioViewer; AudioViewer { artifact: viewer.artifact } }
        Component { id: videoViewer; VideoViewer { artifact: viewer.artifact } }
        Component { id: downloadViewer; DownloadOnlyView { artifact: viewer.artifact; title: view.panel.title; kind: view.kind } }
    }

    // The viewers of the documents the panel shows without editing. Each makes its document's
    // local copy when it is shown and draws its loading and failure states in place.
    // A viewer's centred notice: an icon above one line of text, and an optional action.
    component MediaMessage: Column {
        id: message
        property string iconAsset: "assets/icons/ui_document.svg"
        property string text
        property string actionText
        signal actionClicked()
        spacing: 10
        SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 32; height: 32; source: message.iconAsset; color: AppTheme.txtTertiary }
        AppText { objectName: "mediaMessageText"; anchors.horizontalCenter: parent.horizontalCenter; text: message.text
                  textStyle: "bodyMedium"; color: AppTheme.txtSecondary }
        TextActionButton {
            objectName: "mediaMessageAction"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: message.actionText !== ""
            text: message.actionText
            iconSource: "assets/icons/ui_refresh.svg"
            textColor: AppTheme.accent
            onClicked: message.actionClicked()
        }
    }

    // A spinner in the accent colour above a line such as "Loading PDF…".
    component MediaLoading: Column {
        id: loading
        property string text
        spacing: 12
        SpinnerIndicator { anchors.horizontalCenter: parent.horizontalCenter; color: AppTheme.accent }
        AppText { objectName: "mediaLoadingText"; anchors.horizontalCenter: parent.horizontalCenter; text: loading.text
                  textStyle: "bodySmall"; color: AppTheme.txtSecondary }
    }

    // A PDF: the action strip (download, open in browser, copy link) above the pages, or the
    // loading, failed and expired states in their place.
    component PdfViewer: Rectangle {
        id: root
        property var artifact
        property string title
        readonly property bool expired: artifact ? artifact.hasError && artifact.isExpired : false
        readonly property bool failed: artifact ? artifact.hasError && !artifact.isExpired : false
        readonly property bool loading: artifact ? !artifact.hasError && (artifact.isFetching || !pdf || pdf.status !== PdfDocument.Ready) : true
        color: AppTheme.documentCanvas

        objectName: "pdfViewer"
        // The pages are drawn on Qt's image-reader thread, which can still read the document after
        // its view is gone, through a file the document drops whenever its source changes or it is
        // freed. So each local copy gets a document of its own that keeps its source, is no child
        // of the view, and is closed, not freed, when the view lets go of it.
        property var pdf: null
        function reportStatus() { if (pdf && pdf.status === PdfDocument.Error && artifact) artifact.reportUnreadable() }
        Component { id: pdfDocument; PdfDocument {} }
        function follow() {
            const url = artifact && !artifact.hasError ? artifact.localUrl.toString() : ""
            if (url === "" || (pdf && pdf.source.toString() === url))
                return
            drop()
            pdf = pdfDocument.createObject(Qt.application, { source: url })
            pdf.statusChanged.connect(root.reportStatus)
        }
        function drop() {
            if (!pdf)
                return
            pdf.statusChanged.disconnect(root.reportStatus)
            PdfDocumentRelease.release(pdf)
            pdf = null
        }
        Connections {
            target: root.artifact
            function onChanged() { root.follow() }
        }
        Component.onCompleted: {
            follow()
            if (artifact)
                artifact.load()
        }
        Component.onDestruction: drop()

        DocumentActions { id: actions; url: root.artifact ? root.artifact.url : ""; title: root.title; kind: "pdf" }

        Rectangle {
            id: strip
            width: parent.width
            height: 40
            color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04)
            Row {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                TextActionButton {
                    objectName: "pdfDownloadButton"
                    text: actions.downloading ? "Saving\u2026" : "Download"
                    iconSource: "assets/icons/export.svg"
                    enabled: !actions.downloading
                    onClicked: actions.download()
                }
                TextActionButton { objectName: "pdfOpenInBrowserButton"; text: "Open in browser"; iconSource: "assets/icons/ui_external.svg"; onClicked: actions.openExternally() }
                TextActionButton { objectName: "pdfCopyLinkButton"; text: "Copy link"; onClicked: actions.copyLink() }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.bdrNeutral }
        }

        Item {
            anchors.top: strip.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            // A new local copy (after "Try again") gets a new page view.
            Loader {
                objectName: "pdfPages"
                anchors.fill: parent
                active: root.pdf !== null && root.pdf.status === PdfDocument.Ready && !root.failed && !root.expired
                // As a browser shows a PDF: the widest page fits the panel's width with a margin
                // (the view centres its pages a scroll bar's width right of the middle), and is
                // never drawn larger than its own size. Set, not bound: the view sets its scale
                // back to 1 as it takes its document.
                sourceComponent: PdfMultiPageView {
                    document: root.pdf
                    function fit() {
                        if (root.pdf && root.pdf.maxPageWidth > 0 && width > 0)
                            renderScale = Math.min(1, Math.max(0.1, (width - 40) / root.pdf.maxPageWidth))
                    }
                    onWidthChanged: fit()
                    Component.onCompleted: fit()
                }
            }
            MediaLoading {
                objectName: "pdfLoading"
                anchors.centerIn: parent
                visible: root.loading
                text: "Loading PDF\u2026"
            }
            MediaMessage {
                objectName: "pdfExpired"
                anchors.centerIn: parent
                visible: root.expired
                text: "This link has expired. Ask for the PDF again in chat."
            }
            MediaMessage {
                objectName: "pdfFailed"
                anchors.centerIn: parent
                visible: root.failed
                text: "Couldn't load this PDF. Ask for it again in chat."
                actionText: "Try again"
                onActionClicked: root.artifact.reload()
            }
        }
    }

    // A picture, fitted to the panel, panned and zoomed between 0.5x and 6x.
    component ImageViewer: Rectangle {
        id: root
        property var artifact
        Component.onCompleted: if (artifact) artifact.load()
        readonly property bool failed: artifact ? artifact.hasError || picture.status === Image.Error : false
        readonly property bool loading: !failed && (!artifact || artifact.isFetching || picture.status === Image.Loading
                                                    || picture.status === Image.Null)
        color: AppTheme.documentCanvas

        Flickable {
            id: viewer
            objectName: "imageViewer"
            anchors.fill: parent
            visible: !root.failed && picture.status === Image.Ready
            clip: true
            contentWidth: Math.max(width, picture.width * picture.scale)
            contentHeight: Math.max(height, picture.height * picture.scale)
            boundsBehavior: Flickable.StopAtBounds
            Image {
                id: picture
                objectName: "imagePicture"
                width: viewer.width
                height: viewer.height
                x: (viewer.contentWidth - width) / 2
                y: (viewer.contentHeight - height) / 2
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                source: root.artifact && !root.artifact.hasError ? root.artifact.localUrl : ""
            }
            WheelHandler {
                target: picture
                property: "scale"
                acceptedModifiers: Qt.ControlModifier
            }
            PinchHandler { target: picture; minimumScale: 0.5; maximumScale: 6; dragThreshold: 0 }
            Binding { target: picture; property: "scale"; value: Math.min(6, Math.max(0.5, picture.scale)); when: picture.scale < 0.5 || picture.scale > 6 }
        }
        MediaLoading {
            objectName: "imageLoading"
            anchors.centerIn: parent
            visible: root.loading
            text: picture.progress > 0 && picture.progress < 1 ? "Loading image\u2026 " + Math.round(picture.progress * 100) + "%"
                                                               : "Loading image\u2026"
        }
        MediaMessage {
            objectName: "imageError"
            anchors.centerIn: parent
            visible: root.failed
            iconAsset: "assets/icons/ui_image.svg"
            text: "Couldn't load image"
        }
    }

    // Audio: a play/pause circle and a scrubber with the position and the duration in a card, or the
    // failure in its place.
    component AudioViewer: Rectangle {
        id: root
        property var artifact
        Component.onCompleted: if (artifact) artifact.load()
        color: AppTheme.documentCanvas

        MediaMessage {
            objectName: "audioError"
            anchors.centerIn: parent
            visible: root.artifact ? root.artifact.hasError : false
            iconAsset: "assets/icons/ui_audio.svg"
            text: "Couldn't play audio"
        }
        ElegantCard {
            objectName: "audioCard"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 480)
            visible: root.artifact ? !root.artifact.hasError : false
            Column {
                width: parent.width
                spacing: 12
                AbstractButton {
                    id: playPause
                    objectName: "audioPlayPause"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 56; height: 56
                    activeFocusOnTab: true
                    focusPolicy: Qt.TabFocus
                    // A press takes the keys from another button, never from a text field.
                    PressTakesKeys { button: playPause }
                    Accessible.role: Accessible.Button
                    Accessible.name: root.artifact && root.artifact.isPlaying ? "Pause" : "Play"
                    Keys.onReturnPressed: clicked()
                    Keys.onSpacePressed: clicked()
                    onClicked: root.artifact.togglePlay()
                    background: Rectangle {
                        radius: width / 2
                        color: AppTheme.accent
                        FocusRing { control: playPause; ringRadius: width / 2 }
                    }
                    contentItem: Item {
                        SpinnerIndicator { anchors.centerIn: parent; width: 26; height: 26; color: "white"
                                           visible: root.artifact ? root.artifact.isLoading : false }
                        SvgIcon { anchors.centerIn: parent; width: 22; height: 22; color: "white"
                                  visible: root.artifact ? !root.artifact.isLoading : false
                                  source: root.artifact && root.artifact.isPlaying ? "assets/icons/pause.svg" : "assets/icons/ui_play.svg" }
                    }
                }
                ElegantSlider {
                    id: scrubber
                    objectName: "audioScrubber"
                    width: parent.width
                    from: 0
                    to: root.artifact ? root.artifact.sliderMaximum : 1
                    value: root.artifact ? root.artifact.sliderValue : 0
                    enabled: root.artifact ? root.artifact.hasDuration : false
                    activeFocusOnTab: true
                    onMoved: root.artifact.seekTo(value)
                    FocusRing { control: scrubber; ringRadius: 4 }
                }
                Item {
                    width: parent.width
                    height: positionLabel.height
                    AppText { id: positionLabel; objectName: "audioPosition"; text: root.artifact ? root.artifact.positionText : "00:00"
                              textStyle: "labelSmall"; color: AppTheme.txtSecondary }
                    AppText { objectName: "audioDuration"; anchors.right: parent.right; text: root.artifact ? root.artifact.durationText : "00:00"
                              textStyle: "labelSmall"; color: AppTheme.txtSecondary }
                }
            }
        }
    }

    // A video on black: the picture in its own proportions with the controls over its bottom edge,
    // "Loading video…" until the player is up, or the failure in its place.
    component VideoViewer: Rectangle {
        id: root
        property var artifact
        Component.onCompleted: if (artifact) artifact.load()
        readonly property bool failed: artifact ? artifact.hasError : false
        readonly property bool ready: artifact ? artifact.isInitialized && !failed : false
        readonly property real aspect: output.sourceRect.height > 0 ? output.sourceRect.width / output.sourceRect.height : 1.0
        color: "black"

        MediaPlayer {
            id: player
            source: root.artifact && !root.artifact.hasError ? root.artifact.localUrl : ""
            videoOutput: output
            audioOutput: AudioOutput {}
            onMediaStatusChanged: {
                if (mediaStatus === MediaPlayer.LoadedMedia && root.artifact && !root.artifact.isInitialized) {
                    root.artifact.reportLoaded()
                    play()
                }
                if (mediaStatus === MediaPlayer.InvalidMedia && root.artifact)
                    root.artifact.reportUnreadable()
            }
            onErrorOccurred: if (root.artifact) root.artifact.reportUnreadable()
            onPlaybackStateChanged: if (root.artifact) root.artifact.reportPlaying(playbackState === MediaPlayer.PlayingState)
            Component.onCompleted: if (root.artifact) root.artifact.attachPlayer(player)
        }
        Connections {
            target: root.artifact
            function onPauseRequested() { player.pause() }
        }

        Item {
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height * root.aspect)
            height: width / root.aspect
            visible: root.ready
            VideoOutput { id: output; objectName: "videoOutput"; anchors.fill: parent }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: controls.height + 12
                color: Qt.rgba(0, 0, 0, 0.55)
                Column {
                    id: controls
                    x: 8
                    width: parent.width - 16
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 6
                    ElegantSlider {
                        id: progress
                        objectName: "videoProgress"
                        width: parent.width
                        from: 0
                        to: root.artifact ? root.artifact.sliderMaximum : 1
                        value: root.artifact ? root.artifact.sliderValue : 0
                        activeFocusOnTab: true
                        onMoved: if (root.artifact) root.artifact.seekTo(value)
                        // The track, the part the player has ready in a lighter white, and the
                        // played part in the accent colour over it.
                        background: Rectangle {
                            x: progress.leftPadding
                            y: progress.topPadding + progress.availableHeight / 2 - height / 2
                            width: progress.availableWidth
                            height: 4
                            radius: 2
                            color: Qt.rgba(1, 1, 1, 0.2)
                            Rectangle {
                                objectName: "videoBuffered"
                                width: parent.width * Math.min(1, Math.max(0, root.artifact ? root.artifact.bufferedValue / progress.to : 0))
                                height: parent.height
                                radius: parent.radius
                                color: Qt.rgba(1, 1, 1, 0.45)
                            }
                            Rectangle {
                                objectName: "videoPlayed"
                                width: progress.visualPosition * parent.width
                                height: parent.height
                                radius: parent.radius
                                color: AppTheme.accent
                            }
                            FocusRing { control: progress; ringRadius: 4 }
                        }
                        handle: Rectangle {
                            x: progress.leftPadding + progress.visualPosition * (progress.availableWidth - width)
                            y: progress.topPadding + progress.availableHeight / 2 - height / 2
                            width: 12
                            height: 12
                            radius: 6
                            color: AppTheme.accent
                        }
                    }
                    Item {
                        width: parent.width
                        height: 32
                        AppText { objectName: "videoPosition"; anchors.verticalCenter: parent.verticalCenter; color: "white"; textStyle: "labelSmall"
                                  text: root.artifact ? root.artifact.positionText : "" }
                        ShellIconButton {
                            objectName: "videoPlayPause"
                            anchors.centerIn: parent
                            svgAsset: root.artifact && root.artifact.isPlaying ? "assets/icons/pause.svg" : "assets/icons/ui_play.svg"
                            iconSize: 16; tint: "white"
                            tip: root.artifact && root.artifact.isPlaying ? "Pause" : "Play"
                            onClicked: root.artifact && root.artifact.isPlaying ? player.pause() : player.play()
                        }
                        Row {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            AppText { anchors.verticalCenter: parent.verticalCenter; color: "white"; textStyle: "labelSmall"
                                      text: root.artifact ? root.artifact.durationText : "" }
                            ShellIconButton {
                                objectName: "videoOpenExternally"
                                svgAsset: "assets/icons/ui_external.svg"; iconSize: 14; tint: "white"
                                tip: "Open externally"
                                onClicked: links.openExternally()
                            }
                        }
                    }
                }
            }
        }
        DocumentActions { id: links; url: root.artifact ? root.artifact.url : "" }
        MediaLoading {
            objectName: "videoLoading"
            anchors.centerIn: parent
            visible: !root.ready && !root.failed
            text: "Loading video\u2026"
        }
        MediaMessage {
            objectName: "videoError"
            anchors.centerIn: parent
            visible: root.failed
            iconAsset: "assets/icons/ui_videocam_off.svg"
            text: "Couldn't play video"
        }
    }
}
