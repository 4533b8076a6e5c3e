#pragma once
// Cuts the answer stream of a conversation turn into events. Bytes are decoded with a stateful UTF-8
// decoder (a character split across network chunks is joined), the text is cut into lines, and each
// line becomes an event, the end marker, a rejected line, or nothing (comments, ids, "event:" lines).
// A line is held only up to `maxLineChars`: one that grows past it is dropped, up to its end, and
// `hasOversizedLine()` is set, so a stream without line breaks cannot fill the memory.
#include "models/json_reader.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <optional>

struct ChatStreamFrame {
    // unread: a line too long to read on the caller's thread; `line` holds it as it came, and
    // frameLine turns it into its frame (on any thread).
    enum Kind { event, done, invalid, unread };
    Kind kind = event;
    ordered_json json;  // event: the JSON object
    QString line;       // the line as read (after trimming; unread: untouched)
    QString error;      // invalid: why the line was rejected
    // A long line's event "text", decoded on the thread that read it; the JSON then holds an empty
    // string in its place, so handing the frame on copies no text.
    std::optional<QString> text;
};

class ChatStreamFramer {
public:
    // Decodes a chunk and returns the frames of the lines it completed, in order.
    QList<ChatStreamFrame> feed(QByteArrayView bytes);
    // The end of the body: the last line, even without a trailing line break.
    QList<ChatStreamFrame> finish();
    // The stream held bytes that are not UTF-8.
    bool hasDecodeError() const { return _decoder.hasError(); }
    // A line grew past the bound and was dropped.
    bool hasOversizedLine() const { return _oversized; }
    static constexpr qsizetype maxLineChars = 16 * 1024 * 1024;
    // Lines longer than this come back unread instead of parsed (0, the default: none does).
    void setReadLimit(qsizetype chars) { _readLimit = chars; }
    void reset();
    QString pending() const { return _buffer; }

    // One line's frame; none for a line that carries no event.
    static std::optional<ChatStreamFrame> frameLine(const QString& rawLine);
    // The frame of an unread line, read on whichever thread calls it: as frameLine, with the
    // event's "text" decoded into `text`.
    static std::optional<ChatStreamFrame> readLongLine(const QString& rawLine);

private:
    void takeLines(QList<ChatStreamFrame>& out);
    void takeLine(const QString& line, QList<ChatStreamFrame>& out) const;
    QStringDecoder _decoder{QStringDecoder::Utf8};
    QString _buffer;
    qsizetype _scanned = 0;  // the buffer holds no "\n" before this index
    bool _oversized = false;
    bool _skipping = false;  // dropping the rest of an oversized line
    qsizetype _readLimit = 0;
};
