/*
 * Records microphone audio into an AAC file, with FFmpeg loaded at run time instead of linked.
 * Starting a recorder opens an AacFile and then the capture; chunks of PCM then flow through
 * write(), which cuts them into encoder frames, to encode() and drain(), which hands the packets
 * to the muxer. Stopping ends the capture first, then pads, flushes and closes the file. The table
 * of FFmpeg functions is shared by all files, while each AacFile owns its own encoder and muxer
 * state.
 */
#include "services/voice_note_recorder.h"
#include "utils/runtime_library.h"

#include <QFile>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace {

// Each list drives both the pointer declarations in Ffmpeg and their lookup in ffmpeg(), so a
// function is added in one place, under the library that exports it.
#define APP_AVUTIL_FUNCTIONS(X)  \
    X(av_channel_layout_copy)    \
    X(av_channel_layout_default) \
    X(av_frame_alloc)            \
    X(av_frame_free)             \
    X(av_frame_get_buffer)       \
    X(av_frame_unref)
#define APP_AVCODEC_FUNCTIONS(X)       \
    X(av_packet_alloc)                 \
    X(av_packet_free)                  \
    X(av_packet_rescale_ts)            \
    X(avcodec_alloc_context3)          \
    X(avcodec_find_encoder)            \
    X(avcodec_free_context)            \
    X(avcodec_open2)                   \
    X(avcodec_parameters_from_context) \
    X(avcodec_receive_packet)          \
    X(avcodec_send_frame)
#define APP_AVFORMAT_FUNCTIONS(X)     \
    X(av_interleaved_write_frame)     \
    X(av_write_trailer)               \
    X(avformat_alloc_output_context2) \
    X(avformat_free_context)          \
    X(avformat_new_stream)            \
    X(avformat_write_header)          \
    X(avio_closep)                    \
    X(avio_open)

// FFmpeg's functions, from the libraries of the major versions built against, opened with the
// first voice note (never at start-up). Each function comes from its own library, as Windows
// looks them up.
struct Ffmpeg {
// decltype takes the signature from FFmpeg's headers without calling or linking the function, so a
// pointer can't drift from its declaration.
#define APP_FFMPEG_DECLARE(name) decltype(&::name) name = nullptr;
    APP_AVUTIL_FUNCTIONS(APP_FFMPEG_DECLARE)
    APP_AVCODEC_FUNCTIONS(APP_FFMPEG_DECLARE)
    APP_AVFORMAT_FUNCTIONS(APP_FFMPEG_DECLARE)
#undef APP_FFMPEG_DECLARE
};

// The major version is part of the name because the code reads and writes fields of FFmpeg's
// structs directly, and their layout may change between majors.
QStringList ffmpegFileNames(const char* name, int major)
{
    const QString n = QLatin1String(name);
    return {QStringLiteral("lib%1.so.%2").arg(n).arg(major), QStringLiteral("%1-%2.dll").arg(n).arg(major),
            QStringLiteral("lib%1.%2.dylib").arg(n).arg(major)};
}

// Null where a library or a function is missing: recording then reports the encoder unavailable.
const Ffmpeg* ffmpeg()
{
    // Runs once: a failed load is remembered too, and later notes get null without another try.
    // The libraries are static because the pointers in the table must outlive this lambda.
    static const Ffmpeg* const loaded = []() -> const Ffmpeg* {
        static RuntimeLibrary avutil(ffmpegFileNames("avutil", LIBAVUTIL_VERSION_MAJOR));
        static RuntimeLibrary avcodec(ffmpegFileNames("avcodec", LIBAVCODEC_VERSION_MAJOR));
        static RuntimeLibrary avformat(ffmpegFileNames("avformat", LIBAVFORMAT_VERSION_MAJOR));
        static Ffmpeg api;
#define APP_FFMPEG_AVUTIL(name) avutil.resolve(api.name, #name);
#define APP_FFMPEG_AVCODEC(name) avcodec.resolve(api.name, #name);
#define APP_FFMPEG_AVFORMAT(name) avformat.resolve(api.name, #name);
        APP_AVUTIL_FUNCTIONS(APP_FFMPEG_AVUTIL)
        APP_AVCODEC_FUNCTIONS(APP_FFMPEG_AVCODEC)
        APP_AVFORMAT_FUNCTIONS(APP_FFMPEG_AVFORMAT)
#undef APP_FFMPEG_AVUTIL
#undef APP_FFMPEG_AVCODEC
#undef APP_FFMPEG_AVFORMAT
        bool complete = true;
        for (const RuntimeLibrary* library : {&avutil, &avcodec, &avformat}) {
            if (!library->errorString().isEmpty()) {
                qWarning().noquote() << "[VoiceNote] FFmpeg unavailable:" << library->errorString();
                complete = false;
            }
        }
        return complete ? &api : nullptr;
    }();
    return loaded;
}

// One .m4a being written: 16-bit PCM in, AAC-LC frames out through the MPEG-4 muxer.
class AacFile {
public:
    // Closes without a trailer when finish() was not called, which leaves an MPEG-4 file without
    // its index.
    ~AacFile() { release(); }

