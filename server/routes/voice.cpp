// The voice sockets on the AI role. Dictation ("/quorvel/ws/transcribe"): raw PCM in, "partial"
// text as the recogniser's hypothesis changes, and on {"type":"stop"} "transcribing", the "final"
// text and a close. Voice conversation ("/quorvel/ws/:sessionId"): JSON control messages both
// ways, each utterance recognised between "speech_started" and "speech_complete", answered with a
// scripted reply as text and as spoken WAV clips (one per sentence). Both take the access token in
// the "token" query parameter, as browsers cannot set headers on a WebSocket.
#include "service.h"
#include "speech.h"

#include <ctime>
#include <iostream>

using namespace ls;

namespace {

// The voice handlers call this themselves, as their routes are not marked auth(). The token must
// be known to the store, be of the "access" kind and expire strictly later than now: with
// expiresAt 1000 it passes at second 999 and fails at 1000.
bool validToken(const Request& req)
{
    const std::string token = req.queryValue("token");
    if (token.empty()) return false;
    const auto info = store().lookupToken(token);
    return info && info->kind == "access" && info->expiresAt > nowSeconds();
}

// Without data the message has no "data" key at all. Dictation puts its fields beside "type", so
// those messages are built by hand; the conversation nests them under "data" with the second
// overload.
Json typed(const std::string& type) { return Json{{"type", type}}; }
Json typed(const std::string& type, Json data) { return Json{{"type", type}, {"data", std::move(data)}}; }

// ----- dictation -----

struct Dictation {
    // Null until onOpen acquires one, and still null if that fails, which makes onMessage ignore
    // whatever arrives.
    std::shared_ptr<speech::Recognizer> recognizer;
    std::string lastPartial;
    bool stopped = false;
};

void dictation(Request& req, Response& res)
{
    // Checked before res.webSocket, so a bad token gets a plain 401 reply and no handlers are
    // installed.
    if (!validToken(req)) {
        res.error(401, "Invalid or expired token", "unauthorized");
        return;
    }
    // The handlers run after this function has returned, so each holds a share of the state; a
    // reference to a local would dangle.
    auto state = std::make_shared<Dictation>();
    WebSocketHandlers h;
    h.onOpen = [state](const WebSocketPtr& ws) {
        state->recognizer = speech::acquireRecognizer();
        if (!state->recognizer) {
            ws->send(
                Json{{"type", "error"}, {"code", "asr_unavailable"}, {"message", "Speech recognition is not available"}}.dump());
            ws->close();
            return;
        }
        state->recognizer->begin();
        ws->send(typed("ready").dump());
    };
    h.onMessage = [state](const WebSocketPtr& ws, const std::string& message, bool binary) {
        if (!state->recognizer || state->stopped) return;
        if (binary) {
            const std::string hyp = state->recognizer->feed(message);
            // Hypotheses "", "he", "he", "hello" send two partials, "he" and "hello".
            if (!hyp.empty() && hyp != state->lastPartial) {
                state->lastPartial = hyp;
                ws->send(Json{{"type", "partial"}, {"text", hyp}}.dump());
            }
            return;
        }
        const Json msg = parseJson(message);
        if (!msg.is_object() || msg.value("type", "") != "stop") return;
        // From here the guard at the top drops further audio and a second "stop", so finish() runs
        // once per connection.
        state->stopped = true;
        ws->send(typed("transcribing").dump());
        // finish() runs only after "transcribing" has been sent, and its text must be taken before
        // the close.
        ws->send(Json{{"type", "final"}, {"text", state->recognizer->finish()}}.dump());
        ws->close();
    };
    h.onClose = [state](const WebSocketPtr&) { state->recognizer.reset(); };
    res.webSocket(std::move(h));
}

// ----- voice conversation -----

struct Conversation {
    std::string sessionId;
    // Acquired at the first "speech_started" and kept for the later utterances of the same socket.
    std::shared_ptr<speech::Recognizer> recognizer;
    bool started = false;
    bool greeted = false;
};

const char* kGreeting = "Hello. What can I do for you today?";

// The scripted assistant: echoes what it understood and offers to help, in two sentences.
std::vector<std::string> replyTo(const std::string& heard) { return {"You said " + heard + ".", "I have noted it for you."}; }

void sendClip(const WebSocketPtr& ws, const std::string& text)
{
    std::string wav = speech::speak(text);
    // Without a clip no binary frame goes out; the client still has the text.
    if (!wav.empty()) ws->sendBinary(std::move(wav));
}

void answer(const WebSocketPtr& ws, const std::string& heard)
{
    const auto sentences = replyTo(heard);
    std::string text;
    for (const auto& s : sentences) text += (text.empty() ? "" : " ") + s;
    ws->send(typed("llm_response", Json{{"text", text}}).dump());
    for (const auto& s : sentences) sendClip(ws, s);
    ws->send(typed("audio_sent").dump());
}

void conversation(Request& req, Response& res)
{
    if (!validToken(req)) {
        res.error(401, "Invalid or expired token", "unauthorized");
        return;
    }
    auto state = std::make_shared<Conversation>();
    state->sessionId = req.param("sessionId");
    WebSocketHandlers h;
    h.onMessage = [state](const WebSocketPtr& ws, const std::string& message, bool binary) {
        if (binary) {
            // Audio outside an active utterance is dropped. The hypothesis feed() returns is not
            // used, as this socket sends no partials.
            if (state->recognizer && state->recognizer->active()) state->recognizer->feed(message);
            return;
        }
        const Json msg = parseJson(message);
        if (!msg.is_object() || !msg.contains("type") || !msg["type"].is_string()) return;
        const std::string type = msg["type"].get<std::string>();
        // Missing or non-object data becomes an empty object, so the branches below can look up
        // keys without checking its type.
        const Json data = msg.contains("data") && msg["data"].is_object() ? msg["data"] : Json::object();
        if (type == "start_session") {
            state->started = true;
            ws->send(typed("session_started", Json{{"sessionId", state->sessionId}}).dump());
        } else if (!state->started) {
            // Applies to each other type, "end_session" included; the socket stays open and the
            // client may still start.
            ws->send(typed("error", Json{{"code", "no_session"}, {"message", "Send start_session first"}}).dump());
        } else if (type == "ready_for_greeting") {
            // One greeting per connection: a repeat gets no reply, even after another
            // "start_session".
            if (state->greeted) return;
            state->greeted = true;
            ws->send(typed("greeting_ready").dump());
            sendClip(ws, kGreeting);
            ws->send(typed("greeting_sent").dump());
        } else if (type == "speech_started") {
            // A failed acquire is tried again at the next utterance. The acknowledgement goes out
            // either way, and the failure shows at "speech_complete" as empty text.
            if (!state->recognizer) state->recognizer = speech::acquireRecognizer();
            if (state->recognizer) state->recognizer->begin();
            ws->send(typed("speech_started_acknowledged").dump());
        } else if (type == "speech_complete") {
            ws->send(typed("speech_complete_acknowledged").dump());
            ws->send(typed("processing_started").dump());
            // No recogniser and nothing recognised both end in the error below, which leaves the
            // session open for another try.
            const std::string heard = state->recognizer ? state->recognizer->finish() : std::string();
            if (heard.empty()) {
                ws->send(
                    typed("error", Json{{"code", "speech_processing_error"}, {"message", "No speech was recognised"}}).dump());
                return;
            }
            // The confidence is a constant, not a measurement.
            ws->send(typed("transcript", Json{{"transcript", heard}, {"confidence", 0.8}}).dump());
            answer(ws, heard);
        } else if (type == "text_input") {
            // Typed text skips recognition and the transcript message but gets the same reply as
            // speech.
            const std::string text = data.contains("text") && data["text"].is_string() ? data["text"].get<std::string>() : "";
            if (text.empty()) return;
            ws->send(typed("processing_started").dump());
            answer(ws, text);
        } else if (type == "interrupt") {
            ws->send(typed("interrupt_acknowledged").dump());
        } else if (type == "end_session") {
            ws->send(typed("session_complete").dump());
            ws->close();
        } else {
            ws->send(typed("error", Json{{"code", "unknown_type"}, {"message", "Unknown message type"}}).dump());
        }
    };
    h.onClose = [state](const WebSocketPtr&) { state->recognizer.reset(); };
    res.webSocket(std::move(h));
}

}  // namespace

LS_ROUTES(voice)
{
    // This path also fits the pattern below, with "transcribe" as the session id.
    routes.add(Role::ai, "GET", "/quorvel/ws/transcribe", dictation);
    routes.add(Role::ai, "GET", "/quorvel/ws/:sessionId", conversation);
}
