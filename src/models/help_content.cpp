#include "models/help_content.h"

#include <QList>
#include <QPair>

const QStringList& helpTopicNames()
{
    static const QStringList names = {
        QStringLiteral("goalsStrategy"), QStringLiteral("watching"),       QStringLiteral("dashboard"),
        QStringLiteral("checkIns"),      QStringLiteral("messaging"),      QStringLiteral("office"),
        QStringLiteral("publishing"),    QStringLiteral("teamSupporters"), QStringLiteral("analytics"),
        QStringLiteral("ads"),           QStringLiteral("personalizing"),  QStringLiteral("research"),
        QStringLiteral("documents"),     QStringLiteral("creating"),       QStringLiteral("accounts")};
    return names;
}

std::optional<QString> routeToHelpTopic(const QString& route)
{
    static const QList<QPair<QString, QString>> prefixes = {
        {"/goals", "goalsStrategy"},
        {"/strategies", "goalsStrategy"},
        {"/decisions", "goalsStrategy"},
        {"/input-streams", "watching"},
        {"/subjects", "watching"},
        {"/profile/competitors", "watching"},
        {"/profile/operates-subjects", "watching"},
        {"/mentions", "watching"},
        {"/audit", "watching"},
        {"/dashboard", "dashboard"},
        {"/updates", "dashboard"},
        {"/your-activity", "dashboard"},
        {"/digests", "checkIns"},
        {"/digest", "checkIns"},
        {"/messaging", "messaging"},
        {"/tasks", "office"},
        {"/calendar", "office"},
        {"/notes", "office"},
        {"/broadcast", "publishing"},
        {"/reviews", "publishing"},
        {"/profile/instructions", "publishing"},
        {"/team", "teamSupporters"},
        {"/my-leaders", "teamSupporters"},
        {"/my-supporters", "teamSupporters"},
        {"/contacts", "teamSupporters"},
        {"/associates", "teamSupporters"},
        {"/mendara-card", "teamSupporters"},
        {"/analytics", "analytics"},
        {"/reports", "analytics"},
        {"/ads", "ads"},
        {"/profile/playbooks", "personalizing"},
        {"/profile/memory", "personalizing"},
        {"/profile/research-context", "research"},
        {"/documents", "documents"},
        {"/profile/brand-kit", "creating"},
        {"/profile/what-i-make", "creating"},
        {"/settings/accounts", "accounts"},
    };
    for (const auto& [prefix, topic] : prefixes) {
        if (route == prefix || route.startsWith(prefix + QLatin1Char('/')) || route.startsWith(prefix + QLatin1Char('?')))
            return topic;
    }
    return std::nullopt;
}
