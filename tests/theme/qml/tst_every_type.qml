import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// Every QML type the theme module declares can be created with its defaults, in both themes,
// without QML warnings: a type whose own property shadows its base's, or that refers to a name
// that does not exist, fails here instead of on the page that first uses it.
Item {
    id: root
    width: 480
    height: 640

    readonly property var webEngineTypes: ["CameraWebView", "CameraFeedSurface", "LiveCameraTile"]

    UserTestCase {
        name: "EveryThemeType"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function cleanupTestCase() { AppTheme.setModeOverride("") }

        function test_everyTypeIsCreated_data() {
            return [{ tag: "dark", mode: "dark" }, { tag: "light", mode: "light" }]
        }

        function test_everyTypeIsCreated(data) {
            AppTheme.setModeOverride(data.mode)
            verify(themeTypes.length > 50, "the module's types were read: " + themeTypes.length)
            const failures = []
            for (let i = 0; i < themeTypes.length; ++i) {
                const name = themeTypes[i]
                // The camera feed opens a web view, which needs the web engine set up before the
                // application object (test_floor does); this suite's process has none.
                if (webEngineTypes.indexOf(name) >= 0)
                    continue
                qmlWarnings.take()
                let item = null
                try {
                    item = Qt.createQmlObject("import QtQuick\nimport App.Theme\n" + name + " {}", root, name)
                } catch (e) {
                    failures.push(name + ": " + (e.qmlErrors ? e.qmlErrors.map(q => q.message).join("; ") : e))
                    continue
                }
                wait(0)  // one turn for a made control's deferred warnings to be reported
                const warnings = qmlWarnings.take()
                if (warnings.length > 0)
                    failures.push(name + ": " + warnings.join("; "))
                item.destroy()
            }
            compare(failures, [], failures.join("\n"))
        }
    }
}
