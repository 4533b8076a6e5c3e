/*
 * Requests an assistant-written reply draft, or a rewrite of a pending one, and turns the answer
 * into a PendingActionSnapshot. Both public calls first look for a test override, then build a
 * path and a JSON body for postDraft, which sends them, sorts the failures and parses the answer.
 * The overrides are process-wide statics, so they stay in force until setForTesting is given empty
 * functions.
 */
#include "services/messaging_composer_api.h"

#include "services/dio_client.h"
#include "utils/debug_print.h"

namespace {
// Blank guidance adds no key at all: "  " sends no "guidance", while " be brief " sends "be
// brief".
ordered_json withGuidance(ordered_json body, const std::optional<QString>& guidance)
{
    if (guidance && !guidance->trimmed().isEmpty())
        body["guidance"] = Json::sstr(guidance->trimmed());
    return body;
}

// A request error whose body has the code "cold_start_no_seed" becomes ColdStartNoSeedError,
// whatever its status; any other request error goes on unchanged.
void _maybeThrowColdStart(const DioException& e)
{
    // Without a response there is no body to read a code from. Returning, here or below, means
    // "not a cold start", and postDraft then rethrows the original exception.
    if (!e.response)
        return;
    const ordered_json body = e.response->json();
    if (!body.is_object() || Json::string(body, "code") != QLatin1String("cold_start_no_seed"))
        return;
    const QString message = Json::string(body, "message");
    debugPrint(QStringLiteral("[MessagingComposerApi] cold_start_no_seed: ") + message);
    // The raw field is looked up again to check its type: a message that is missing, empty or not
    // a string becomes nullopt, and the error's text is then kDefaultText.
    const auto* m = Json::field(body, "message");
    throw ColdStartNoSeedError(m && m->is_string() && !message.isEmpty() ? std::optional<QString>(message) : std::nullopt);
}

// Accepts {"status": "success", "data": {...}}. A success status whose "data" is missing or not an
// object is refused just like another status.
PendingActionSnapshot _parseSnapshot(const ordered_json& body)
{
    if (!body.is_object())
        throw Json::FormatError("Composer endpoint returned non-object body");
    const auto* data = Json::field(body, "data");
    if (Json::string(body, "status") == QLatin1String("success") && data && data->is_object())
        return PendingActionSnapshot::fromJson(*data);
    throw Json::FormatError("Composer endpoint returned an unexpected body shape: " + body.dump());
}

// The composer says itself why a draft could not be written: the client's own toast would say
// it a second time, and tell the user to try again a request refused as it stands.
QCoro::Task<PendingActionSnapshot> postDraft(QString path, ordered_json body)
{
    DioResponse res;
    try {
        res = co_await DioClient::instance().post(path, body, RequestOptions::quiet());
    } catch (const DioException& e) {
        _maybeThrowColdStart(e);
        throw;
    }
    co_return _parseSnapshot(res.json());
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
    // The override gets the arguments as they came, with guidance and account id untrimmed; the
    // trimming below belongs to the real request.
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
