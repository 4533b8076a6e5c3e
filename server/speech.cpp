/*
 * Turns PCM audio into text with pooled pocketsphinx decoders, and text into WAV bytes with an
 * espeak-ng child process. acquireRecognizer takes an idle decoder from the pool or loads a new
 * one, and wraps it in a recogniser whose destructor puts the decoder back. Within a recogniser,
 * feed opens an utterance when none is active and finish closes it. speak shares no state with the
 * recognisers: it writes the text to the child, closes that pipe, reads the clip to its end and
 * then waits for the exit status.
 */
#include "speech.h"

#include <pocketsphinx.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace ls::speech {

namespace {

class SphinxRecognizer;
// Guards g_pool alone; a decoder in use is out of the pool and belongs to one recogniser.
std::mutex g_poolMutex;
std::vector<ps_decoder_t*> g_pool;

ps_decoder_t* newDecoder()
{
    const std::string dir = POCKETSPHINX_MODEL_DIR "/en-us";
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", (dir + "/en-us").c_str(), "-lm",
                                   (dir + "/en-us.lm.bin").c_str(), "-dict", (dir + "/cmudict-en-us.dict").c_str(), "-logfn",
                                   "/dev/null", nullptr);
    if (!config) return nullptr;
    ps_decoder_t* ps = ps_init(config);
    // Drops this function's reference to the configuration; the decoder holds its own.
    cmd_ln_free_r(config);
    return ps;
}

class SphinxRecognizer final : public Recognizer {
public:
    explicit SphinxRecognizer(ps_decoder_t* ps) : _ps(ps) {}
    ~SphinxRecognizer() override
    {
        // An utterance left open is ended first, so the decoder's next holder can start one.
        if (_active) ps_end_utt(_ps);
        std::lock_guard lock(g_poolMutex);
        g_pool.push_back(_ps);
    }
    void begin() override
    {
        // Beginning again drops the utterance in progress and any half sample left from it.
        if (_active) ps_end_utt(_ps);
        _carry.clear();
        _active = ps_start_utt(_ps) == 0;
    }
    std::string feed(const std::string& pcm) override
    {
        if (!_active) begin();
        std::string data = _carry + pcm;
        // A sample is two bytes: 5 bytes give 2 samples and leave 1 in _carry, and a next call
        // with 3 bytes then makes 2 whole samples.
        const size_t samples = data.size() / 2;
        _carry = data.substr(samples * 2);
        std::vector<int16> buf(samples);
        // The low byte comes first: 0x34 0x12 is 0x1234. Going through uint8_t keeps a negative
        // char from filling the high byte with ones.
        for (size_t i = 0; i < samples; ++i)
            buf[i] = int16(uint16_t(uint8_t(data[2 * i])) | uint16_t(uint8_t(data[2 * i + 1])) << 8);
        if (samples) ps_process_raw(_ps, buf.data(), samples, FALSE, FALSE);
        return hypothesis();
    }
    std::string finish() override
    {
        if (!_active) return {};
        ps_end_utt(_ps);
        _active = false;
        return hypothesis();
    }
    bool active() const override { return _active; }

private:
    std::string hypothesis()
    {
        int32 score = 0;
        // The text belongs to the decoder, so it is copied before the decoder is used again.
        const char* hyp = ps_get_hyp(_ps, &score);
        return hyp ? std::string(hyp) : std::string();
    }
    ps_decoder_t* _ps;
    std::string _carry;
    bool _active = false;
};

}  // namespace

std::shared_ptr<Recognizer> acquireRecognizer()
{
    ps_decoder_t* ps = nullptr;
    {
        std::lock_guard lock(g_poolMutex);
        if (!g_pool.empty()) {
            ps = g_pool.back();
            g_pool.pop_back();
        }
    }
    // The model loads outside the lock, so other sockets can take and return decoders meanwhile.
    if (!ps) ps = newDecoder();
    if (!ps) {
        std::cerr << "[local_service] the speech recogniser's model did not load\n";
        return nullptr;
    }
    return std::make_shared<SphinxRecognizer>(ps);
}

std::string speak(const std::string& text)
{
    int in[2], out[2];
    if (pipe(in) != 0) return {};
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The child must not hold the write end of its own input, or it would never see the input end.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char arg0[] = "espeak-ng", v[] = "-v", voice[] = "en-us", so[] = "--stdout", si[] = "--stdin";
    char* argv[] = {arg0, v, voice, so, si, nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "espeak-ng", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the child's ends closed here, the read loop below meets the end of the output when the
    // child exits.
    close(in[0]);
    close(out[1]);
    if (rc != 0) {
        close(in[1]);
        close(out[0]);
        return {};
    }
    // The texts are short (well under a pipe's buffer), so writing all before reading cannot stall.
    size_t off = 0;
    while (off < text.size()) {
        const ssize_t n = write(in[1], text.data() + off, text.size() - off);
        if (n <= 0) break;
        off += size_t(n);
    }
    // Closing the pipe tells espeak-ng that the text is complete.
    close(in[1]);
    std::string wav;
    char buf[65536];
    for (;;) {
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        wav.append(buf, size_t(n));
    }
    close(out[0]);
    int status = 0;
    // Waiting comes after the output is drained: a child blocked on a full pipe would never exit.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    // espeak-ng writing to a pipe cannot seek back to fill in the RIFF and data sizes: set them.
    if (wav.size() >= 44 && wav.compare(0, 4, "RIFF") == 0) {
        auto put = [&wav](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i) wav[at + i] = char((v >> (8 * i)) & 0xff);
        };
        // Both sizes leave out what precedes them: a clip of 1044 bytes gets 1036 at offset 4 and
        // 1000 at offset 40.
        put(4, uint32_t(wav.size() - 8));
        put(40, uint32_t(wav.size() - 44));
    }
    return wav;
}

}  // namespace ls::speech
