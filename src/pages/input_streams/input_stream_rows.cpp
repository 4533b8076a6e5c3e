#include "pages/input_streams/input_stream_rows.h"

#include "config/brand_config.h"

namespace InputStreamRows {

QString pageTitle(const QString& provider)
{
    if (provider.isEmpty())
        return QStringLiteral("Sources I'm watching");
    return InputStreamEnums::label(InputStreamEnums::providerFromWire(provider)) + QStringLiteral(" — what I'm watching");
}

QString formatSource(const InputStreamRow& row)
{
    const QString source = row.source.trimmed();
    switch (row.provider) {
    case InputStreamProvider::twitter:
    case InputStreamProvider::instagram: return source.startsWith(QLatin1Char('@')) ? source : QStringLiteral("@") + source;
    case InputStreamProvider::reddit: return source.startsWith(QLatin1String("r/")) ? source : QStringLiteral("r/") + source;
    default: return source;
    }
}

QString focalHeading(const InputStreamRow& row)
{
    const QString prefix = InputStreamEnums::label(row.provider);
    const QString display = row.displayName.value_or(QString()).trimmed();
    if (!display.isEmpty())
        return prefix + QStringLiteral(" — ") + display;
    if (!row.source.trimmed().isEmpty())
        return prefix + QStringLiteral(" — ") + formatSource(row);
    return row.name.isEmpty() ? prefix : row.name;
}

QString cadenceLine(const InputStreamRow& row)
{
    switch (row.kind) {
    case InputStreamKind::WEBHOOK: {
        if (row.webhookMode == InputStreamWebhookMode::realtime)
            return QStringLiteral("Push, real-time");
        const qint64 window = row.aggregationWindowMinutes.value_or(10);
        if (window == 10)
            return QStringLiteral("Push, batched every 10 min (") + BrandConfig::assistantName() + QStringLiteral(" default)");
        return QStringLiteral("Push, batched every ") + QString::number(window) + QStringLiteral(" min");
    }
    case InputStreamKind::POLL: {
        if (!row.cadenceMinutes)
            return QStringLiteral("Checking on a cadence");
        const qint64 m = *row.cadenceMinutes;
        if (m != 0 && m % 1440 == 0) {
            const qint64 d = m / 1440;
            return d == 1 ? QStringLiteral("Checking every day")
                          : QStringLiteral("Checking every ") + QString::number(d) + QStringLiteral(" days");
        }
        if (m % 60 != 0 || m == 0)
            return QStringLiteral("Checking every ") + QString::number(m) + QStringLiteral(" min");
        const qint64 h = m / 60;
        return h == 1 ? QStringLiteral("Checking every hour")
                      : QStringLiteral("Checking every ") + QString::number(h) + QStringLiteral(" hours");
    }
    case InputStreamKind::CLOCK: return QStringLiteral("On a schedule");
    case InputStreamKind::PUSH: return QStringLiteral("Stay connected");
    case InputStreamKind::MANUAL: return QStringLiteral("When you upload");
    }
    return {};
}

QString kindWording(InputStreamKind kind)
{
    switch (kind) {
    case InputStreamKind::WEBHOOK: return QStringLiteral("Push (webhook)");
    case InputStreamKind::POLL: return QStringLiteral("Poll");
    case InputStreamKind::CLOCK: return QStringLiteral("Scheduled");
    case InputStreamKind::PUSH: return QStringLiteral("Live connection");
    case InputStreamKind::MANUAL: return QStringLiteral("Manual upload");
    }
    return {};
}

QPair<QString, QString> statusChip(InputStreamRowStatus status)
{
    switch (status) {
    case InputStreamRowStatus::paused: return {QStringLiteral("Paused"), QStringLiteral("warning")};
    case InputStreamRowStatus::failed: return {QStringLiteral("Failing"), QStringLiteral("critical")};
    case InputStreamRowStatus::archived: return {QStringLiteral("Stopped"), QStringLiteral("success")};
    case InputStreamRowStatus::active: break;
    }
    return {QStringLiteral("Watching"), QStringLiteral("success")};
}

namespace {
QVariantMap streamLine(const QString& label, const QString& value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}
QString streamSubjectName(const InputStreamRow& row) { return row.subjectName.value_or(QString()).trimmed(); }
}  // namespace

QVariantList detailLines(const InputStreamRow& row)
{
    QVariantList out;
    out << streamLine(QStringLiteral("Provider"), InputStreamEnums::label(row.provider));
    out << streamLine(QStringLiteral("Source"), row.source.isEmpty() ? QStringLiteral("—") : row.source);
    out << streamLine(QStringLiteral("How"), kindWording(row.kind));
    if (row.kind == InputStreamKind::POLL && row.cadenceMinutes)
        out << streamLine(QStringLiteral("Cadence"), QString::number(*row.cadenceMinutes) + QStringLiteral(" min"));
    if (row.kind == InputStreamKind::WEBHOOK) {
        const bool realtime = row.webhookMode == InputStreamWebhookMode::realtime;
        out << streamLine(QStringLiteral("Mode"), realtime ? QStringLiteral("Real-time") : QStringLiteral("Batched"));
        if (!realtime)
            out << streamLine(QStringLiteral("Window"),
                              QString::number(row.aggregationWindowMinutes.value_or(10)) + QStringLiteral(" min"));
    }
    if (!row.tags.isEmpty())
        out << streamLine(QStringLiteral("Tags"), row.tags.join(QStringLiteral(", ")));
    if (row.subjectId) {
        const QString name = streamSubjectName(row);
        out << streamLine(QStringLiteral("Anchored to"), name.isEmpty() ? QStringLiteral("a subject") : name);
    }
    return out;
}

QStringList menuActions(const InputStreamRow& row)
{
    QStringList out;
    const auto s = row.status;
    if (s != InputStreamRowStatus::paused && s != InputStreamRowStatus::archived)
        out << QStringLiteral("pause");
    if (s == InputStreamRowStatus::paused)
        out << QStringLiteral("resume");
    if (row.kind == InputStreamKind::POLL && s != InputStreamRowStatus::archived)
        out << QStringLiteral("changeCadence");
    if (s != InputStreamRowStatus::archived)
        out << QStringLiteral("stop");
    return out;
}

QVariantList menuItems(const InputStreamRow& row)
{
    static const QHash<QString, QString> labels{{QStringLiteral("pause"), QStringLiteral("Pause")},
                                                {QStringLiteral("resume"), QStringLiteral("Resume")},
                                                {QStringLiteral("changeCadence"), QStringLiteral("Change cadence")},
                                                {QStringLiteral("stop"), QStringLiteral("Stop watching")}};
    QVariantList out;
    for (const auto& a : menuActions(row))
        out << QVariantMap{{QStringLiteral("value"), a},
                           {QStringLiteral("label"), labels.value(a)},
                           {QStringLiteral("destructive"), a == QLatin1String("stop")}};
    return out;
}

QString cadenceLabel(int minutes)
{
    for (const auto& o : cadenceOptions)
        if (o.minutes == minutes)
            return QString::fromUtf8(o.label);
    return QStringLiteral("Every ") + QString::number(minutes) + QStringLiteral(" min");
}

QString summary(const QList<InputStreamRowStatus>& statuses)
{
    int active = 0, paused = 0, failed = 0;
    for (const auto s : statuses) {
        active += s == InputStreamRowStatus::active;
        paused += s == InputStreamRowStatus::paused;
        failed += s == InputStreamRowStatus::failed;
    }
    QStringList parts;
    if (active > 0)
        parts << QString::number(active) + QStringLiteral(" active");
    if (paused > 0)
        parts << QString::number(paused) + QStringLiteral(" paused");
    if (failed > 0)
        parts << QString::number(failed) + QStringLiteral(" failing");
    return parts.join(QStringLiteral(", "));
}

QVariantMap row(const InputStreamRow& r)
{
    const auto chip = statusChip(r.status);
    const QString subject = streamSubjectName(r);
    QString anchor;
    if (r.subjectId)
        anchor = subject.isEmpty() ? QStringLiteral("Anchored to a subject") : QStringLiteral("Watching: ") + subject;
    const QString lastError = r.status == InputStreamRowStatus::failed && r.lastError && !r.lastError->isEmpty()
                                  ? QStringLiteral("Last error: ") + *r.lastError
                                  : QString();
    return {{QStringLiteral("id"), r.id},
            {QStringLiteral("name"), r.name},
            {QStringLiteral("heading"), focalHeading(r)},
            {QStringLiteral("statusLabel"), chip.first},
            {QStringLiteral("statusTone"), chip.second},
            {QStringLiteral("status"), InputStreamEnums::name(r.status)},
            {QStringLiteral("description"), r.description.value_or(QString())},
            {QStringLiteral("cadenceLine"), cadenceLine(r)},
            {QStringLiteral("anchor"), anchor},
            {QStringLiteral("lastError"), lastError},
            {QStringLiteral("details"), detailLines(r)},
            {QStringLiteral("actions"), menuActions(r)},
            {QStringLiteral("menu"), menuItems(r)},
            {QStringLiteral("cadenceMinutes"), r.cadenceMinutes ? QVariant(qlonglong(*r.cadenceMinutes)) : QVariant()}};
}

ordered_json snapshotItem(const InputStreamRow& r)
{
    ordered_json item = ordered_json::object();
    item["id"] = Json::sstr(r.id);
    item["name"] = Json::sstr(focalHeading(r));
    item["provider"] = Json::sstr(InputStreamEnums::label(r.provider));
    item["status"] = Json::sstr(InputStreamEnums::name(r.status));
    item["kind"] = Json::sstr(InputStreamEnums::name(r.kind));
    if (r.cadenceMinutes)
        item["cadenceMinutes"] = *r.cadenceMinutes;
    const QString subject = streamSubjectName(r);
    if (!subject.isEmpty())
        item["anchoredTo"] = Json::sstr(subject);
    return item;
}

}  // namespace InputStreamRows
