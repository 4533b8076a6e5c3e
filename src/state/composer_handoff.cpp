/*
 * Turns typed text into a new-conversation route: the text travels in the query, attachments and a
 * page snapshot travel beside it as the push's extra object, and the router's current path decides
 * where the snapshot comes from.
 */
#include "state/composer_handoff.h"

#include "core/app_router.h"
#include "state/active_screen_context.h"
#include "state/app_scope.h"
#include "state/screen_context_registry.h"

#include <QUrl>

QString ComposerHandoff::encodeQueryComponent(const QString& text)
{
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(text));
    // A typed plus is already %2B here, so only spaces turn into "+": "a b+c" gives "a+b%2Bc".
    encoded.replace(QStringLiteral("%20"), QStringLiteral("+"));
    return encoded;
}

bool ComposerHandoff::isDashboardPath(const QString& path)
{
    return path == QLatin1String("/dashboard") || path == QLatin1String("/scope") || path == QLatin1String("/unified-home");
}

ComposerHandoffTarget ComposerHandoff::targetFor(const QString& path, const QString& text, const QList<Attachment>& attachments,
                                                 const ScreenContextRegistry& dashboard, const ActiveScreenContext* screenContext)
{
    ComposerHandoffTarget target;
    target.location = QStringLiteral("/conversation/new?query=") + encodeQueryComponent(text);
    std::optional<ScreenSnapshot> snapshot;
    // A dashboard path whose registry gives no snapshot does not fall back to the page's builder.
    if (isDashboardPath(path))
        snapshot = dashboard.snapshot();
    else if (screenContext)
        snapshot = screenContext->snapshotForRoute(path);
    // Either one alone is enough for a handoff; with neither, send() pushes an empty QVariant.
    if (snapshot || !attachments.isEmpty()) {
        ConversationHandoff handoff;
        if (!attachments.isEmpty())
            handoff.attachments = attachments;
        handoff.screenSnapshot = std::move(snapshot);
        target.handoff = std::move(handoff);
    }
    return target;
}

void ComposerHandoff::send(AppRouter* router, const QString& text, const QList<Attachment>& attachments)
{
    if (!router)
        return;
    const auto target = targetFor(router->path(), text, attachments, ScreenContextRegistry::dashboard(),
                                  AppScope::instance().screenContext());
    router->push(target.location, target.handoff ? QVariant::fromValue(*target.handoff) : QVariant());
}
