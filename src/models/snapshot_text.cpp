#include "models/snapshot_text.h"

#include "models/month_names.h"

#include "models/widget_preview.h"

#include <QHash>
#include <QRegularExpression>

namespace {
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

std::optional<QString> nonBlank(const std::optional<QString>& v)
{
    if (!v || v->trimmed().isEmpty())
        return std::nullopt;
    return v->trimmed();
}
}  // namespace

namespace SnapshotText {

QString sourceLabel(const QString& source)
{
    static const QHash<QString, QString> table = {
        {"dashboard", "dashboard snapshot"},
        {"tasks.list", "tasks snapshot"},
        {"goals.list", "goals snapshot"},
        {"decisions.list", "decisions snapshot"},
        {"subjects.list", "subjects snapshot"},
        {"input_streams.list", "sources snapshot"},
        {"inputStreams.list", "sources snapshot"},
        {"notes.list", "notes snapshot"},
        {"messaging.list", "messaging snapshot"},
        {"updates.list", "updates snapshot"},
        {"reviews.list", "reviews snapshot"},
        {"ads.list", "ads snapshot"},
        {"mentions.list", "mentions snapshot"},
        {"strategies.list", "strategies snapshot"},
        {"reports.list", "reports snapshot"},
        {"calendar.events", "calendar snapshot"},
        {"analytics.dashboard", "analytics snapshot"},
        {"audit.dashboard", "audit snapshot"},
        {"tasks.detail", "this task"},
        {"goals.detail", "this goal"},
        {"subjects.detail", "this subject"},
        {"decisions.detail", "this rule"},
        {"notes.detail", "this note"},
        {"strategies.detail", "this strategy"},
        {"reports.detail", "this report"},
        {"reviews.detail", "this review"},
        {"updates.detail", "this update"},
        {"digests.detail", "this digest"},
        {"contacts.detail", "this contact"},
        {"contact_lists.detail", "this contact list"},
        {"audit.detail", "this audit"},
        {"competitors.detail", "this competitor"},
        {"tracked_pages.detail", "this tracked page"},
        {"pending_actions.detail", "this approval"},
        {"broadcasts.detail", "this broadcast"},
        {"team.detail", "this team member"},
        {"restaurant_floor.detail", "this floor zone"},
        {"retail_floor.detail", "this floor zone"},
    };
    if (const auto it = table.constFind(source); it != table.constEnd())
        return *it;
    if (source.endsWith(QLatin1String(".detail"))) {
        QString base = source.chopped(7);
        if (base.endsWith(QLatin1Char('s')))
            base.chop(1);
        return QStringLiteral("this ") + base.replace(QLatin1Char('_'), QLatin1Char(' '));
    }
    static const QRegularExpression suffix(QStringLiteral(R"(\.(list|dashboard|events)$)"));
    QString base = source;
    base.remove(suffix);
    return base.replace(QLatin1Char('_'), QLatin1Char(' ')) + QStringLiteral(" snapshot");
}

QString formatTimestamp(const QString& capturedAt, const QDateTime& now)
{
    if (capturedAt.isEmpty())
        return QStringLiteral("just now");
    const auto parsed = Json::parseDateTime(capturedAt);
    if (!parsed)
        return capturedAt;
    const QDateTime t = parsed->toLocalTime();
    const QDateTime localNow = now.toLocalTime();
    const QString clock = twoDigits(t.time().hour()) + QLatin1Char(':') + twoDigits(t.time().minute());
    if (t.date() == localNow.date())
        return QStringLiteral("today, ") + clock;
    // The calendar's day before, not 24 hours back: after the clocks go forward the day is 23
    // hours long, and from midnight to one 24 hours back is the day before yesterday.
    if (t.date() == localNow.date().addDays(-1))
        return QStringLiteral("yesterday, ") + clock;
    return twoDigits(t.date().day()) + QLatin1Char(' ') + monthAbbreviation(t.date().month()) + QLatin1Char(' ') + clock;
}

QString headerTitle(const ScreenSnapshot& snapshot, const QDateTime& now)
{
    return QStringLiteral("Started from ") + sourceLabel(snapshot.source) + QStringLiteral(" at ") +
           formatTimestamp(snapshot.capturedAt, now);
}

QStringList previewItemTitles(const ordered_json& envelope)
{
    QStringList lines;
    if (const auto* items = Json::field(envelope, "previewItems"); items && items->is_array()) {
        for (const auto& entry : *items) {
            if (!entry.is_object())
                continue;
            // Only the title and subtitle show: an item the screen sent without its id still reads.
            const QString title = Json::string(entry, "title").trimmed();
            if (title.isEmpty())
                continue;
            const QString subtitle = Json::string(entry, "subtitle").trimmed();
            lines << (subtitle.isEmpty() ? title : title + QStringLiteral(" — ") + subtitle);
        }
        if (!lines.isEmpty())
            return lines;
    }
    if (!envelope.is_object())
        return lines;
    for (auto it = envelope.begin(); it != envelope.end(); ++it) {
        if (it.key() == "id" || it.key() == "previewItems")
            continue;
        const ordered_json& v = it.value();
        if (v.is_null() || v.is_array() || v.is_object())
            continue;
        const QString text = Json::asString(v).value_or(QString());
        if (v.is_string() && text.trimmed().isEmpty())
            continue;
        lines << (lines.isEmpty() ? text : Json::qstr(it.key()) + QStringLiteral(": ") + text);
    }
    return lines;
}

QString itemCountText(qint64 count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

QString originLabel(const std::optional<QString>& originHint)
{
    const QString o = originHint.value_or(QString());
    if (o == QLatin1String("new"))
        return QStringLiteral("New");
    if (o == QLatin1String("restrategize"))
        return QStringLiteral("Restrategize");
    if (o == QLatin1String("edit"))
        return QStringLiteral("Edit");
    if (o == QLatin1String("dashboard-typed"))
        return QStringLiteral("From dashboard");
    return QStringLiteral("Setup");
}

QString setupTitle(const SetupSessionContext& c)
{
    QString subject = nonBlank(c.existingStrategyName).value_or(nonBlank(c.goalName).value_or(QString()));
    QString title = originLabel(c.originHint) + QStringLiteral(" · ") + c.kindLabel();
    if (!subject.isEmpty())
        title += QStringLiteral(" · ") + subject;
    return title;
}

QList<QPair<QString, QString>> setupRows(const SetupSessionContext& c)
{
    QList<QPair<QString, QString>> rows = {{QStringLiteral("Kind"), c.kindLabel()},
                                           {QStringLiteral("Origin"), originLabel(c.originHint)}};
    if (const auto goal = nonBlank(c.goalName))
        rows << qMakePair(QStringLiteral("Goal"), *goal);
    if (const auto existing = nonBlank(c.existingStrategyName))
        rows << qMakePair(QStringLiteral("Existing strategy"), *existing);
    return rows;
}

}  // namespace SnapshotText
