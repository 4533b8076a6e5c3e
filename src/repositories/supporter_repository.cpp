#include "repositories/supporter_repository.h"

#include "models/json_fields.h"
#include "services/answer_status.h"
#include "services/entity_changes.h"

#include "services/console_log_service.h"
#include "services/dio_client.h"

namespace {

void srLogFailure(const char* text, const std::exception& e)
{
    ConsoleLogService::instance().error(QString::fromUtf8(text) + QString::fromUtf8(e.what()));
}

ordered_json srBodyOf(const DioResponse& response) { return response.body.isEmpty() ? ordered_json(nullptr) : response.json(); }

// The record of a successful answer: its "data" must be an object.
const ordered_json& srDataObject(const ordered_json& body)
{
    const auto* data = Json::field(body, "data");
    if (!data || !data->is_object())
        throw Json::FormatError("answer has no data object");
    return *data;
}

template <typename Record>
std::optional<Record> srRecordOf(const DioResponse& response)
{
    const ordered_json body = srBodyOf(response);
    if (!ServiceAnswer::statusIsSuccess(body))
        return std::nullopt;
    return Record::fromJson(srDataObject(body));
}

// One call: sends what `send` starts and reads the answer with `read`; a failure (of the request
// or of the reading) is logged under `text` and goes on to the caller.
template <typename T, typename Send, typename Read>
QCoro::Task<T> srCall(const char* text, Send send, Read read)
{
    try {
        auto sending = send();
        const DioResponse response = co_await std::move(sending);
        co_return read(response);
    } catch (const std::exception& e) {
        srLogFailure(text, e);
        throw;
    }
}

}  // namespace

QCoro::Task<std::optional<SupporterCard>> SupporterRepository::getQuorvelCard()
{
    return srCall<std::optional<SupporterCard>>(
        "[SupporterRepository] Failed to get Quorvel Card: ",
        [] { return DioClient::instance().get(QStringLiteral("/supporters/card")); },
        [](const DioResponse& response) { return srRecordOf<SupporterCard>(response); });
}

QCoro::Task<std::optional<SupporterCard>> SupporterRepository::generateQuorvelCard()
{
    return srCall<std::optional<SupporterCard>>(
        "[SupporterRepository] Failed to generate Quorvel Card: ",
        [] { return DioClient::instance().post(QStringLiteral("/supporters/generate-card")); },
        [](const DioResponse& response) { return srRecordOf<SupporterCard>(response); });
}

namespace {
// A card read at /supporters/<segment>/<key>; no key reads nothing.
QCoro::Task<std::optional<SupporterCard>> srCardAt(QString segment, QString key, const char* failed)
{
    if (key.isEmpty())
        co_return std::nullopt;
    auto call = srCall<std::optional<SupporterCard>>(
        failed,
        [segment, key] {
            return DioClient::instance().get(DioClient::path({QStringLiteral("supporters"), segment, key}));
        },
        [](const DioResponse& response) { return srRecordOf<SupporterCard>(response); });
    co_return co_await std::move(call);
}
}  // namespace

QCoro::Task<std::optional<SupporterCard>> SupporterRepository::getQuorvelCardById(QString cardId)
{
    return srCardAt(QStringLiteral("card"), std::move(cardId), "[SupporterRepository] Failed to get Quorvel Card by ID: ");
}

QCoro::Task<std::optional<SupporterCard>> SupporterRepository::getQuorvelCardBySlug(QString slug)
{
    return srCardAt(QStringLiteral("by-slug"), std::move(slug), "[SupporterRepository] Failed to get Quorvel Card by slug: ");
}

QCoro::Task<std::optional<SupporterRelationship>> SupporterRepository::confirmSupport(ConfirmSupportRequest request)
{
    return srCall<std::optional<SupporterRelationship>>(
        "[SupporterRepository] Failed to confirm support: ",
        [request] {
            const ordered_json body = request.toJson();
            // The join page tells every failed confirmation in its error view; the client's own
            // toast would say it a second time.
            return DioClient::instance().post(QStringLiteral("/supporters/confirm"), body, RequestOptions::quiet());
        },
        [](const DioResponse& response) { return srRecordOf<SupporterRelationship>(response); });
}

