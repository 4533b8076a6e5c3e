#pragma once
// The help topics and which one fits a route of the app.
#include <QString>
#include <QStringList>
#include <optional>

// The topic names, in their fixed order.
const QStringList& helpTopicNames();
// The topic of the first prefix (in fixed order) that equals the route or is followed in it by "/"
// or "?"; none when nothing matches.
std::optional<QString> routeToHelpTopic(const QString& route);
