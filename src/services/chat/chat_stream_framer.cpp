/*
 * Turns the raw bytes of an answer stream into frames, one line at a time. Text decoded by feed()
 * collects in one buffer; takeLines() cuts the complete lines out of it, and frameLine() decides
 * what each one means. An unfinished line waits in the buffer for the next chunk or for finish().
 * The buffer, the scan position and the two flags carry over between calls, so reset() has to run
 * before the bytes of another stream come in.
 */
#include "services/chat/chat_stream_framer.h"

QList<ChatStreamFrame> ChatStreamFramer::feed(QByteArrayView bytes)
{
    QList<ChatStreamFrame> out;
    _buffer += _decoder.decode(bytes);
    takeLines(out);
    return out;
}

QList<ChatStreamFrame> ChatStreamFramer::finish()
{
    QList<ChatStreamFrame> out;
    _buffer += _decoder.decode(QByteArrayView());
    takeLines(out);
    if (!_buffer.isEmpty() && !_skipping)
        takeLine(_buffer, out);
    _buffer.clear();
    _scanned = 0;
    _skipping = false;
    return out;
}

void ChatStreamFramer::reset()
{
    _decoder.resetState();
    _buffer.clear();
    _scanned = 0;
    _oversized = false;
    _skipping = false;
}

// Searching resumes at `_scanned`, so a long unfinished line is not searched again with each
// chunk. With "ab\ncd" in the buffer the break is at 2: "ab" is taken, three characters are
// removed, and "cd" stays with `_scanned` at 2.
void ChatStreamFramer::takeLines(QList<ChatStreamFrame>& out)
{
    qsizetype start = 0;
    qsizetype nl = _buffer.indexOf(QLatin1Char('\n'), _scanned);
    while (nl >= 0) {
        if (_skipping) {
            _skipping = false;  // the end of the dropped line
        } else if (nl - start > maxLineChars) {
            _oversized = true;  // came whole in one chunk, still too long
        } else
            takeLine(_buffer.mid(start, nl - start), out);
        start = nl + 1;
        nl = _buffer.indexOf(QLatin1Char('\n'), start);
    }
    if (start > 0)
        _buffer.remove(0, start);
    if (_skipping || _buffer.size() > maxLineChars) {
        _oversized = true;
        _skipping = true;
        _buffer.clear();
    }
    _scanned = _buffer.size();
}

void ChatStreamFramer::takeLine(const QString& line, QList<ChatStreamFrame>& out) const
{
    if (_readLimit > 0 && line.size() > _readLimit) {
        ChatStreamFrame frame;
        frame.kind = ChatStreamFrame::unread;
        frame.line = line;
        out << frame;
    } else if (auto f = frameLine(line))
        out << *f;
}

std::optional<ChatStreamFrame> ChatStreamFramer::frameLine(const QString& rawLine)
{
    QString line = rawLine.trimmed();
    if (line.isEmpty())
        return std::nullopt;
    ChatStreamFrame frame;
    // Only a line whose payload is exactly the end marker ends the turn; the marker inside an
    // answer's text is text.
    if (line == QLatin1String("[DONE]")) {
        frame.kind = ChatStreamFrame::done;
        frame.line = line;
        return frame;
    }
    if (line == QLatin1String("message") || line.startsWith(QLatin1String("event:")))
        return std::nullopt;
    // Cutting seven characters takes off "message" and leaves the brace that opens the JSON.
    if (line.startsWith(QLatin1String("message{")))
        line = line.mid(7);
    else if (line.startsWith(QLatin1String("data:"))) {
        line = line.mid(5).trimmed();
        if (line == QLatin1String("[DONE]")) {
            frame.kind = ChatStreamFrame::done;
            frame.line = line;
            return frame;
        }
    }
    if (!line.startsWith(QLatin1Char('{')))
        return std::nullopt;
    frame.line = line;
    frame.json = Json::parse(line.toUtf8(), &frame.error);
    if (frame.json.is_discarded()) {
        frame.kind = ChatStreamFrame::invalid;
        return frame;
    }
    if (!frame.json.is_object()) {
        frame.kind = ChatStreamFrame::invalid;
        frame.error = QStringLiteral("not a JSON object");
    }
    return frame;
}

// Only an event's string "text" moves out of the JSON. The swap with a fresh string gives its
// memory back at once, while the empty value left behind keeps the key present.
std::optional<ChatStreamFrame> ChatStreamFramer::readLongLine(const QString& rawLine)
{
    auto frame = frameLine(rawLine);
    if (!frame || frame->kind != ChatStreamFrame::event)
        return frame;
    const auto it = frame->json.find("text");
    if (it != frame->json.end() && it->is_string()) {
        std::string& text = it->get_ref<std::string&>();
        frame->text = Json::qstr(text);
        std::string().swap(text);
    }
    return frame;
}
