#pragma once
// The system share sheet and the clipboard, behind one seam so pages can be tested without the
// platform's. The desktop builds have no share sheet: sharing answers "unavailable" until a
// platform installs one; the clipboard is the application's.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

namespace PlatformShare {

enum class Result { success, dismissed, unavailable };

// Throws when the platform cannot share files at all.
using Sharer = std::function<QCoro::Task<Result>(QStringList files, QString mimeType, QString subject, QString text)>;
using ClipboardWriter = std::function<void(const QString& text)>;

// Each returns the one installed before; an empty function puts the default back.
Sharer installSharer(Sharer sharer);
ClipboardWriter installClipboard(ClipboardWriter writer);

QCoro::Task<Result> shareFiles(QStringList files, QString mimeType, QString subject, QString text);
void copyText(const QString& text);

}  // namespace PlatformShare

// One picture written to a file and handed to the share sheet. The file lives as long as the
// share needs it: shared or dismissed, it is deleted; with sharing unavailable it stays for the
// user (finished names it); on a failure it is deleted. The job belongs to the page that started
// it: when the page goes first, the job goes with it and takes its file along, and says nothing.
class ImageShareJob : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray bytes;
        QString path;
        QString mimeType;
        QString subject;
        QString text;
    };
    // Connect to the signals, then begin().
    static ImageShareJob* create(QObject* owner, Request request);
    void begin() { _run(); }
    ~ImageShareJob() override;

signals:
    void finished(PlatformShare::Result result, const QString& path);
    void failed(const QString& why);

private:
    explicit ImageShareJob(QObject* owner, Request request) : QObject(owner), _request(std::move(request)) {}
    QCoro::Task<void> _run();
    void _removeFile();

    Request _request;
    bool _written = false;
    bool _keep = false;
};
