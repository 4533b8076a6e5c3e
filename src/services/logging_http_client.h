#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

class DioCancelToken;

// The file log: "http_logs.txt" in the user's documents folder, one line per event,
// "[" + local ISO-8601 time + "] " + message. Append-only; emptied only after a successful upload.
class FileLogger {
public:
    // Appends one line; returns false when the write failed (the line is then lost).
    // Callers on the request path use the result; most ignore it.
    static bool log(const QString& message);
    // Empties the log file (after an upload), closing the file the logger keeps open first, so
    // the next line starts the file afresh on every platform.
    static bool empty(QString* why = nullptr);

    // The resolved log file path (documents folder + "/http_logs.txt").
    static QString logFilePath();

    // Tests point the log at their own folder; an empty path restores the documents folder.
    static void setDirectoryForTesting(const QString& directory);

    // Copies the log to "http_logs_upload.txt", sends it as a multipart POST to the API's
    // "/upload/system-logs" and, on status 200, empties the log. Fails with the error to show.
    // A cancelled token aborts the request and leaves the log as it was.
    static QCoro::Task<void> uploadLogFileToBackend(std::shared_ptr<DioCancelToken> cancel = {});

    // The machine's device identifier, the upload's "source".
    static QString getDeviceId();

    // Local time in ISO-8601 extended form without zone: milliseconds, or microseconds when not zero.
    static QString formatTimestamp(const QDateTime& time);
};
