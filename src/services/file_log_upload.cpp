// The upload of the file log to the backend, after which the log is emptied.
#include "services/logging_http_client.h"

#include "utils/debug_print.h"
#include "services/dio_client.h"
#include "services/secure_store.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

QCoro::Task<void> FileLogger::uploadLogFileToBackend(std::shared_ptr<DioCancelToken> cancel)
{
    const QString path = logFilePath();
    const QFileInfo info(path);
    if (!info.exists() || info.size() == 0)
        throw std::runtime_error("No log file found or file is empty");

    const QString deviceId = getDeviceId();
    const auto storedUserId = co_await SecureStore::instance().read(QStringLiteral("user_id"));
    const QString userId = storedUserId && !storedUserId->isEmpty() ? *storedUserId : QStringLiteral("unknown");
    const QString fileName = userId + QLatin1Char('-') + AppClock::now().toString(QStringLiteral("ddMMyyHHmmss")) +
                             QStringLiteral(".log");

    const QString copyPath = info.absolutePath() + QStringLiteral("/http_logs_upload.txt");
    QFile::remove(copyPath);
    if (!QFile::copy(path, copyPath))
        throw std::runtime_error("Could not copy the log file for upload");

    std::exception_ptr failure;
    QString failureText;
    try {
        RequestOptions o;
        o.sendTimeoutMs = 30000;
        o.receiveTimeoutMs = 30000;
        o.cancelToken = cancel;
        MultipartField file;
        file.name = QStringLiteral("file");
        file.filePath = copyPath;
        file.fileName = fileName;
        file.contentType = QStringLiteral("text/plain");
        const QList<MultipartField> fields = {
            file,
            MultipartField{QStringLiteral("source"), deviceId, {}, {}, {}, {}},
            MultipartField{QStringLiteral("userId"), userId, {}, {}, {}, {}},
            MultipartField{QStringLiteral("logType"), QStringLiteral("debug"), {}, {}, {}, {}},
        };
        const DioResponse response = co_await DioClient::instance().upload(QStringLiteral("/upload/system-logs"), fields, o);
        if (response.statusCode != 200)
            throw std::runtime_error("Upload failed with status code: " + std::to_string(response.statusCode));
        // An upload given up on keeps the log: its lines were never confirmed as received.
        if (cancel && cancel->isCancelled())
            throw std::runtime_error("Log upload cancelled");
        debugPrint(QStringLiteral("📤 Log file uploaded successfully"));
        QString why;
        if (!FileLogger::empty(&why))
            throw std::runtime_error("Could not empty the log file: " + why.toStdString());
        debugPrint(QStringLiteral("🧼 Log file cleared"));
        QFile::remove(copyPath);
    } catch (const std::exception& e) {
        failure = std::current_exception();
        failureText = QString::fromUtf8(e.what());
    }
    if (failure) {
        debugPrint(QStringLiteral("🚨 Log upload failed: ") + failureText);
        QFile::remove(copyPath);
        std::rethrow_exception(failure);
    }
}
