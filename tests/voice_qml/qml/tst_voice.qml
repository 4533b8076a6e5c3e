import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Speech

// The voice views as a user sees them: the voice page idle and in conversation (lines, ring, mute
// button, focus order), the recorder button idle and recording, the dictation meter; renders in
// both themes at a narrow and a wide width.
Item {
    id: root
    width: 1440
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: speechPage; SpeechPage { } }
    Component { id: recorder; VoiceRecorderButton { } }
    Component { id: meter; VoiceDictationWaveform { width: 300; height: 28 } }

    UserTestCase {
        id: tc
        name: "Voice"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function cleanupTestCase() {
            voice.setSpeechState("idle")
            AppTheme.setModeOverride("")
        }
        function render(item, fileName) {
            if (appRenderDir.length === 0)
                return
            const image = grabImage(item)
            image.save(appRenderDir + "/" + fileName + ".png")
        }

        function test_speechPage_data() {
            return [
                { tag: "light wide", mode: "light", width: 1440 },
                { tag: "dark wide", mode: "dark", width: 1440 },
                { tag: "light narrow", mode: "light", width: 900 },
                { tag: "dark narrow", mode: "dark", width: 900 }
            ]
        }
        function test_speechPage(data) {
            AppTheme.setModeOverride(data.mode)
            voice.setSpeechState("idle")
            const page = createTemporaryObject(speechPage, root, { width: data.width, height: 860 })
            tryVerify(() => page.model.initialized)
            const status = findChild(page, "speechStatus")
            const instruction = findChild(page, "speechInstruction")
            const mute = findChild(page, "muteButton")
            compare(status.text, "Ready")
            compare(instruction.text, "Tap anywhere to start speaking with Mendara Nerio")
            verify(!mute.visible)
            verify(!findChild(page, "speechRing").isActive)
            waitForRendering(page)
            render(page, "speech_idle_" + data.tag.replace(" ", "_"))

            voice.setSpeechState("listening")
            compare(status.text, "Listening...")
            compare(instruction.text, "Ask me anything")
            verify(mute.visible)
            verify(findChild(page, "speechRing").isActive)
            // Keyboard: the close button and the mute button take focus in turn.
            const close = findChild(page, "closeButton")
            close.forceActiveFocus()
            verify(close.activeFocus)
            keyClick(Qt.Key_Tab)
            verify(mute.activeFocus || findChild(page, "interactionField").activeFocus || findChild(page, "speakSendButton").activeFocus)
            mouseClick(reached(mute))
            verify(page.model.isMuted)
            wait(100)  // only for the picture below: the mute icon's fade ends first
            waitForRendering(page)
            render(page, "speech_listening_muted_" + data.tag.replace(" ", "_"))
            mouseClick(reached(mute))
            voice.setSpeechState("idle")
        }

        // A page opened with a prompt (the calendar's "Generate" actions) shows it in the field,
        // ready to send or edit, and still waits for the user to begin; without one the field is
        // empty and the pill offers to speak.
        function test_speechPagePrompt_data() {
            const prompt = "Create a compelling tweet about the Meeting event: \"Volunteer call\" happening on 22 Dec. Keep it engaging and under 280 characters."
            return [
                { tag: "prompt light wide", mode: "light", width: 1440, text: prompt, pill: "Send" },
                { tag: "prompt dark wide", mode: "dark", width: 1440, text: prompt, pill: "Send" },
                { tag: "prompt light narrow", mode: "light", width: 700, text: prompt, pill: "Send" },
                { tag: "prompt dark narrow", mode: "dark", width: 700, text: prompt, pill: "Send" },
                { tag: "no prompt", mode: "light", width: 1440, text: undefined, pill: "Speak" }
            ]
        }
        function test_speechPagePrompt(data) {
            AppTheme.setModeOverride(data.mode)
            voice.setSpeechState("idle")
            const inputs = data.text === undefined ? {} : { initialText: data.text }
            const page = createTemporaryObject(speechPage, root, { width: data.width, height: 860, route: { inputs: inputs } })
            tryVerify(() => page.model.initialized)
            const field = findChild(page, "interactionField")
            compare(field.text, data.text === undefined ? "" : data.text)
            compare(findChild(page, "speakSendButton").Accessible.name, data.pill)
            compare(page.model.state, "idle")
            compare(findChild(page, "speechStatus").text, "Ready")
            waitForRendering(page)
            render(page, "speech_" + data.tag.replace(/ /g, "_"))
            // What is typed goes on after the prompt, ready to send.
            for (let i = 0; i < 8 && !field.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(field.activeFocus, "Tab did not reach the field")
            type(" now")
            compare(field.text, (data.text === undefined ? "" : data.text) + " now", "what was typed went in front of the prompt")
        }

        function test_recorderButton_data() {
            return [ { tag: "light", mode: "light" }, { tag: "dark", mode: "dark" } ]
        }
        function test_recorderButton(data) {
            AppTheme.setModeOverride(data.mode)
            const button = createTemporaryObject(recorder, root, { x: 40, y: 40, width: 360 })
            const record = findChild(button, "recordButton")
            verify(record.visible)
            waitForRendering(button)
            render(button, "recorder_idle_" + data.tag)
            mouseClick(reached(record))
            tryVerify(() => button.model.recording)
            verify(findChild(button, "recordingStrip").visible)
            verify(!record.visible)
            compare(findChild(button, "elapsedText").text, "00:00")
            waitForRendering(button)
            render(button, "recorder_recording_" + data.tag)
            mouseClick(reached(() => findChild(button, "cancelButton")))
            tryVerify(() => !button.model.recording)
        }

        function test_meter() {
            const m = createTemporaryObject(meter, root, { x: 40, y: 200 })
            // Assigned, not given as an initial property: QML turns a script array into the
            // meter's list of reals only on assignment.
            m.levels = [0.0, 0.01, 0.02, 0.04, 0.08, 0.2, 0.02]
            waitForRendering(m)
            render(m, "dictation_meter")
            verify(m.levels.length === 7)
        }
    }
}
