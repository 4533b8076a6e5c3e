/*
 * Builds the mentions dossier widget from the latest report and a possibly pending one.
 * hasWidgetFor asks for either of them; buildWidget then sets title, subtitle and route
 * separately, since each can lack its own data. reportSummary condenses the report to a total plus
 * either sentiment counts or the leading platforms.
 */
#include "providers/widget_providers.h"

#include <QUrl>
#include <algorithm>

using namespace ProviderJson;

namespace {
// The date of a completion time as written: four-digit year, month and day.
std::optional<QString> completionDate(const QString& text)
{
    // A day is taken straight from the parsed value with no change of time zone, so
    // "2025-03-04T23:30:00Z" stays "2025-03-04". Unparsable text gives none.
    QDateTime t = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!t.isValid())
        return std::nullopt;
    return t.date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString reportSummary(const ordered_json* report)
{
    if (!report)
        return QStringLiteral("No dossier yet");
    const qint64 total = integerCount(*report, "totalMentions");
    // Zero ends the summary here, so counters in the same report are not looked at.
    if (total == 0)
        return QStringLiteral("No mentions found in this period");
    const QString head = ProviderText::counted(total, QStringLiteral("mention"), QStringLiteral("mentions"));
    if (const ordered_json* counters = map(*report, "counters")) {
        const ordered_json* sentiment = map(*counters, "bySentiment");
        const qint64 positive = sentiment ? numberCount(*sentiment, "positive") : 0;
        const qint64 negative = sentiment ? numberCount(*sentiment, "negative") : 0;
        const qint64 urgent = numberCount(*counters, "urgent");
        // 12 mentions with 2 urgent, 3 negative and 0 positive read "12 mentions · 2 urgent · 3
        // neg".
        QStringList parts{head};
        if (urgent >= 1)
            parts << QString::number(urgent) + QStringLiteral(" urgent");
        if (negative > 0)
            parts << QString::number(negative) + QStringLiteral(" neg");
        if (positive > 0)
            parts << QString::number(positive) + QStringLiteral(" pos");
        // Only the head in the list means that no counter was above zero; the platforms below then
        // get their turn.
        if (parts.size() > 1)
            return parts.join(QStringLiteral(" · "));
    }
    if (const ordered_json* byPlatform = map(*report, "byPlatform"); byPlatform && !byPlatform->empty()) {
        struct Count {
            QString name;
            double value;
            // The number as JSON text, so an integer 12 is shown as "12" although it is sorted as
            // a double.
            QString sent;
        };
        QList<Count> counts;
        // Values that are not numbers, or not above zero, are passed over without failing.
        for (auto it = byPlatform->begin(); it != byPlatform->end(); ++it)
            if (it->is_number() && it->get<double>() > 0)
                counts.append(Count{Json::qstr(it.key()), it->get<double>(), Json::qstr(it->dump())});
        // The stable sort leaves equal counts in the order in which the report lists them.
        std::stable_sort(counts.begin(), counts.end(), [](const Count& a, const Count& b) { return a.value > b.value; });
        QStringList top;
        for (const auto& c : counts.mid(0, 3))
            top << c.name + QLatin1Char(' ') + c.sent;
        // With counts a 5, b 9, c 1 and d 7 the tail reads "b 9 · d 7 · a 5".
        return top.isEmpty() ? head : head + QStringLiteral(" • ") + top.join(QStringLiteral(" · "));
    }
    return head;
}
}  // namespace

bool MentionsDossierWidgetProvider::hasWidgetFor(const ordered_json* data) const
{
    return data && (flag(*data, "hasReport") || map(*data, "pendingReport"));
}

std::optional<HomeWidget> MentionsDossierWidgetProvider::buildWidget(const ordered_json* data) const
{
    if (!hasWidgetFor(data))
        return std::nullopt;
    const bool hasReport = flag(*data, "hasReport");
    const bool pending = map(*data, "pendingReport") != nullptr;
    const ordered_json* latest = map(*data, "latestReport");

    HomeWidget w = makeWidget({"mentions_dossier_latest", WidgetType::info, WidgetPriority::medium, "Mentions Dossier", 57422,
                               "assets/icons/mentions.svg", 0xFF0078D4, "View Dossier", "/mentions"},
                              data);
    const QString subject = latest ? text(*latest, "subjectName").value_or(QString()) : QString();
    const QString completed = latest ? text(*latest, "completedAt").value_or(QString()) : QString();
    const auto date = completed.isEmpty() ? std::nullopt : completionDate(completed);
    // The date is shown only together with a subject; a subject without a readable date still
    // names the title.
    if (!subject.isEmpty() && date)
        w.title = QStringLiteral("Mentions of ") + subject + QStringLiteral(" — ") + *date;
    else if (!subject.isEmpty())
        w.title = QStringLiteral("Mentions of ") + subject;
    else
        w.title = pending ? QStringLiteral("Mentions Dossier — In Progress") : QStringLiteral("Mentions Dossier");
    // "Dossier in progress" appears only while the first report is pending. With a finished report
    // beside a pending one, the finished one is summarised.
    w.subtitle = (!pending || hasReport) ? reportSummary(latest) : QStringLiteral("Dossier in progress");
    // Percent-encoding keeps characters such as "/" in an id from splitting the route. Without an
    // id the general "/mentions" route stays.
    if (latest)
        if (const auto id = text(*latest, "id"))
            w.actionRoute = QStringLiteral("/mentions/reports/") + QString::fromLatin1(QUrl::toPercentEncoding(*id));
    return w;
}
