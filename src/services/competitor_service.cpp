/*
 * Turns the competitor replies of the HTTP client into model lists and sends additions and
 * removals. The list reads are layered: one throwing read feeds a form that turns an exception
 * into nullopt, that one feeds a form that turns nullopt into an empty list, and the last flattens
 * persons into account rows. Each change exists as a throwing coroutine and a bool wrapper that
 * logs. Both changes pass through one check, which announces them only after a confirmed reply. No
 * state is kept here between calls.
 */
#include "services/competitor_service.h"

#include "services/answer_status.h"
#include "services/entity_changes.h"

#include "services/dio_client.h"
#include "utils/debug_print.h"

namespace CompetitorService {

namespace {
void competitorLog(const char* what, const std::exception& e)
{
    debugPrint(QStringLiteral("[CompetitorService] ") + QString::fromLatin1(what) + QString::fromUtf8(e.what()));
}
}  // namespace

QList<CompetitorPerson> parsePersons(const ordered_json& body)
{
    QList<CompetitorPerson> out;
    // The status is checked before the shape, so a body without success gives an empty list even
    // when its "data" is malformed.
    if (!ServiceAnswer::statusIsSuccess(body))
        return out;
    const auto* data = Json::field(body, "data");
    if (!data)
        return out;
    // An absent "data" reads as empty, but one of the wrong type throws, which listPersons then
    // reports as nullopt rather than as an empty registry.
    if (!data->is_object())
        throw Json::FormatError("\"data\" is not an object");
    const auto* items = Json::field(*data, "items");
    if (!items)
        return out;
    if (!items->is_array())
        throw Json::FormatError("\"items\" is not a list");
    // Entries that are not objects are skipped: ["x", {...}] yields one person. An exception from
    // fromJson abandons the whole list instead.
    for (const auto& e : *items)
        if (e.is_object())
            out << CompetitorPerson::fromJson(e);
    return out;
}

QCoro::Task<QList<CompetitorPerson>> readPersons(bool ownErrorToast)
{
    const RequestOptions o = RequestOptions::quiet(ownErrorToast);
    const DioResponse r = co_await DioClient::instance().get(QStringLiteral("/competitors"), o);
    co_return parsePersons(r.json());
}

QCoro::Task<std::optional<QList<CompetitorPerson>>> listPersons(bool ownErrorToast)
{
    try {
        auto task = readPersons(ownErrorToast);
        // The await has to stay inside the try, since the exception of the read surfaces here and
        // not where the task was created.
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        competitorLog("Failed to fetch competitors: ", e);
    }
    co_return std::nullopt;
}

QCoro::Task<QList<CompetitorPerson>> getCompetitorPersons(bool ownErrorToast)
{
    auto task = listPersons(ownErrorToast);
    auto persons = co_await std::move(task);
    co_return persons.value_or(QList<CompetitorPerson>());
}

QCoro::Task<QList<Competitor>> getCompetitors(bool ownErrorToast)
{
    auto task = getCompetitorPersons(ownErrorToast);
    const auto persons = co_await std::move(task);
    QList<Competitor> rows;
    for (const auto& p : persons)
        rows << p.toFlatRows();
    co_return rows;
}

QCoro::Task<std::optional<CompetitorDetail>> getCompetitorDetail(QString competitorUserId)
{
    try {
        const QString path = QStringLiteral("/competitors/person/") + DioClient::encodePathSegment(competitorUserId);
        const DioResponse r = co_await DioClient::instance().get(path);
        const ordered_json body = r.json();
        if (!ServiceAnswer::statusIsSuccess(body))
            co_return std::nullopt;
        // Unlike parsePersons, a "data" of the wrong type ends quietly as nullopt, with no log
        // line.
        const auto* data = Json::field(body, "data");
        if (!data || !data->is_object())
            co_return std::nullopt;
        co_return CompetitorDetail::fromJson(*data);
    } catch (const std::exception& e) {
        competitorLog("Failed to fetch competitor detail: ", e);
    }
    co_return std::nullopt;
}

namespace {
ordered_json addBody(const QString& platform, const QString& handle, const std::optional<QString>& label)
{
    ordered_json body = ordered_json::object();
    body["platform"] = Json::sstr(platform);
    body["handle"] = Json::sstr(handle);
    // A missing and an empty label give the same body, with no "label" key at all.
    if (label && !label->isEmpty())
        body["label"] = Json::sstr(*label);
    return body;
}

// The answer of a change: a body without "success" is a failure too; a success is announced.
void takeChange(const DioResponse& r, const QString& id = {})
{
    // The throw comes before the announcement, so listeners never hear of an unconfirmed change.
    if (!ServiceAnswer::statusIsSuccess(r.json()))
        throw std::runtime_error("the service did not confirm the change");
    // The menu's competitor count follows at once.
    EntityChanges::instance().announce(EntityKind::competitor, id);
}
}  // namespace

QCoro::Task<void> postCompetitor(QString platform, QString handle, std::optional<QString> label)
{
    const DioResponse r = co_await DioClient::instance().post(QStringLiteral("/competitors"), addBody(platform, handle, label),
                                                              RequestOptions::quiet());
    // The reply is not searched for the new account's id, so the announcement goes out without
    // one.
    takeChange(r);
}

QCoro::Task<void> deleteCompetitor(QString accountId)
{
    const QString path = QStringLiteral("/competitors/") + DioClient::encodePathSegment(accountId);
    const DioResponse r = co_await DioClient::instance().del(path, std::nullopt, RequestOptions::quiet());
    // The id is still valid after the await because the coroutine holds its own copy of the
    // parameter.
    takeChange(r, accountId);
}

QCoro::Task<bool> addCompetitor(QString platform, QString handle, std::optional<QString> label)
{
    try {
        // False covers a refusal, a lost connection and an unconfirmed reply alike; a caller that
        // needs the reason awaits postCompetitor itself.
        co_await postCompetitor(std::move(platform), std::move(handle), std::move(label));
        co_return true;
    } catch (const std::exception& e) {
        competitorLog("Failed to add competitor: ", e);
    }
    co_return false;
}

QCoro::Task<bool> removeCompetitor(QString accountId)
{
    try {
        co_await deleteCompetitor(std::move(accountId));
        co_return true;
    } catch (const std::exception& e) {
        competitorLog("Failed to remove competitor: ", e);
    }
    co_return false;
}

}  // namespace CompetitorService
