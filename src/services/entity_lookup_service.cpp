/*
 * Looks up one record for a link: the kind and id become a request path, the reply becomes
 * something a card can show. Ids pass through one check first, and a refused id or a kind without
 * a path ends the lookup before a request is sent. Request failures are logged and come back as
 * none, so callers have a single case to handle. The functions keep no state between calls.
 */
#include "services/entity_lookup_service.h"

#include "services/dio_client.h"
#include "utils/debug_print.h"
#include "utils/app_clock.h"

namespace {
// An id that can stay one path segment: trimmed, and neither empty nor a dot segment (which
// percent-encoding leaves as it is and which would climb the path).
std::optional<QString> segmentId(const QString& raw)
{
    // Trimming comes first so that padded input is judged by its real content: " 42 " becomes
    // "42", while " .. " and a string of spaces are refused.
    const QString id = raw.trimmed();
    if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String(".."))
        return std::nullopt;
    return id;
}
}  // namespace

namespace EntityLookupService {

QString kindName(LinkKind kind)
{
    // There is no default label, so a compiler that checks enum switches can point out a kind
    // added without a name. The external kind, like a value outside the enum, falls through to the
    // return below.
    switch (kind) {
    case LinkKind::task: return QStringLiteral("task");
    case LinkKind::goal: return QStringLiteral("goal");
    case LinkKind::decision: return QStringLiteral("decision");
    case LinkKind::note: return QStringLiteral("note");
    case LinkKind::subject: return QStringLiteral("subject");
    case LinkKind::strategy: return QStringLiteral("strategy");
    case LinkKind::report: return QStringLiteral("report");
    case LinkKind::inputStream: return QStringLiteral("inputStream");
    case LinkKind::playbook: return QStringLiteral("playbook");
    case LinkKind::contact: return QStringLiteral("contact");
    case LinkKind::calendarEvent: return QStringLiteral("calendarEvent");
    case LinkKind::teamMember: return QStringLiteral("teamMember");
    case LinkKind::broadcast: return QStringLiteral("broadcast");
    case LinkKind::image: return QStringLiteral("image");
    case LinkKind::video: return QStringLiteral("video");
    case LinkKind::pdf: return QStringLiteral("pdf");
    case LinkKind::doc: return QStringLiteral("doc");
    case LinkKind::spreadsheet: return QStringLiteral("spreadsheet");
    case LinkKind::external: break;
    }
    return QStringLiteral("external");
}

std::optional<QString> recordPath(LinkKind kind, const QString& rawId)
{
    const auto id = segmentId(rawId);
    if (!id)
        return std::nullopt;
    QStringList segments;
    // Each case sets the collection part of the path and the checked id is appended after the
    // switch. A team member with id 7 gives the segments teams, members, 7. Kinds such as subject,
    // playbook or calendarEvent have a name but no path, and end in the default.
    switch (kind) {
    case LinkKind::task: segments = {QStringLiteral("tasks")}; break;
    case LinkKind::goal: segments = {QStringLiteral("goals")}; break;
    case LinkKind::decision: segments = {QStringLiteral("decisions")}; break;
    case LinkKind::note: segments = {QStringLiteral("notes")}; break;
    case LinkKind::strategy: segments = {QStringLiteral("strategies")}; break;
    case LinkKind::report: segments = {QStringLiteral("reports")}; break;
    case LinkKind::contact: segments = {QStringLiteral("contacts")}; break;
    case LinkKind::teamMember: segments = {QStringLiteral("teams"), QStringLiteral("members")}; break;
    default: return std::nullopt;
    }
    segments << *id;
    return DioClient::path(segments);
}

QCoro::Task<std::optional<EntityDisplay>> fetch(LinkKind kind, QString id)
{
    const auto path = recordPath(kind, id);
    if (!path)
        co_return std::nullopt;
    // A preview that cannot load falls back to the link itself; it is not worth a toast.
    RequestOptions options = RequestOptions::quiet();
    if (kind == LinkKind::strategy)
        options.query << qMakePair(QStringLiteral("expand"), QStringLiteral("goals,subjects,playbooks"));
    try {
        const DioResponse response = co_await DioClient::instance().get(*path, options);
        // The current year is read after the reply has arrived, not when the request was sent.
        co_return EntityPreview::describe(kind, response.json(), AppClock::today().year());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[EntityLinkCard] fetch ") + kindName(kind) + QLatin1Char(' ') + id +
                   QStringLiteral(" failed: ") + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<DocumentLink>> documentById(QString id)
{
    const auto segment = segmentId(id);
    if (!segment)
        co_return std::nullopt;
    try {
        const QString path = DioClient::path({QStringLiteral("documents"), *segment});
        const DioResponse response = co_await DioClient::instance().get(path);
        const ordered_json body = response.json();
        const ordered_json* d = Json::field(body, "data");
        // The record is taken from "data" when that is an object, otherwise from the body itself,
        // so both wrapped and bare replies work. The reference points into body, which must stay
        // alive while doc is in use.
        const ordered_json& doc = d && d->is_object() ? *d : body;
        DocumentLink link;
        link.url = Json::optString(doc, "documentUrl");
        // "url" is a fallback for a reply without "documentUrl". If neither is there, a link still
        // comes back with url unset, so a caller has to check the url as well as the result.
        if (!link.url)
            link.url = Json::optString(doc, "url");
        link.fileName = Json::string(doc, "fileName");
        co_return link;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[DocumentService] Failed to fetch document ") + id + QStringLiteral(": ") +
                   QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

}  // namespace EntityLookupService
