/*
 * Decides whether a clicked link belongs in the artifact panel and, if so, starts the open and
 * returns at once. The checks run before the panel is touched, so a false result leaves the link
 * for the caller to handle. A detached coroutine then waits for the open and deals with its
 * failure.
 */
#include "view_models/artifact_panel/document_links.h"

#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/user_feedback.h"
#include "utils/debug_print.h"
#include "services/error_translator.h"
#include "utils/responsive_utils.h"

#include <QPointer>
#include <QUrl>

namespace DocumentLinks {

QString filenameFromUri(const QString& text)
{
    const QUrl url(text);
    // Splitting the encoded path keeps a "%2F" inside its segment; the title stays encoded too, so
    // "/docs/q3%20plan.docx" gives "q3%20plan.docx".
    const QStringList segments = url.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return {};
    const QString last = segments.last();
    if (last.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("PDF document");
    return last;
}

bool tryOpenInArtifactPanel(ArtifactPanelController* panel, const QString& text, double windowWidth)
{
    if (!panel || ResponsiveUtils::getBreakpoint(windowWidth) != LayoutBreakpoint::expanded)
        return false;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const std::optional<DocumentFormat> format = DocumentFormatDetector::fromUrl(text);
    if (!format)
        return false;
    const QString title = filenameFromUri(text);
    auto opening = panel->openFromUrl(text, format, title.isEmpty() ? std::nullopt : std::optional<QString>(title));
    // The open has begun its load by now (or is asking about unsaved edits first).
    const int generation = panel->loadGeneration();
    // The task and the link move into the coroutine's own frame, since this function returns
    // before the open is done.
    [](QPointer<ArtifactPanelController> panel, QCoro::Task<void> opening, QString url, int generation) -> QCoro::Task<void> {
        try {
            co_await std::move(opening);
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[DocPanel] openFromUrl failed for ") + url + QStringLiteral(": ") +
                       QString::fromLatin1(typeid(e).name()) + QStringLiteral(": ") + QString::fromUtf8(e.what()) +
                       QStringLiteral("\n(no stack trace)"));
            // The number taken at the start tells this open from a later one, whose document must
            // stay on screen.
            if (panel)
                panel->closeIfStillOnGeneration(generation);
            const auto* own = dynamic_cast<const ArtifactError*>(&e);
            notifyUser(QStringLiteral("Could not open document"), own ? own->message : friendlyErrorMessage(e),
                       ToastVariant::error);
        }
    }(QPointer<ArtifactPanelController>(panel), std::move(opening), text, generation);
    // True means the panel took the link, not that the document loaded.
    return true;
}

}  // namespace DocumentLinks
