#include "theme/shell/shell_rules.h"

#include "models/help_content.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace ShellRules {

QList<Subject> _alphabetical(const QList<Subject>& subjects)
{
    QList<Subject> sorted = subjects;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Subject& a, const Subject& b) { return a.name.toLower() < b.name.toLower(); });
    return sorted;
}

QList<SubjectGroup> _groupByCategory(const QList<Subject>& sortedSubjects)
{
    QList<SubjectGroup> groups;
    for (const Subject& s : sortedSubjects) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const SubjectGroup& g) { return g.category == s.category; });
        if (it == groups.end())
            groups << SubjectGroup{s.category, {s}};
        else
            it->subjects << s;
    }
    return groups;
}

QString _categorySingular(const QString& category)
{
    const QString c = category.toUpper();
    if (c == QLatin1String("REGION"))
        return QStringLiteral("constituency");
    if (c == QLatin1String("ORGANIZATION"))
        return QStringLiteral("branch");
    if (c == QLatin1String("PLACE"))
        return QStringLiteral("site");
    if (c == QLatin1String("FARM"))
        return QStringLiteral("farm");
    return QStringLiteral("place");
}

QString _headerLabel(const QList<SubjectGroup>& groups)
{
    if (groups.isEmpty())
        return QStringLiteral("What you run");
    if (groups.size() == 1)
        return QStringLiteral("Pick a ") + _categorySingular(groups.first().category);
    return QStringLiteral("Pick a place you run");
}

QString categoryLabel(const QString& category)
{
    // The nouns' own plurals: "s" alone would give "Constituencys" and "Branchs".
    QString plural = _categorySingular(category);
    if (plural.endsWith(QLatin1Char('y')))
        plural = plural.chopped(1) + QStringLiteral("ies");
    else if (plural.endsWith(QLatin1String("ch")))
        plural += QStringLiteral("es");
    else
        plural += QLatin1Char('s');
    return plural.left(1).toUpper() + plural.mid(1);
}

QString _resolveDisplayName(const std::optional<User>& user)
{
    if (user) {
        const QString name = user->name.value_or(QString()).trimmed();
        if (!name.isEmpty())
            return name;
        if (!user->email.isEmpty())
            return user->email;
    }
    return QStringLiteral("Account");
}

QString _resolveInitials(const std::optional<User>& user)
{
    if (!user)
        return QStringLiteral("?");
    const QString name = user->name.value_or(QString()).trimmed();
    if (!name.isEmpty()) {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        const QStringList words = name.split(blanks, Qt::SkipEmptyParts);
        if (words.size() >= 2)
            return (words.first().left(1) + words.last().left(1)).toUpper();
        return words.first().left(1).toUpper();
    }
    return user->email.isEmpty() ? QStringLiteral("?") : user->email.left(1).toUpper();
}

QString _resolveEmail(const std::optional<User>& user) { return user ? user->email : QString(); }

QString _resolvePlanLabel(const std::optional<SessionContext>& session)
{
    if (!session)
        return QStringLiteral("Free");
    if (session->subscription.status.toUpper() != QLatin1String("ACTIVE"))
        return QStringLiteral("Free");
    return session->subscription.features.toUpper() == QLatin1String("ALL") ? QStringLiteral("Concierge") : QStringLiteral("Pro");
}

double titleMaxWidth(double barWidth) { return std::clamp(barWidth - 16 - 32 - 12 - 138, 0.0, 320.0); }

QString titleText(const std::optional<QString>& title, const QString& appName)
{
    return title ? *title + QStringLiteral(" | ") + appName : QString();
}

QString helpRoute(const QString& path)
{
    const auto topic = routeToHelpTopic(path);
    return topic ? QStringLiteral("/profile/help?topic=") + *topic : QStringLiteral("/profile/help");
}

std::optional<QString> updateToastMessage(const std::optional<QString>& notes)
{
    if (!notes)
        return std::nullopt;
    const QString trimmed = notes->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (trimmed.size() > 120)
        return trimmed.left(117) + QStringLiteral("...");
    return trimmed;
}

int updatePercent(std::optional<double> fraction)
{
    const double f = fraction.value_or(0.0);
    if (!std::isfinite(f))
        return 0;
    return int(std::round(f * 100.0));
}

}  // namespace ShellRules
