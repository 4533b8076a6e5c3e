#pragma once
// The dashboard's server-sent events: the stream of module updates and the one-module refresh,
// both through the shared HTTP client (bearer, common headers, token refresh, error handling).
#include "models/dashboard_module_update.h"

#include <QByteArrayView>
#include <QCoro/QCoroAsyncGenerator>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <optional>

struct DashboardSseEvent {
    QString type;
    QString data;
};

// Cuts a body into events. Bytes are decoded as one UTF-8 stream; a line ends at a line feed, a
// carriage return, or both together, as the event-stream format has it, so a line holding only a
// carriage return is an empty line. "event:" sets the pending type and "data:" appends a line to
// the pending data (several are joined with a line feed), each value trimmed; an empty line
// dispatches when both are set and then clears them, and clears nothing otherwise. A line, or an
// event's data, that grows past `maxEventChars` is dropped (the event with it, up to the next empty
// line) and `hasOversizedEvent()` is set.
class DashboardEventParser {
public:
    static constexpr qsizetype maxEventChars = 16 * 1024 * 1024;
    bool hasOversizedEvent() const { return _oversized; }
    QList<DashboardSseEvent> feed(QByteArrayView bytes);
    // The end of the body: a kept partial line is handled as a last line.
    QList<DashboardSseEvent> finish();

private:
    void _line(const QString& line, QList<DashboardSseEvent>& out);
    void _takeLines(QList<DashboardSseEvent>& out, bool atEnd);
    QStringDecoder _decoder{QStringDecoder::Utf8};
    QString _buffer;
    std::optional<QString> _type;
    std::optional<QString> _data;
    qsizetype _scanned = 0;  // the buffer holds no line end before this index
    bool _oversized = false;
    bool _skippingLine = false;   // dropping the rest of an oversized line
    bool _skippingEvent = false;  // dropping the lines of an oversized event up to its end
};

class DashboardSseClient {
public:
    // "/dashboard/stream", with "full=true" and the percent-encoded "subject_id" when given.
    static QString streamPath(bool full, const std::optional<QString>& subjectId);
    // "/dashboard/refresh/<module id>" with the percent-encoded id and subject.
    static QString refreshPath(const QString& moduleId, const std::optional<QString>& subjectId);

    // The module updates of one stream, as they arrive. The request is sent when the caller
    // starts listening; the sequence ends at "complete" or at the end of the body and fails when
    // the request or the reading fails. Dropping the sequence releases the response.
    QCoro::AsyncGenerator<DashboardModuleUpdate> streamAllModules(bool full = false,
                                                                  std::optional<QString> subjectId = std::nullopt);
    // The first module update the server sends for the module, or none. Never fails.
    QCoro::Task<std::optional<DashboardModuleUpdate>> refreshModule(QString moduleId,
                                                                    std::optional<QString> subjectId = std::nullopt);
};
