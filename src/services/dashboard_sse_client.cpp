/*
 * Opens server-sent event responses and turns their bytes into module updates. Each chunk goes
 * through DashboardEventParser, which keeps partial lines and pending fields between calls and
 * hands back the events completed so far; parseUpdate then makes an update from an event's JSON.
 * The parser must be fed the chunks in order, with finish() once at the end of the body, and each
 * request uses its own. streamAllModules yields many updates and passes failures on, while
 * refreshModule stops at the first result and turns failures into none.
 */
#include "services/dashboard_sse_client.h"

#include "services/console_log_service.h"
#include "services/dio_client.h"
#include "services/logging_http_client.h"

#include <QUrl>

namespace {
// Percent-encoded text is plain ASCII, so the Latin-1 conversion loses nothing. An id such as
// "a&b" becomes "a%26b" and cannot split the query.
QString encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

RequestOptions streamOptions()
{
    RequestOptions o;
    o.headers.insert("Accept", "text/event-stream");
    o.headers.insert("Cache-Control", "no-cache");
    return o;
}

// Gives none and fills `error` on failure; on success `error` is left untouched. Parsing
// exceptions end here, so one bad event need not end a stream.
std::optional<DashboardModuleUpdate> parseUpdate(const QString& data, QString& error)
{
    const ordered_json j = Json::parse(data.toUtf8());
    // The parser reports bad syntax through a discarded value, not an exception, so it is tested
    // apart from the catch below.
    if (j.is_discarded()) {
        error = QStringLiteral("invalid JSON");
        return std::nullopt;
    }
    try {
        return DashboardModuleUpdate::fromJson(j);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

// A failure of the dashboard stream, on the console and in the log file.
void logStreamError(const QString& what)
{
    debugPrint(QStringLiteral("[DashboardSSE] ❌ Stream error: ") + what);
    FileLogger::log(QStringLiteral("[DashboardSSE] Stream error: ") + what);
}
}  // namespace

// ---- event parsing ----

QList<DashboardSseEvent> DashboardEventParser::feed(QByteArrayView bytes)
{
    // The decoder keeps its state between calls: a character whose bytes are split over two chunks
    // is decoded once the second one arrives.
    _buffer += _decoder.decode(bytes);
    QList<DashboardSseEvent> out;
    _takeLines(out, false);
    return out;
}

QList<DashboardSseEvent> DashboardEventParser::finish()
{
    _buffer += _decoder.decode(QByteArrayView());
    QList<DashboardSseEvent> out;
    // With `atEnd` set, a carriage return in the last place counts as a line end, since no line
    // feed can follow any more.
    _takeLines(out, true);
    // The last line had no line end. It can still fill a field, but it cannot dispatch: an event
    // that no empty line closes is not delivered.
    if (!_buffer.isEmpty() && !_skippingLine) {
        const QString last = _buffer;
        _buffer.clear();
        _line(last, out);
    }
    _buffer.clear();
    _scanned = 0;
    return out;
}

void DashboardEventParser::_takeLines(QList<DashboardSseEvent>& out, bool atEnd)
{
    // Start of the current line. Finished lines are cut from the buffer in one go after the loop,
    // so the indexes stay valid while it runs.
    qsizetype start = 0;
    // Only what came in since the last call is looked through: a long line arriving in many chunks
    // is not scanned again from its start each time.
    for (qsizetype i = _scanned; i < _buffer.size(); ++i) {
        const QChar c = _buffer.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        if (c == QLatin1Char('\r') && i + 1 == _buffer.size() && !atEnd)
            break;  // a line feed may still follow in the next chunk
        // This line end closes a line whose beginning was already dropped. Its remainder is not
        // passed to _line, where it could be taken for a field or for the empty line that ends an
        // event.
        if (_skippingLine) {
            _skippingLine = false;
        } else if (i - start > maxEventChars) {
            // Came whole in one chunk, still too long: dropped with its event.
            _oversized = true;
            _skippingEvent = true;
            _type.reset();
            _data.reset();
        } else {
            _line(_buffer.mid(start, i - start), out);
        }
        // Both characters make one line end. Taken apart, the line feed would look like an empty
        // line and dispatch the event after its first complete line.
        if (c == QLatin1Char('\r') && i + 1 < _buffer.size() && _buffer.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    _buffer.remove(0, start);
    // A lone carriage return at the end is looked at again once the next chunk shows what follows.
    _scanned = _buffer.endsWith(QLatin1Char('\r')) ? _buffer.size() - 1 : _buffer.size();
    // The unfinished line is dropped as soon as it passes the limit, so a line that never ends
    // cannot make the buffer grow without bound.
    if (_skippingLine || _buffer.size() > maxEventChars) {
        _oversized = true;
        _skippingLine = true;
        _skippingEvent = true;
        _type.reset();
        _data.reset();
        _buffer.clear();
        _scanned = 0;
    }
}

void DashboardEventParser::_line(const QString& line, QList<DashboardSseEvent>& out)
{
    if (line.isEmpty()) {
        // The empty line ends the dropped event and dispatches nothing; the next line starts
        // afresh.
        if (_skippingEvent) {
            _skippingEvent = false;
            return;
        }
        if (_type && _data) {
            out.append(DashboardSseEvent{*_type, *_data});
            _type.reset();
            _data.reset();
        }
        return;
    }
    if (_skippingEvent)
        return;
    // Lines with other prefixes, such as "id:", "retry:" or a comment's leading colon, match
    // neither branch and are ignored.
    if (line.startsWith(QLatin1String("event:"))) {
        _type = line.mid(6).trimmed();
    } else if (line.startsWith(QLatin1String("data:"))) {
        const QString value = line.mid(5).trimmed();
        // The 1 stands for the joining line feed. With 16,777,210 characters pending, a value of 5
        // just reaches the limit of 16,777,216 and is kept, while one of 6 drops the event.
        if (_data && _data->size() + value.size() + 1 > maxEventChars) {
            _oversized = true;
            _skippingEvent = true;
            _type.reset();
            _data.reset();
            return;
        }
        // Appended in place: an event of many data lines is not copied again for each.
        if (_data)
            *_data += QLatin1Char('\n') + value;
        else
            _data = value;
    }
}

// ---- requests ----

QString DashboardSseClient::streamPath(bool full, const std::optional<QString>& subjectId)
{
    // With `full` set and the subject "a b" the result is
    // "/dashboard/stream?full=true&subject_id=a%20b"; with neither, no question mark is added.
    QStringList params;
    if (full)
        params << QStringLiteral("full=true");
    // An empty subject counts as none.
    if (subjectId && !subjectId->isEmpty())
        params << QStringLiteral("subject_id=") + encoded(*subjectId);
    QString path = QStringLiteral("/dashboard/stream");
    if (!params.isEmpty())
        path += QLatin1Char('?') + params.join(QLatin1Char('&'));
    return path;
}

QString DashboardSseClient::refreshPath(const QString& moduleId, const std::optional<QString>& subjectId)
{
    QString path = DioClient::path({QStringLiteral("dashboard"), QStringLiteral("refresh"), moduleId});
    if (subjectId && !subjectId->isEmpty())
        path += QStringLiteral("?subject_id=") + encoded(*subjectId);
    return path;
}

QCoro::AsyncGenerator<DashboardModuleUpdate> DashboardSseClient::streamAllModules(bool full, std::optional<QString> subjectId)
{
    const QString path = streamPath(full, subjectId);
    debugPrint(QStringLiteral("[DashboardSSE] 🌊 Opening ") + path + QStringLiteral(" connection"));
    FileLogger::log(QStringLiteral("[DashboardSSE] Opening ") + path + QStringLiteral(" connection"));
    std::unique_ptr<DioStream> stream;
    DashboardEventParser parser;
    bool ended = false;
    bool complete = false;
    bool oversizeReported = false;
    // Lives outside the loop body's try blocks and across each co_yield: the generator is
    // suspended in the middle of this list until the caller asks for the next update.
    QList<DashboardSseEvent> events;
    try {
        stream = co_await DioClient::instance().openStream("GET", path, streamOptions());
    } catch (const std::exception& e) {
        logStreamError(QString::fromUtf8(e.what()));
        throw;
    }
    while (!complete) {
        events.clear();
        // Tested one pass late on purpose of order: the events finish() returned are handled
        // first, and next() is not called again after the end of the body.
        if (ended)
            break;
        std::optional<QByteArray> chunk;
        try {
            chunk = co_await stream->next();
        } catch (const std::exception& e) {
            logStreamError(QString::fromUtf8(e.what()));
            throw;
        }
        if (chunk) {
            events = parser.feed(*chunk);
        } else {
            events = parser.finish();
            ended = true;
        }
        // The parser never lowers its flag, so without `oversizeReported` the note would be logged
        // again for every later chunk.
        if (parser.hasOversizedEvent() && !oversizeReported) {
            oversizeReported = true;
            const QString note =
                QStringLiteral("an event larger than %1 MB was dropped").arg(DashboardEventParser::maxEventChars / (1024 * 1024));
            logStreamError(note);
        }
        for (const auto& event : events) {
            if (event.type == QLatin1String("module-update")) {
                QString error;
                auto update = parseUpdate(event.data, error);
                if (!update) {
                    debugPrint(QStringLiteral("[DashboardSSE] ❌ Failed to parse module-update: ") + error);
                    FileLogger::log(QStringLiteral("[DashboardSSE] Failed to parse module-update: ") + error);
                    // A malformed update is skipped and the stream goes on with the next event.
                    continue;
                }
                debugPrint(QStringLiteral("[DashboardSSE] ✅ Module update: ") + update->module);
                FileLogger::log(QStringLiteral("[DashboardSSE] Module update received: ") + update->module);
                // Moved from here, so the log lines that read `module` have to come before it.
                co_yield std::move(*update);
            } else if (event.type == QLatin1String("complete")) {
                debugPrint(QStringLiteral("[DashboardSSE] 🏁 Stream complete"));
                FileLogger::log(QStringLiteral("[DashboardSSE] Stream complete"));
                complete = true;
                // Leaves the event loop, and `complete` then ends the outer one; events after it
                // in the same chunk are discarded.
                break;
            } else if (event.type == QLatin1String("error")) {
                // A server error is only logged: it neither ends the sequence nor fails it.
                debugPrint(QStringLiteral("[DashboardSSE] ❌ Server error: ") + event.data);
                FileLogger::log(QStringLiteral("[DashboardSSE] Server error: ") + event.data);
            }
        }
    }
    if (!complete) {
        debugPrint(QStringLiteral("[DashboardSSE] 🔌 Stream ended"));
        FileLogger::log(QStringLiteral("[DashboardSSE] Stream ended normally"));
    }
}

QCoro::Task<std::optional<DashboardModuleUpdate>> DashboardSseClient::refreshModule(QString moduleId,
                                                                                    std::optional<QString> subjectId)
{
    debugPrint(QStringLiteral("[DashboardSSE] 🔄 Refreshing module: ") + moduleId);
    const QString path = refreshPath(moduleId, subjectId);
    try {
        // Opened inside the try, so a failed request also ends as none. The stream is local to
        // this block and is released on each way out.
        auto stream = co_await DioClient::instance().openStream("GET", path, streamOptions());
        DashboardEventParser parser;
        while (true) {
            const auto chunk = co_await stream->next();
            const QList<DashboardSseEvent> events = chunk ? parser.feed(*chunk) : parser.finish();
            for (const auto& event : events) {
                if (event.type == QLatin1String("module-update")) {
                    QString error;
                    auto update = parseUpdate(event.data, error);
                    if (!update) {
                        debugPrint(QStringLiteral("[DashboardSSE] ❌ Failed to parse module-update: ") + error);
                        // Unlike in streamAllModules, an unreadable update ends the work here,
                        // without waiting for another.
                        co_return std::nullopt;
                    }
                    debugPrint(QStringLiteral("[DashboardSSE] ✅ Module refreshed: ") + update->module);
                    co_return update;
                }
                if (event.type == QLatin1String("module-error")) {
                    debugPrint(QStringLiteral("[DashboardSSE] ❌ Module error: ") + event.data);
                    co_return std::nullopt;
                }
            }
            // Checked after the events, because finish() may still have returned some for the last
            // pass.
            if (!chunk)
                break;
        }
        debugPrint(QStringLiteral("[DashboardSSE] ⚠️ No module-update received for ") + moduleId);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[DashboardSSE] ❌ Refresh error for ") + moduleId + QStringLiteral(": ") +
                   QString::fromUtf8(e.what()));
    }
    // Reached when the body ended without a result and after a caught exception alike.
    co_return std::nullopt;
}