QList<QPair<QString, QString>> SupporterRepository::supportersQuery(const PaginationParams& params,
                                                                    std::optional<SupportLevel> level,
                                                                    const std::optional<QStringList>& tags)
{
    auto query = params.toQueryParams();
    if (level)
        query.append({QStringLiteral("supportLevel"), SupportLevelExtension::apiValue(*level)});
    if (tags && !tags->isEmpty())
        query.append({QStringLiteral("tags"), tags->join(QLatin1Char(','))});
    return query;
}

QCoro::Task<PaginatedResponse<EnrichedSupporter>>
SupporterRepository::getSupporters(PaginationParams params, std::optional<SupportLevel> level, std::optional<QStringList> tags)
{
    try {
        RequestOptions options;
        options.query = supportersQuery(params, level, tags);
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/supporters"), options);
        const ordered_json body = srBodyOf(response);
        if (!ServiceAnswer::statusIsSuccess(body)) {
            PaginationMeta meta;
            meta.page = params.page;
            meta.limit = params.limit;
            co_return PaginatedResponse<EnrichedSupporter>({}, meta);
        }
        co_return PaginatedResponse<EnrichedSupporter>::fromJson(srDataObject(body));
    } catch (const std::exception& e) {
        srLogFailure("[SupporterRepository] Failed to get supporters: ", e);
        throw;
    }
}

QList<ordered_json> SupporterRepository::leadersOf(const ordered_json& body)
{
    QList<ordered_json> out;
    const auto* data = Json::field(body, "data");
    const ordered_json* list = nullptr;
    if (data && data->is_array())
        list = data;
    else if (data && data->is_object())
        if (const auto* leaders = Json::field(*data, "leaders"); leaders && leaders->is_array())
            list = leaders;
    if (list)
        for (const auto& entry : *list)
            out.append(entry.is_object() ? entry : ordered_json::object());
    return out;
}

QCoro::Task<QList<ordered_json>> SupporterRepository::getMyLeaders()
{
    try {
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/supporters/my-leaders"));
        const ordered_json body = srBodyOf(response);
        co_return ServiceAnswer::statusIsSuccess(body) ? leadersOf(body) : QList<ordered_json>();
    } catch (const std::exception& e) {
        srLogFailure("[SupporterRepository] Failed to get my leaders: ", e);
        throw;
    }
}

QCoro::Task<std::optional<ordered_json>> SupporterRepository::updateSupporterStatus(QString relationshipId,
                                                                                    SupporterStatus status)
{
    if (relationshipId.isEmpty())
        co_return std::nullopt;
    try {
        const QString requestPath = DioClient::path({QStringLiteral("supporters"), relationshipId, QStringLiteral("status")});
        const ordered_json request = UpdateSupporterStatusRequest{status}.toJson();
        const DioResponse response = co_await DioClient::instance().put(requestPath, request);
        const ordered_json body = srBodyOf(response);
        if (!ServiceAnswer::statusIsSuccess(body))
            co_return std::nullopt;
        const auto* data = Json::field(body, "data");
        co_return data ? *data : ordered_json(nullptr);
    } catch (const std::exception& e) {
        srLogFailure("[SupporterRepository] Failed to update supporter status: ", e);
        throw;
    }
}

QCoro::Task<std::optional<SupporterRelationship>> SupporterRepository::updateSupporterRelationship(QString leaderId,
                                                                                                   ordered_json changes)
{
    if (leaderId.isEmpty())
        co_return std::nullopt;
    auto call = srCall<std::optional<SupporterRelationship>>(
        "[SupporterRepository] Failed to update supporter relationship: ",
        [leaderId, changes] {
            const QString requestPath = DioClient::path({QStringLiteral("supporters"), leaderId, QStringLiteral("relationship")});
            return DioClient::instance().put(requestPath, changes);
        },
        [](const DioResponse& response) { return srRecordOf<SupporterRelationship>(response); });
    co_return co_await std::move(call);
}