    // On failure everything opened so far is released through fail(), so a false return leaves
    // nothing to finish.
    bool open(const QString& path, int sampleRate, int channels, int bitRate, QString* error)
    {
        const QByteArray p = QFile::encodeName(path);
        if (!(_ff = ffmpeg()))
            return fail(error, QStringLiteral("No AAC encoder available"));
        // The muxer is named outright, so the path's extension doesn't choose the container.
        if (_ff->avformat_alloc_output_context2(&_fmt, nullptr, "ipod", p.constData()) < 0 || !_fmt)
            return fail(error, QStringLiteral("Could not create the voice note file"));
        const AVCodec* codec = _ff->avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec)
            return fail(error, QStringLiteral("No AAC encoder available"));
        _stream = _ff->avformat_new_stream(_fmt, nullptr);
        _ctx = _ff->avcodec_alloc_context3(codec);
        if (!_stream || !_ctx)
            return fail(error, QStringLiteral("Out of memory"));
        // Planar float: each channel has its own plane, which is why write() converts to float and
        // encode() separates the channels.
        _ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
        _ctx->sample_rate = sampleRate;
        _ctx->bit_rate = bitRate;
        _ctx->profile = FF_PROFILE_AAC_LOW;
        _ff->av_channel_layout_default(&_ctx->ch_layout, channels);
        // One tick is one sample per channel, so timestamps are plain sample counts: at 16000 Hz,
        // frames of 1024 start at 0, 1024, 2048, each 64 ms long.
        _ctx->time_base = AVRational{1, sampleRate};
        if (_fmt->oformat->flags & AVFMT_GLOBALHEADER)
            _ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (_ff->avcodec_open2(_ctx, codec, nullptr) < 0)
            return fail(error, QStringLiteral("Could not start the AAC encoder"));
        // Must follow avcodec_open2, which fills in the codec's configuration data that the muxer
        // stores in the file.
        _ff->avcodec_parameters_from_context(_stream->codecpar, _ctx);
        _stream->time_base = _ctx->time_base;
        if (_ff->avio_open(&_fmt->pb, p.constData(), AVIO_FLAG_WRITE) < 0)
            return fail(error, QStringLiteral("Could not write the voice note file"));
        if (_ff->avformat_write_header(_fmt, nullptr) < 0)
            return fail(error, QStringLiteral("Could not write the voice note file"));
        _frame = _ff->av_frame_alloc();
        _packet = _ff->av_packet_alloc();
        if (!_frame || !_packet)
            return fail(error, QStringLiteral("Out of memory"));
        _channels = channels;
        _frameSize = _ctx->frame_size > 0 ? _ctx->frame_size : 1024;
        return true;
    }

    // Interleaved 16-bit little-endian samples.
    void write(const QByteArray& pcm)
    {
        const auto* b = reinterpret_cast<const unsigned char*>(pcm.constData());
        const qsizetype n = pcm.size() / 2;
        // Built byte by byte, so the host's byte order doesn't matter. Bytes 00 80 give -32768 and
        // so -1.0; FF 7F give 32767, just under 1.0.
        for (qsizetype i = 0; i < n; ++i)
            _pending.push_back(float(qint16(quint16(b[2 * i]) | quint16(b[2 * i + 1]) << 8)) / 32768.0f);
        // Chunks needn't match frames; the rest waits in _pending. In stereo with 1024-sample
        // frames, perFrame is 2048: of 5000 pending values two frames take 4096 and 904 stay.
        const size_t perFrame = size_t(_frameSize) * size_t(_channels);
        size_t used = 0;
        while (_pending.size() - used >= perFrame) {
            encode(_pending.data() + used, _frameSize);
            used += perFrame;
        }
        _pending.erase(_pending.begin(), _pending.begin() + qsizetype(used));
    }

    // Encodes what is left, flushes the encoder and closes the file.
    bool finish()
    {
        if (!_fmt || !_ctx)
            return false;
        if (!_pending.empty()) {
            // The encoder takes only whole frames: the tail is padded with silence.
            _pending.resize(size_t(_frameSize) * size_t(_channels), 0.0f);
            encode(_pending.data(), _frameSize);
            _pending.clear();
        }
        // A null frame tells the encoder that input has ended; drain() then collects the packets
        // it held back, which must be written before the trailer.
        _ff->avcodec_send_frame(_ctx, nullptr);
        drain();
        const bool ok = _ff->av_write_trailer(_fmt) == 0;
        release();
        return ok;
    }

