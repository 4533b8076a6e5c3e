import QtQuick
import QtWebEngine

// A camera's player page in a web view: autoplay without a user gesture, mixed content allowed,
// and the page may go full screen ("autoplay; fullscreen"). Nothing else is granted: no web
// channel, no new windows or popups, every other permission request refused. Reports the start
// and the end of the page load, and a load error or an HTTP error status of the page as a failure.
// Only LiveCameraTile and the farm's camera card load this file (through a Loader), so the web
// engine starts when a camera page first opens, never with the app.
WebEngineView {
    id: view
    objectName: "cameraWebView"
    signal pageStarted()
    signal pageLoaded()
    signal pageFailed()

    backgroundColor: "transparent"
    settings.playbackRequiresUserGesture: false
    settings.allowRunningInsecureContent: true
    settings.fullScreenSupportEnabled: true
    settings.javascriptCanOpenWindows: false
    settings.javascriptCanAccessClipboard: false
    settings.localStorageEnabled: false
    settings.pluginsEnabled: false

    onLoadingChanged: function(info) {
        if (info.status === WebEngineView.LoadStartedStatus)
            view.pageStarted()
        else if (info.status === WebEngineView.LoadSucceededStatus)
            view.pageLoaded()
        else if (info.status === WebEngineView.LoadFailedStatus)
            view.pageFailed()
    }
    onFeaturePermissionRequested: function(securityOrigin, feature) {
        view.grantFeaturePermission(securityOrigin, feature, false)
    }
    onFullScreenRequested: function(request) { request.accept() }
    // A request that is never opened anywhere (no openIn) opens no window.
    onNewWindowRequested: function(request) { }
    onContextMenuRequested: function(request) { request.accepted = true }
}