QCoro::Task<std::optional<SupporterRelationship>> SupporterRepository::withdrawSupport(QString leaderId)
{
    if (leaderId.isEmpty())
        co_return std::nullopt;
    try {
        const QString requestPath = DioClient::path({QStringLiteral("supporters"), leaderId, QStringLiteral("relationship")});
        const DioResponse response = co_await DioClient::instance().del(requestPath);
        auto ended = srRecordOf<SupporterRelationship>(response);
        if (ended)  // the menu's leaders count follows at once
            EntityChanges::instance().announce(EntityKind::supportedLeader, leaderId);
        co_return ended;
    } catch (const std::exception& e) {
        srLogFailure("[SupporterRepository] Failed to withdraw support: ", e);
        throw;
    }
}

QCoro::Task<QStringList> SupporterRepository::getAllTags()
{
    try {
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/supporters/tags"));
        const ordered_json body = srBodyOf(response);
        if (!ServiceAnswer::statusIsSuccess(body))
            co_return QStringList();
        const auto* data = Json::field(body, "data");
        if (!data)
            co_return QStringList();
        if (!data->is_object())
            throw Json::FormatError("tags answer has no data object");
        const auto* tags = Json::field(*data, "tags");
        if (!tags)
            co_return QStringList();
        if (!tags->is_array())
            throw Json::FormatError("type error: \"tags\" must be a list");
        QStringList out;
        for (const auto& t : *tags) {
            if (!t.is_string())
                throw Json::FormatError("type error: a tag must be a string");
            out << Json::qstr(t.get_ref<const std::string&>());
        }
        co_return out;
    } catch (const std::exception& e) {
        srLogFailure("[SupporterRepository] Failed to get all tags: ", e);
        throw;
    }
}

QCoro::Task<bool> SupporterRepository::addTags(QStringList supporterIds, QStringList tags)
{
    return srCall<bool>(
        "[SupporterRepository] Failed to add tags: ",
        [supporterIds, tags] {
            const ordered_json body{{"supporterIds", JsonFields::wireValue(supporterIds)}, {"tags", JsonFields::wireValue(tags)}};
            return DioClient::instance().post(QStringLiteral("/supporters/tags/add"), body, RequestOptions::quiet());
        },
        [](const DioResponse& response) { return ServiceAnswer::statusIsSuccess(srBodyOf(response)); });
}

QCoro::Task<bool> SupporterRepository::removeTags(QStringList supporterIds, QStringList tags)
{
    return srCall<bool>(
        "[SupporterRepository] Failed to remove tags: ",
        [supporterIds, tags] {
            const ordered_json body{{"supporterIds", JsonFields::wireValue(supporterIds)}, {"tags", JsonFields::wireValue(tags)}};
            return DioClient::instance().post(QStringLiteral("/supporters/tags/remove"), body, RequestOptions::quiet());
        },
        [](const DioResponse& response) { return ServiceAnswer::statusIsSuccess(srBodyOf(response)); });
}

QString SupporterRepository::joinPagePath(const QString& cardId)
{
    return QStringLiteral("/support-join/") + DioClient::encodePathSegment(cardId);
}

int SupporterRepository::failureStatus(const std::exception& error)
{
    if (const auto* dio = dynamic_cast<const DioException*>(&error))
        return dio->statusCode();
    return 0;
}

QString SupporterRepository::failureMessage(const std::exception& error)
{
    const auto* dio = dynamic_cast<const DioException*>(&error);
    if (!dio || !dio->response)
        return {};
    return Json::string(dio->response->json(), "message");
}
