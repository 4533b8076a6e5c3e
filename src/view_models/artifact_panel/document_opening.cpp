/*
 * Sends a document to the system's default application and reports whether something opened it. A
 * service address is first swapped for a signed link, then whatever address results passes one
 * scheme check before it is handed over. Each failing path shows its toast here, so callers need
 * not add one.
 */
#include "view_models/artifact_panel/document_opening.h"

#include "core/role_based_navigation.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/error_translator.h"
#include "services/external_link_opener.h"
#include "services/user_feedback.h"
#include "utils/debug_print.h"
#include "view_models/artifact_panel/document_actions.h"

#include <QUrl>

bool DocumentOpening::panelHasRoom() { return RoleBasedNavigation::isExpanded(); }

QCoro::Task<bool> DocumentOpening::openOutside(QString url, QString documentId)
{
    const QString couldNotOpen = QStringLiteral("Could not open document");
    QUrl target = DocumentActions::absoluteUrl(url.trimmed());
    // The test uses the address as given, not the completed `target`; with a signed link on the
    // way, `target` is replaced as a whole.
    if (ArtifactIO::isOnApiBase(url.trimmed()) && !documentId.isEmpty()) {
        try {
            auto link = ArtifactIO::signedLink(documentId);
            target = QUrl(co_await std::move(link));
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[DocumentOpening] no link to open document ") + documentId + QStringLiteral(" outside: ") +
                       QString::fromUtf8(e.what()));
            const auto* own = dynamic_cast<const ArtifactError*>(&e);
            notifyUser(couldNotOpen, own ? own->message : friendlyErrorMessage(e), ToastVariant::error);
            // Without a signed link the open stops here and does not fall back to the service
            // address.
            co_return false;
        }
    }
    const QString scheme = target.scheme().toLower();
    // The order matters: open() runs only once the address is valid and is http or https.
    if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        !ExternalLinkOpener::current().open(target)) {
        // The address stays out of the log: a signed link's signature is in it.
        debugPrint(QStringLiteral("[DocumentOpening] nothing opened document ") + documentId + QStringLiteral(" outside"));
        notifyUser(couldNotOpen, QStringLiteral("Nothing on this computer opens it."), ToastVariant::error);
        co_return false;
    }
    co_return true;
}

void DocumentOpening::openOutsideInBackground(QString url, QString documentId)
{
    // The result can be dropped because openOutside has already told the user of a failure.
    [](QString url, QString documentId) -> QCoro::Task<void> {
        auto opening = openOutside(std::move(url), std::move(documentId));
        co_await std::move(opening);
    }(std::move(url), std::move(documentId));
}
