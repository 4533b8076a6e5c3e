import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// Every script a user or the service may write draws in every style the app's texts use: the UI
// family and the code family, upright and italic, from light to bold. A face that lacks a script
// hands it to a fallback that has it; a letter drawn as the missing-glyph box is the fault.
Item {
    id: root
    width: 600
    height: 120

    Component {
        id: lineForm
        AppText { x: 10; y: 10 }
    }

    UserTestCase {
        id: testCase
        name: "FontFallback"
        when: windowShown

        readonly property var scripts: [
            { name: "Latin", text: "Harbour Street" },
            { name: "Arabic", text: "\u0645\u0646\u0627\u0641\u0633 \u062c\u062f\u064a\u062f" },
            { name: "Hebrew", text: "\u05de\u05ea\u05d7\u05e8\u05d4 \u05d7\u05d3\u05e9\u05d4" },
            { name: "Cyrillic", text: "\u041a\u043e\u043d\u043a\u0443\u0440\u0435\u043d\u0442" },
            { name: "Greek", text: "\u0391\u03bd\u03c4\u03b1\u03b3\u03c9\u03bd\u03b9\u03c3\u03c4\u03ae\u03c2" }
        ]

        function test_everyScriptInEveryStyle_data() {
            const rows = []
            for (const family of [AppTheme.fontFamily, AppTheme.monoFontFamily])
                for (const weight of [Font.Light, Font.Normal, Font.Medium, Font.DemiBold, Font.Bold])
                    for (const italic of [false, true])
                        for (const script of scripts)
                            rows.push({ tag: family + " " + weight + (italic ? " italic " : " upright ") + script.name,
                                        family: family, weight: weight, italic: italic, text: script.text })
            return rows
        }

        function test_everyScriptInEveryStyle(data) {
            const line = createTemporaryObject(lineForm, root, { text: data.text })
            line.font.family = data.family
            line.font.weight = data.weight
            line.font.italic = data.italic
            waitForRendering(line)
            verify(line.implicitWidth > 0, "the line is laid out")
            compare(fontProbe.missingGlyphs(line.font, line.text), 0, "letters drawn as boxes")
        }
    }
}
