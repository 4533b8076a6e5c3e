/*
 * Hands out voice-note recorders through a replaceable factory, with a recorder that refuses
 * permission and start as the fallback.
 */
#include "services/voice_note_recorder.h"

namespace {
// What a process without the platform's recorder wired in has: no microphone.
class NoVoiceNoteRecorder : public VoiceNoteRecorder {
public:
    using VoiceNoteRecorder::VoiceNoteRecorder;
    bool hasPermission() override { return false; }
    bool start(const QString&, const Settings&) override { return false; }
    QString stop() override { return {}; }
    bool isRecording() const override { return false; }
    QString errorString() const override { return QStringLiteral("No audio input device"); }
};
}  // namespace

std::unique_ptr<VoiceNoteRecorder> VoiceNoteRecorder::create(QObject* parent)
{
    // Looked up at each call, so a factory set later affects new recorders but not those already
    // created.
    if (factory)
        return factory(parent);
    return std::make_unique<NoVoiceNoteRecorder>(parent);
}
