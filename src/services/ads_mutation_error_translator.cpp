#include "services/ads_mutation_error_translator.h"

#include "services/dio_client.h"

#include <QList>
#include <QStringList>

namespace {
struct AdsErrorRule {
    QStringList fragments;
    QString answer;  // empty: the message itself
    // A rule that needs two fragments together ("insufficient" and "permission").
    QStringList together = {};
};

bool adsRuleMatches(const AdsErrorRule& rule, const QString& lower)
{
    for (const QString& f : rule.fragments)
        if (lower.contains(f))
            return true;
    if (!rule.together.isEmpty()) {
        for (const QString& f : rule.together)
            if (!lower.contains(f))
                return false;
        return true;
    }
    return false;
}

const QList<AdsErrorRule>& adsMetaRules()
{
    static const QList<AdsErrorRule> rules{
        {{QStringLiteral("ad account can't be edited"), QStringLiteral("ad account status"), QStringLiteral("account_status")},
         QStringLiteral("Meta isn't accepting edits on this ad account right now — it's been disabled, put in review, or "
                        "the billing on it has lapsed. Older campaigns on a closed Meta account will stay in their "
                        "last-known state until the account is restored. Open Business Manager → Account Settings to "
                        "check what's going on.")},
        {{QStringLiteral("oauthexception"), QStringLiteral("token has expired"), QStringLiteral("invalid_oauth"),
          QStringLiteral("access token")},
         QStringLiteral("Meta logged me out. Reconnect Meta in Settings → Connections, then try again.")},
        {{QStringLiteral("do not have permission"), QStringLiteral("user cannot perform"), QStringLiteral("200,")},
         QStringLiteral("I don't have edit permission on this Meta ad account. The account owner needs to grant you "
                        "Advertiser access from Business Settings → People."),
         {QStringLiteral("insufficient"), QStringLiteral("permission")}},
        {{QStringLiteral("rate limit"), QStringLiteral("user request limit"), QStringLiteral("throttle")},
         QStringLiteral("Meta rate-limited the request. Give it a couple of minutes and try again.")},
    };
    return rules;
}
const QList<AdsErrorRule>& adsGoogleRules()
{
    static const QList<AdsErrorRule> rules{
        {{QStringLiteral("customer_not_enabled"), QStringLiteral("account_inaccessible"), QStringLiteral("suspended")},
         QStringLiteral("Google has this ad account in a non-editable state — usually suspended for policy, billing, or "
                        "verification. Check Google Ads → Tools → Account Status, fix the flagged issue, and try again.")},
        {{QStringLiteral("authentication_error"), QStringLiteral("invalid_credentials"), QStringLiteral("oauth_token_expired")},
         QStringLiteral("Google logged me out. Reconnect Google Ads in Settings → Connections, then try again.")},
        {{QStringLiteral("permission_denied"), QStringLiteral("user_permission_denied"),
          QStringLiteral("not_ad_user_with_allowed_role")},
         QStringLiteral("I don't have edit permission on this Google Ads account. Ask the account admin to grant your "
                        "login Admin or Standard access from Tools → Access and Security.")},
        {{QStringLiteral("rate_exceeded"), QStringLiteral("quota_error"), QStringLiteral("resource_exhausted")},
         QStringLiteral("Google rate-limited the request. Give it a couple of minutes and try again.")},
    };
    return rules;
}
const QList<AdsErrorRule>& adsLinkedInRules()
{
    static const QList<AdsErrorRule> rules{
        {{QStringLiteral("invalid_access_token"), QStringLiteral("token_expired"), QStringLiteral("revoked_access_token")},
         QStringLiteral("LinkedIn logged me out. Reconnect LinkedIn in Settings → Connections, then try again.")},
        {{QStringLiteral("insufficient_permissions"), QStringLiteral("account_not_accessible")},
         QStringLiteral("I don't have edit permission on this LinkedIn ad account. Ask the Campaign Manager admin to "
                        "grant your login Account Manager or Creative Manager role.")},
        {{QStringLiteral("doesn't natively support"), QStringLiteral("not_supported_on_platform")}, QString()},
    };
    return rules;
}

std::optional<QString> adsNonEmpty(const ordered_json* v)
{
    if (v && v->is_string() && !v->get_ref<const std::string&>().empty())
        return Json::qstr(v->get_ref<const std::string&>());
    return std::nullopt;
}
}  // namespace

std::optional<QString> adsMutationErrorMessage(const std::exception& error)
{
    if (const auto* dio = dynamic_cast<const DioException*>(&error)) {
        if (dio->response) {
            const ordered_json body = dio->response->json();
            if (body.is_object()) {
                if (auto m = adsNonEmpty(Json::field(body, "message")))
                    return m;
                if (auto e = adsNonEmpty(Json::field(body, "error")))
                    return e;
            } else if (auto text = adsNonEmpty(&body)) {
                return text;
            } else if (body.is_discarded() && !dio->response->body.trimmed().isEmpty()) {
                return QString::fromUtf8(dio->response->body);
            }
        }
        if (!dio->message.isEmpty())
            return dio->message;
    }
    const QString text = QString::fromUtf8(error.what());
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> translateAdsMutationMessage(const std::optional<QString>& message, const QString& platform)
{
    if (!message)
        return std::nullopt;
    const QString lower = message->toLower();
    const QList<AdsErrorRule>* group = nullptr;
    if (platform == QLatin1String("meta"))
        group = &adsMetaRules();
    else if (platform == QLatin1String("google"))
        group = &adsGoogleRules();
    else if (platform == QLatin1String("linkedin"))
        group = &adsLinkedInRules();
    if (group) {
        for (const auto& rule : *group)
            if (adsRuleMatches(rule, lower))
                return rule.answer.isEmpty() ? *message : rule.answer;
    }
    for (const char* fragment : {"connection refused", "socketexception", "network is unreachable"})
        if (lower.contains(QLatin1String(fragment)))
            return QStringLiteral("I couldn't reach ") + platform +
                   QStringLiteral(" right now. Check your connection and try again in a moment.");
    return std::nullopt;
}

std::optional<QString> translateAdsMutationError(const std::exception& error, const QString& platform)
{
    return translateAdsMutationMessage(adsMutationErrorMessage(error), platform);
}
