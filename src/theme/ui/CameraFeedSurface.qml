import QtQuick
import QtQuick.Shapes
import QtQuick.Window
import App.Core
import App.Theme

// The picture area of a camera: a diagonal tint of the accent, the camera's player page in a web
// view (loaded through a Loader, so the web engine and its graphics start only when a camera is
// first shown; where they cannot, the feed has failed), a
// spinner until the page has loaded and "Feed unreachable" once it failed, when the web view is
// hidden at once and taken away a moment later. A page still loading `loadTimeoutMs` after it started has failed too: a host that
// never answers would keep the spinner for minutes. `reloadable` adds "Reload" to the failed
// state; reload() starts a fresh view.
Item {
    id: surface
    property string url
    property color accentColor: AppTheme.accent
    property bool reloadable: true
    property bool isLoading: true
    property bool hasError: false
    property int reloadCount: 0
    // Each reload gives the view a new identity, and a new identity a new view.
    readonly property string viewKey: "camera-" + url + "-" + reloadCount
    // The web view now shown, once loaded; none while failed.
    property Item webView: null
    property real radius: 6
    property int loadTimeoutMs: 20000
    // Whether the web view is still there: a failed view is hidden at once and destroyed once
    // `retireView` fires. Destroying it at once, inside the web engine's own report of the
    // failure, raced the engine's compositor thread, which could still be delivering the page's
    // last frame to it, and took the app down ("pure virtual method called").
    property bool viewKept: true

    function reload() {
        loadLimit.stop()
        retireView.stop()
        isLoading = true
        hasError = false
        viewKept = true
        reloadCount += 1
    }
    function fail() {
        loadLimit.stop()
        // Clears loading first: the handlers below ignore a view that has failed.
        isLoading = false
        webView = null
        hasError = true
        retireView.restart()
    }

    Timer {
        id: loadLimit
        objectName: "loadLimit"
        interval: surface.loadTimeoutMs
        onTriggered: if (surface.isLoading && !surface.hasError) surface.fail()
    }
    // Long enough for a hidden view's compositor to stop sending it frames.
    Timer {
        id: retireView
        objectName: "retireView"
        interval: 250
        onTriggered: surface.viewKept = false
    }

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: 0
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0; y1: 0; x2: surface.width; y2: surface.height
                GradientStop { position: 0; color: AppTheme.withAlpha(surface.accentColor, 0.18) }
                GradientStop { position: 1; color: AppTheme.withAlpha(surface.accentColor, 0.06) }
            }
            startX: surface.radius; startY: 0
            PathLine { x: surface.width - surface.radius; y: 0 }
            PathArc { x: surface.width; y: surface.radius; radiusX: surface.radius; radiusY: surface.radius }
            PathLine { x: surface.width; y: surface.height - surface.radius }
            PathArc { x: surface.width - surface.radius; y: surface.height; radiusX: surface.radius; radiusY: surface.radius }
            PathLine { x: surface.radius; y: surface.height }
            PathArc { x: 0; y: surface.height - surface.radius; radiusX: surface.radius; radiusY: surface.radius }
            PathLine { x: 0; y: surface.radius }
            PathArc { x: surface.radius; y: 0; radiusX: surface.radius; radiusY: surface.radius }
        }
    }

    Repeater {
        id: viewRepeater
        // A web view needs a window to draw into: a surface outside one starts no web engine.
        model: !surface.viewKept || !UiLogic.isWebUrl(surface.url) || !surface.Window.window ? [] : [surface.viewKey]
        delegate: Loader {
            id: viewLoader
            width: surface.width
            height: surface.height
            // Hidden, the web engine stops drawing the page: nothing reaches a view about to go.
            visible: !surface.hasError
            asynchronous: true
            // The web engine's graphics context is made here, with the first camera, not at start.
            active: UiLogic.prepareWebView()
            source: Qt.resolvedUrl("CameraWebView.qml")
            // Later: failing takes this delegate away, which cannot happen while it is completed.
            Component.onCompleted: if (!active) Qt.callLater(surface.fail)
            onLoaded: {
                // A view made after the feed failed (its load limit passed first) loads nothing.
                if (surface.hasError)
                    return
                item.url = surface.url
                surface.webView = item
            }
            Connections {
                // A failed view, hidden until it goes, reports nothing more.
                target: surface.hasError ? null : viewLoader.item
                ignoreUnknownSignals: true
                function onPageStarted() { if (surface.isLoading) loadLimit.restart() }
                function onPageLoaded() {
                    loadLimit.stop()
                    surface.isLoading = false
                }
                function onPageFailed() { surface.fail() }
            }
        }
    }

    SpinnerIndicator {
        objectName: "spinner"
        visible: surface.isLoading && !surface.hasError
        anchors.centerIn: parent
        width: 28; height: 28
        strokeWidth: 2.4
        color: AppTheme.withAlpha(surface.accentColor, 0.8)
    }
    Column {
        objectName: "errorState"
        visible: surface.hasError || !UiLogic.isWebUrl(surface.url)
        anchors.centerIn: parent
        SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; source: "assets/icons/ui_videocam_off.svg"; color: AppTheme.withAlpha(surface.accentColor, 0.7) }
        Item { width: 1; height: 6 }
        AppText { objectName: "errorText"; anchors.horizontalCenter: parent.horizontalCenter; text: "Feed unreachable"; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
        Item { width: 1; height: 8; visible: surface.reloadable }
        TextActionButton {
            objectName: "reloadButton"
            visible: surface.reloadable
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Reload"
            textColor: AppTheme.accent
            contentItem: Row {
                spacing: 6
                SvgIcon { width: 16; height: 16; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/ui_refresh.svg"; color: AppTheme.accent }
                AppText { text: "Reload"; textStyle: "labelMedium"; weight: 600; color: AppTheme.accent; anchors.verticalCenter: parent.verticalCenter }
            }
            onClicked: surface.reload()
        }
    }
}
