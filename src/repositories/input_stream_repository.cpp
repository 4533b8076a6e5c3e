/*
 * Lists input streams and changes them through the shared HTTP client, as free functions that keep
 * no state. listStreams builds its query with listParameters and hands the answer to parseList.
 * Pausing, resuming and archiving are all a patchStream call with a different status, and a
 * successful patch is announced to the rest of the program. A failed listing is logged and
 * rethrown, while a failed patch is logged and answered with false.
 */
#include "repositories/input_stream_repository.h"

#include "services/dio_client.h"
#include "services/entity_changes.h"
#include "utils/debug_print.h"

#include <climits>

namespace InputStreamRepository {

QList<QPair<QString, QString>> listParameters(const QString& provider, int offset)
{
    QList<QPair<QString, QString>> q{{QStringLiteral("status"), QStringLiteral("ACTIVE,PAUSED")},
                                     {QStringLiteral("limit"), QString::number(pageSize)},
                                     {QStringLiteral("offset"), QString::number(offset)}};
    if (!provider.isEmpty())
        q.append({QStringLiteral("provider"), provider});
    return q;
}

InputStreamListResult parseList(const ordered_json& body)
{
    InputStreamListResult out;
    // value() throws on anything but an object, so the kind is tested first; a missing "status"
    // reads as null and does not equal "ok".
    if (!body.is_object() || body.value("status", ordered_json()) != "ok")
        return out;
    const auto* data = Json::field(body, "data");
    if (!data || !data->is_object())
        return out;
    if (const auto* items = Json::field(*data, "items")) {
        if (!items->is_array())
            throw Json::FormatError("\"items\" is not a list");
        for (const auto& e : *items)
            if (e.is_object())
                out.items << InputStreamRow::fromJson(e);
    }
    // Without a "total" the count is that of the rows kept, not of the elements sent: two objects
    // and a string in "items" give 2.
    out.total = int(out.items.size());
    if (const auto* total = Json::field(*data, "total")) {
        if (!total->is_number())
            throw Json::FormatError("\"total\" is not a number");
        // The range is checked before the narrowing to int: a total of 3000000000 is above INT_MAX
        // (2147483647) and throws rather than turning into another number.
        const auto n = Json::asInt(*total);
        if (!n || *n < 0 || *n > INT_MAX)
            throw Json::FormatError("\"total\" is out of range");
        out.total = int(*n);
    }
    return out;
}

QCoro::Task<InputStreamListResult> listStreams(QString provider, int offset)
{
    RequestOptions o;
    o.query = listParameters(provider, offset);
    try {
        const DioResponse r = co_await DioClient::instance().get(QStringLiteral("/bios/input-streams"), o);
        // Parsed inside the try, so a malformed body is logged like a failed request.
        co_return parseList(r.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[InputStreamRepository] list failed: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

QCoro::Task<bool> patchStream(QString id, std::optional<InputStreamRowStatus> status, std::optional<int> cadenceMinutes)
{
    ordered_json body = ordered_json::object();
    // An absent argument adds no key: a cadence of 15 alone sends {"cadenceMinutes":15}.
    if (status)
        body["status"] = Json::sstr(InputStreamEnums::wire(*status));
    if (cadenceMinutes)
        body["cadenceMinutes"] = *cadenceMinutes;
    // Nothing to change means no request and no announcement.
    if (body.empty())
        co_return true;
    try {
        const QString path = QStringLiteral("/bios/input-streams/") + DioClient::encodePathSegment(id);
        const DioResponse r = co_await DioClient::instance().patch(path, std::move(body));
        const bool ok = r.statusCode >= 200 && r.statusCode < 300;
        // Announced after the service has accepted the change, so whoever reads again on it does
        // not do so ahead of the write.
        if (ok)
            EntityChanges::instance().announce(EntityKind::sourceAdapter, id);
        co_return ok;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[InputStreamRepository] patch ") + id + QStringLiteral(" failed: ") +
                   QString::fromUtf8(e.what()));
    }
    co_return false;
}

QCoro::Task<bool> pauseStream(QString id) { return patchStream(std::move(id), InputStreamRowStatus::paused); }
QCoro::Task<bool> resumeStream(QString id) { return patchStream(std::move(id), InputStreamRowStatus::active); }
QCoro::Task<bool> archiveStream(QString id) { return patchStream(std::move(id), InputStreamRowStatus::archived); }

}  // namespace InputStreamRepository
