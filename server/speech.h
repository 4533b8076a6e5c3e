#pragma once
// Speech for the voice sockets: a recogniser over 16 kHz mono 16-bit PCM (pocketsphinx with its
// US English model) and a speaker that turns a text into a WAV clip (espeak-ng).
#include <memory>
#include <string>

namespace ls::speech {

class Recognizer {
public:
    virtual ~Recognizer() = default;
    virtual void begin() = 0;
    // Adds raw PCM (an odd last byte is kept for the next call); returns the current hypothesis.
    virtual std::string feed(const std::string& pcm) = 0;
    // Ends the utterance; the final text ("" when nothing was recognised).
    virtual std::string finish() = 0;
    virtual bool active() const = 0;
};

// A recogniser from the shared pool (the model loads once per decoder; a closed socket's decoder
// serves the next one). Null when the model cannot be loaded.
std::shared_ptr<Recognizer> acquireRecognizer();

// `text` spoken as a WAV file's bytes; "" when espeak-ng is missing or fails. The text goes to
// espeak-ng on its standard input, never on its command line.
std::string speak(const std::string& text);

}  // namespace ls::speech