private:
    void encode(const float* interleaved, int samples)
    {
        // The encoder may still hold the last buffer, so each frame gets a new one. Unref also
        // resets the fields, and av_frame_get_buffer needs format, sample count and layout set
        // before it.
        _ff->av_frame_unref(_frame);
        _frame->nb_samples = samples;
        _frame->format = _ctx->sample_fmt;
        _ff->av_channel_layout_copy(&_frame->ch_layout, &_ctx->ch_layout);
        _frame->sample_rate = _ctx->sample_rate;
        if (_ff->av_frame_get_buffer(_frame, 0) < 0)
            return;
        for (int c = 0; c < _channels; ++c) {
            auto* plane = reinterpret_cast<float*>(_frame->data[c]);
            // In stereo, sample 1 of channel 1 comes from index 1 * 2 + 1 = 3.
            for (int i = 0; i < samples; ++i)
                plane[i] = interleaved[size_t(i) * size_t(_channels) + size_t(c)];
        }
        _frame->pts = _samplesIn;
        _samplesIn += samples;
        if (_ff->avcodec_send_frame(_ctx, _frame) == 0)
            drain();
    }
    void drain()
    {
        // Ends when the encoder wants more input or is fully flushed. The write call takes over
        // the packet's data, so the same packet can be reused.
        while (_ff->avcodec_receive_packet(_ctx, _packet) == 0) {
            // avformat_write_header may have replaced the stream's time base, so the encoder's
            // ticks are converted here.
            _ff->av_packet_rescale_ts(_packet, _ctx->time_base, _stream->time_base);
            _packet->stream_index = _stream->index;
            _ff->av_interleaved_write_frame(_fmt, _packet);
        }
    }
    bool fail(QString* error, const QString& message)
    {
        if (error)
            *error = message;
        release();
        return false;
    }
    // Safe to repeat, as every pointer is null afterwards. The output is closed before the context
    // that holds it is freed; the stream belongs to that context and is only forgotten.
    void release()
    {
        if (_fmt && _fmt->pb)
            _ff->avio_closep(&_fmt->pb);
        if (_fmt)
            _ff->avformat_free_context(_fmt);
        _fmt = nullptr;
        _stream = nullptr;
        if (_ctx)
            _ff->avcodec_free_context(&_ctx);
        if (_frame)
            _ff->av_frame_free(&_frame);
        if (_packet)
            _ff->av_packet_free(&_packet);
    }

    const Ffmpeg* _ff = nullptr;
    AVFormatContext* _fmt = nullptr;
    AVStream* _stream = nullptr;
    AVCodecContext* _ctx = nullptr;
    AVFrame* _frame = nullptr;
    AVPacket* _packet = nullptr;
    std::vector<float> _pending;
    int _channels = 1;
    int _frameSize = 1024;
    int64_t _samplesIn = 0;
};

class AacVoiceNoteRecorder : public VoiceNoteRecorder {
public:
    AacVoiceNoteRecorder(std::unique_ptr<AudioCapture> capture, QObject* parent)
        : VoiceNoteRecorder(parent), _capture(capture ? std::move(capture) : AudioCapture::create())
    {
        // Chunks that arrive while no note is open are dropped.
        connect(_capture.get(), &AudioCapture::chunk, this, [this](const QByteArray& pcm) {
            if (_file)
                _file->write(pcm);
        });
    }
    // Finishes a note still running, so that its file gets a trailer.
    ~AacVoiceNoteRecorder() override { stop(); }

    bool hasPermission() override { return _capture->hasPermission(); }
    bool start(const QString& path, const Settings& settings) override
    {
        // Ends a running note first; the error is cleared afterwards because stop() may set one.
        stop();
        _error.clear();
        auto file = std::make_unique<AacFile>();
        if (!file->open(path, settings.sampleRate, settings.channels, settings.bitRate, &_error))
            return false;
        // A voice note is kept as spoken: no gain control, echo cancellation or noise suppression.
        AudioCapture::Settings capture;
        capture.sampleRate = settings.sampleRate;
        capture.channels = settings.channels;
        capture.bitRate = settings.bitRate;
        capture.autoGain = capture.echoCancellation = capture.noiseSuppression = false;
        if (!_capture->start(capture)) {
            _error = _capture->errorString();
            // Closed before removal, since Windows won't delete an open file. _file is still unset
            // here, so isRecording() stays false.
            file.reset();
            QFile::remove(path);
            return false;
        }
        _file = std::move(file);
        _path = path;
        return true;
    }
    QString stop() override
    {
        if (!_file)
            return {};
        // The capture stops while _file is still set, so a chunk delivered during the stop is
        // still written.
        _capture->stop();
        auto file = std::move(_file);
        if (!file->finish())
            _error = QStringLiteral("Could not finish the voice note file");
        // The path is returned even if finishing failed; errorString() then tells of it. An empty
        // result means nothing was being recorded.
        return std::exchange(_path, QString());
    }
    bool isRecording() const override { return _file != nullptr; }
    QString errorString() const override { return _error; }

private:
    std::unique_ptr<AudioCapture> _capture;
    std::unique_ptr<AacFile> _file;
    QString _path;
    QString _error;
};

}  // namespace

std::unique_ptr<VoiceNoteRecorder> createAacVoiceNoteRecorder(std::unique_ptr<AudioCapture> capture, QObject* parent)
{
    return std::make_unique<AacVoiceNoteRecorder>(std::move(capture), parent);
}
