/*
 * Runs a document's link through a fetch and a save, puts it on the clipboard, or hands it to the
 * system. The download is a coroutine that outlives the call, with `_downloading` set until it
 * ends, so a second call meanwhile does nothing. Copying and opening share absoluteUrl to complete
 * a service path, while the download passes the link on as it is.
 */
#include "view_models/artifact_panel/document_actions.h"

#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/media_artifacts.h"
#include "config/env_config.h"
#include "services/external_link_opener.h"
#include "services/user_feedback.h"

#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QPointer>

QUrl DocumentActions::absoluteUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    // "/files/7" takes its scheme and host from the API base; "//host/x" already names a host, so
    // it stays as written, without a scheme.
    if (url.isRelative() && !text.startsWith(QLatin1String("//")))
        return QUrl(EnvConfig::baseUrlFor(MicroserviceHost::api)).resolved(url);
    return url;
}

void DocumentActions::download()
{
    if (_downloading)
        return;
    _downloading = true;
    emit changed();
    // The lambda captures nothing: its parameters live in the coroutine frame, while captures
    // would die with the temporary lambda at the first suspension.
    [](QPointer<DocumentActions> self, QString url, QString title, QString kind) -> QCoro::Task<void> {
        const bool pdf = kind == QLatin1String("pdf");
        const DocumentFormat format = DocumentFormatDetector::fromKind(kind).value_or(DocumentFormat::pdf);
        try {
            // A signed storage link needs no token: the bearer goes only to the API base.
            auto fetch = ArtifactIO::fetchUrl(url, false, true);
            QByteArray bytes = co_await std::move(fetch);
            if (!self)
                co_return;
            auto save = ArtifactIO::saveBytesAs(std::move(bytes), ArtifactIO::documentFilename(title, format), format);
            const std::optional<QString> path = co_await std::move(save);
            // No path back means nothing to announce, so that case ends without a toast.
            if (self && path)
                notifyUser(pdf ? QStringLiteral("PDF saved") : QStringLiteral("Saved"));
        } catch (const std::exception& e) {
            const auto* failure = dynamic_cast<const ArtifactError*>(&e);
            if (self) {
                const bool expired = failure && MediaArtifact::isExpiredStatus(failure->httpStatus);
                notifyUser(expired ? QStringLiteral("This link has expired")
                           : pdf   ? QStringLiteral("Couldn't download this PDF")
                                   : QStringLiteral("Couldn't download the file"),
                           pdf ? QStringLiteral("Ask for the PDF again in chat.")
                               : QStringLiteral("Ask for the document again in chat."),
                           ToastVariant::error);
            }
        }
        // Reached after success and after a caught failure alike; the object may have gone during
        // the save, hence another check.
        if (self) {
            self->_downloading = false;
            emit self->changed();
        }
    }(QPointer<DocumentActions>(this), _url, _title, _kind);
}

void DocumentActions::copyLink()
{
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QUrl(_url).isRelative() ? absoluteUrl(_url).toString() : _url);
    notifyUser(QStringLiteral("Link copied"));
}

bool DocumentActions::openExternally()
{
    const QUrl url = absoluteUrl(_url);
    // This also turns away "//host/x", whose scheme is empty.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    return ExternalLinkOpener::current().open(url);
}
