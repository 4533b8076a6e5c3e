/*
 * Manages the subjects a user operates and searches the constituency catalogue. Answers carry
 * their payload under "data": adding and renaming read one subject from it through a shared strict
 * reader, while the two list calls treat a missing list as empty. The list calls log a failure
 * before rethrowing it; the other requests let it pass to the caller unlogged. Adding and removing
 * announce the change after the request has succeeded.
 */
#include "services/scope/scope_service.h"

#include "services/entity_changes.h"
#include "utils/debug_print.h"
#include "services/dio_client.h"

#include <stdexcept>

CanonicalConstituency CanonicalConstituency::fromJson(const ordered_json& j)
{
    CanonicalConstituency c;
    c.id = Json::string(j, "id");
    c.name = Json::string(j, "name");
    c.state = Json::string(j, "state");
    c.level = Json::string(j, "level");
    c.district = Json::optString(j, "district");
    return c;
}

namespace {
// The texts name the calling method, since both calls share subjectFromData and its throw would
// not tell them apart.
const char* const kAddError = "ScopeService.addOperates: malformed response";
const char* const kRenameError = "ScopeService.renameOperates: malformed response";
const QString kOperates = QStringLiteral("/user/operates-subjects");

// A missing or non-object "data" and a subject that Subject::fromJson refuses raise the same
// error. The body stays in a local because `data` points into it.
Subject subjectFromData(const DioResponse& response, const char* error)
{
    const ordered_json body = response.json();
    const auto* data = Json::field(body, "data");
    if (!data || !data->is_object())
        throw std::logic_error(error);
    auto s = Subject::fromJson(*data);
    if (!s)
        throw std::logic_error(error);
    return *s;
}
ordered_json nameBody(const QString& name)
{
    ordered_json body = ordered_json::object();
    body["name"] = Json::sstr(name);
    return body;
}
}  // namespace

QCoro::Task<QList<Subject>> ScopeService::fetchOperatesSubjects()
{
    QList<Subject> out;
    try {
        const DioResponse response = co_await DioClient::instance().get(kOperates);
        const ordered_json body = response.json();
        const auto* data = Json::field(body, "data");
        if (!data || !data->is_array())
            co_return out;
        for (const auto& row : *data) {
            if (!row.is_object())
                continue;
            auto s = Subject::fromJson(row);
            // Rows that are not objects are skipped, but one unreadable subject fails the whole
            // list: this throw lands in the handler below, which logs and rethrows it.
            if (!s)
                throw std::runtime_error("malformed subject");
            out << *s;
        }
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ScopeService] fetchOperatesSubjects failed: ") + QString::fromUtf8(e.what()));
        throw;
    }
    co_return out;
}

QCoro::Task<Subject> ScopeService::addOperates(std::optional<QString> canonicalId, std::optional<QString> category,
                                               std::optional<QString> name)
{
    // A field not given is left out of the body, not sent as null: a name alone makes an object
    // with just "name".
    ordered_json body = ordered_json::object();
    if (canonicalId)
        body["canonicalId"] = Json::sstr(*canonicalId);
    if (name)
        body["name"] = Json::sstr(*name);
    if (category)
        body["category"] = Json::sstr(*category);
    // Its callers (the add dialog, the research page's candidates card) say a failure themselves.
    const DioResponse response = co_await DioClient::instance().post(kOperates, body, RequestOptions::quiet());
    // The announced id comes from the answer, so the subject must be read first.
    Subject s = subjectFromData(response, kAddError);
    EntityChanges::instance().announce(EntityKind::operatedSubject, s.id);
    co_return s;
}

bool ScopeService::isOperatedAlready(const std::exception& error)
{
    // The pointer form of the cast gives null for other exception types, so the logic_error of a
    // malformed answer yields false instead of throwing std::bad_cast. A 409 gives true, a 500
    // false.
    const auto* dio = dynamic_cast<const DioException*>(&error);
    return dio && dio->statusCode() == 409;
}

QCoro::Task<Subject> ScopeService::renameOperates(QString id, QString name)
{
    // The page that renames says a failure itself, with the service's reason: the client says nothing.
    const DioResponse response = co_await DioClient::instance().patch(
        kOperates + QLatin1Char('/') + DioClient::encodePathSegment(id), nameBody(name), RequestOptions::quiet());
    // The caller gets the subject as the service returned it, not the name as typed.
    Subject s = subjectFromData(response, kRenameError);
    co_return s;
}

QCoro::Task<void> ScopeService::removeOperates(QString id)
{
    co_await DioClient::instance().del(kOperates + QLatin1Char('/') + DioClient::encodePathSegment(id));
    // A failed delete throws before this line. The path carries the encoded id, the announcement
    // the plain one.
    EntityChanges::instance().announce(EntityKind::operatedSubject, id);
}

QCoro::Task<QList<CanonicalConstituency>> ScopeService::searchConstituencies(QString country, std::optional<QString> state,
                                                                             std::optional<QString> level,
                                                                             std::optional<QString> query)
{
    QList<CanonicalConstituency> out;
    try {
        RequestOptions options;
        options.query << qMakePair(QStringLiteral("country"), country);
        // Filters are tested for presence, so an empty text that was given is still sent.
        if (state)
            options.query << qMakePair(QStringLiteral("state"), *state);
        if (level)
            options.query << qMakePair(QStringLiteral("level"), *level);
        if (query)
            options.query << qMakePair(QStringLiteral("q"), *query);
        // One request asks for at most 50 rows and no further page is read, so other matches are
        // reached by narrowing the filters.
        options.query << qMakePair(QStringLiteral("limit"), QStringLiteral("50"));
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/catalog/constituencies"), options);
        const ordered_json body = response.json();
        const auto* data = Json::field(body, "data");
        // An answer without a list under "data" gives an empty result; only an exception counts as
        // a failed search.
        if (data && data->is_array())
            for (const auto& row : *data)
                if (row.is_object())
                    out << CanonicalConstituency::fromJson(row);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ScopeService] searchConstituencies failed: ") + QString::fromUtf8(e.what()));
        throw;
    }
    co_return out;
}
