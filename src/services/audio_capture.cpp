#include "services/audio_capture.h"

namespace {
// No input at all: what a process without the platform's capture wired in has.
class NoAudioCapture : public AudioCapture {
public:
    using AudioCapture::AudioCapture;
    bool hasPermission() override { return false; }
    bool start(const Settings&) override { return false; }
    void stop() override {}
    bool isCapturing() const override { return false; }
    QString errorString() const override { return QStringLiteral("No audio input device"); }
};
}  // namespace

std::unique_ptr<AudioCapture> AudioCapture::create(QObject* parent)
{
    if (factory)
        return factory(parent);
    return std::make_unique<NoAudioCapture>(parent);
}
