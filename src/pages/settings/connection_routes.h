#pragma once
// How the connection pages open the pages they lead to: a named page route whose closing they may
// await (the first-time setup, a connector's wizard), or one they leave open. The app's router by
// default; tests install a recorder.
#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace ConnectionRoutes {
// The route name of the connection settings page and the prefix of every connection setup step.
inline const QString settingsRouteName = QStringLiteral("wizard:connection-settings");
inline const QString wizardPrefix = QStringLiteral("wizard:");
inline const QString settingsLocation = QStringLiteral("/settings/accounts/connection");

using Opener = std::function<QCoro::Task<QVariant>(QString location, QString name, QVariantMap arguments)>;
// Pushes `location` under `name` and resolves with its result once it closes.
QCoro::Task<QVariant> open(QString location, QString name, QVariantMap arguments);
// Closes every route from the top whose name begins with "wizard:".
void closeWizardRoutes();
Opener install(Opener opener);
using Closer = std::function<void()>;
Closer installCloser(Closer closer);

// The arguments of the connection settings page.
QVariantMap settingsArguments(const QString& title, const QString& connectionId, const QString& provider, const QString& product,
                              bool firstTime);
// The location of a connector's own setup wizard (none: it connects through the browser).
QString wizardLocationFor(const QString& providerKey, const QString& productKey);
}  // namespace ConnectionRoutes
