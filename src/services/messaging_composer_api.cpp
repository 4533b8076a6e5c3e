#include "services/messaging_composer_api.h"

#include "services/dio_client.h"

namespace {
ordered_json withGuidance(ordered_json body, const std::optional<QString>& guidance)
{
    if (guidance && !guidance->trimmed().isEmpty())
        body["guidance"] = Json::sstr(guidance->trimmed());
    return body;
}

QCoro::Task<PendingActionSnapshot> postDraft(QString path, ordered_json body)
{
    DioResponse res;
    try {
        res = co_await DioClient::instance().post(path, body);
    } catch (const DioException& e) {
        if (e.response) {
            const ordered_json err = e.response->json();
            if (Json::string(err, "error") == QLatin1String("cold_start_no_seed") ||
                Json::string(err, "code") == QLatin1String("cold_start_no_seed"))
                throw ColdStartNoSeedError();
        }
        throw;
    }
    const ordered_json j = res.json();
    const auto* data = Json::field(j, "data");
    if (Json::string(j, "status") != QLatin1String("success") || !data || !data->is_object())
        throw Json::FormatError("unexpected reply draft response");
    co_return PendingActionSnapshot::fromJson(*data);
}
}  // namespace

MessagingComposerApi::DraftForThread& MessagingComposerApi::draftOverride()
{
    static DraftForThread fn;
    return fn;
}

MessagingComposerApi::RegenerateDraft& MessagingComposerApi::regenerateOverride()
{
    static RegenerateDraft fn;
    return fn;
}

void MessagingComposerApi::setForTesting(DraftForThread draft, RegenerateDraft regenerate)
{
    draftOverride() = std::move(draft);
    regenerateOverride() = std::move(regenerate);
}

QCoro::Task<PendingActionSnapshot> MessagingComposerApi::draftForThread(QString threadId, QString platform,
                                                                        std::optional<QString> platformAccountId,
                                                                        std::optional<QString> guidance)
{
    if (draftOverride())
        co_return co_await draftOverride()(threadId, platform, platformAccountId, guidance);
    ordered_json body = ordered_json::object();
    body["platform"] = Json::sstr(platform);
    body = withGuidance(std::move(body), guidance);
    if (platformAccountId && !platformAccountId->trimmed().isEmpty())
        body["platformAccountId"] = Json::sstr(platformAccountId->trimmed());
    const QString path = DioClient::path(
        {QStringLiteral("pending-actions"), QStringLiteral("threads"), threadId, QStringLiteral("draft")});
    co_return co_await postDraft(path, std::move(body));
}

QCoro::Task<PendingActionSnapshot> MessagingComposerApi::regenerateDraft(QString pendingActionId, std::optional<QString> guidance)
{
    if (regenerateOverride())
        co_return co_await regenerateOverride()(pendingActionId, guidance);
    const QString path = DioClient::path(
        {QStringLiteral("pending-actions"), pendingActionId, QStringLiteral("regenerate-draft")});
    co_return co_await postDraft(path, withGuidance(ordered_json::object(), guidance));
}
