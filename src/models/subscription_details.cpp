/*
 * Reads the subscription record and gives the words for its tier and status.
 * SubscriptionDetails::fromJson draws its fields through small helpers that take a camel-case key
 * and, for some fields, a snake-case one as well. Counts, flags and texts of a wrong type throw,
 * while dates that cannot be read are left out. The two name functions also serve as the lookup
 * for parsing, so changing a word there changes what is accepted.
 */
#include "models/subscription_details.h"

#include "models/strict_json.h"

#include <stdexcept>

namespace {
// The camel-case key, else the snake-case one.
const ordered_json* either(const ordered_json& j, const char* camel, const char* snake)
{
    // A null camel-case value counts as missing, so the snake-case key still gets its turn. When
    // both hold a value the camel-case one wins.
    if (const auto* f = Json::field(j, camel))
        return f;
    return snake ? Json::field(j, snake) : nullptr;
}

// Strict reads of the camel-case key, else the snake-case one; absent gives the default.
qint64 strictInt(const ordered_json& j, const char* camel, const char* snake = nullptr)
{
    const auto* f = either(j, camel, snake);
    // The error names the camel-case key even when the value came from the snake-case one.
    return f ? StrictJson::integerOf(*f, camel) : 0;
}

bool strictBool(const ordered_json& j, const char* key) { return StrictJson::boolean(j, key); }

std::optional<QString> strictString(const ordered_json& j, const char* camel, const char* snake = nullptr)
{
    const auto* f = either(j, camel, snake);
    return f ? std::optional(StrictJson::stringOf(*f, camel)) : std::nullopt;
}

std::optional<QDateTime> dateOf(const ordered_json& j, const char* camel, const char* snake)
{
    const auto* f = either(j, camel, snake);
    if (!f)
        return std::nullopt;
    // Unlike in the strict readers, a date of the wrong type or form gives nullopt and does not
    // fail the record.
    const auto text = Json::asString(*f);
    return text ? Json::parseDateTime(*text) : std::nullopt;
}
}  // namespace

QString subscriptionTierName(SubscriptionTier tier)
{
    switch (tier) {
    case SubscriptionTier::FREE: return QStringLiteral("FREE");
    case SubscriptionTier::STARTER: return QStringLiteral("STARTER");
    case SubscriptionTier::PRO: return QStringLiteral("PRO");
    case SubscriptionTier::BUSINESS: return QStringLiteral("BUSINESS");
    case SubscriptionTier::ENTERPRISE: return QStringLiteral("ENTERPRISE");
    case SubscriptionTier::BASIC: return QStringLiteral("BASIC");
    case SubscriptionTier::CONCIERGE: return QStringLiteral("CONCIERGE");
    case SubscriptionTier::AGENCY: return QStringLiteral("AGENCY");
    }
    // Reached just for a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new tier is not handled.
    return QStringLiteral("FREE");
}

QString subscriptionStatusName(SubscriptionStatus status)
{
    switch (status) {
    case SubscriptionStatus::ACTIVE: return QStringLiteral("ACTIVE");
    case SubscriptionStatus::EXPIRED: return QStringLiteral("EXPIRED");
    case SubscriptionStatus::CANCELLED: return QStringLiteral("CANCELLED");
    }
    return QStringLiteral("ACTIVE");
}

SubscriptionFeatures SubscriptionFeatures::fromJson(const ordered_json& j)
{
    SubscriptionFeatures f;
    f.newsFeeds = strictInt(j, "newsFeeds");
    f.smAccounts = strictBool(j, "smAccounts");
    f.tracking = strictBool(j, "tracking");
    f.proposals = strictBool(j, "proposals");
    f.emailBroadcast = strictBool(j, "emailBroadcast");
    f.autoEngage = strictBool(j, "autoEngage");
    f.cronJobs = strictBool(j, "cronJobs");
    f.digestsPerDay = strictInt(j, "digestsPerDay");
    return f;
}

SubscriptionDetails SubscriptionDetails::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw std::invalid_argument("subscription is not an object");
    SubscriptionDetails d;
    d.id = strictString(j, "id");
    if (const auto tier = strictString(j, "tier")) {
        const QString t = tier->toUpper();
        // The word is compared in upper case, so "pro" gives PRO, and a word with no match leaves
        // the default FREE. A new tier has to join this list as well as the switch, or it would
        // read as FREE.
        for (auto candidate :
             {SubscriptionTier::FREE, SubscriptionTier::STARTER, SubscriptionTier::PRO, SubscriptionTier::BUSINESS,
              SubscriptionTier::ENTERPRISE, SubscriptionTier::BASIC, SubscriptionTier::CONCIERGE, SubscriptionTier::AGENCY})
            if (subscriptionTierName(candidate) == t)
                d.tier = candidate;
    }
    if (const auto status = strictString(j, "status")) {
        const QString s = status->toUpper();
        for (auto candidate : {SubscriptionStatus::ACTIVE, SubscriptionStatus::EXPIRED, SubscriptionStatus::CANCELLED})
            if (subscriptionStatusName(candidate) == s)
                d.status = candidate;
    }
    d.planName = strictString(j, "planName", "plan_name");
    // A "features" that is present but no object throws; an absent or null one leaves the zeros
    // and false defaults.
    if (const auto* f = StrictJson::optObject(j, "features"))
        d.features = SubscriptionFeatures::fromJson(*f);
    d.creditBalance = strictInt(j, "creditBalance", "credit_balance");
    d.purchasedCreditBalance = strictInt(j, "purchasedCreditBalance", "purchased_credit_balance");
    d.monthlyCredits = strictInt(j, "monthlyCredits", "monthly_credits");
    d.currentPeriodStart = dateOf(j, "currentPeriodStart", "current_period_start");
    d.currentPeriodEnd = dateOf(j, "currentPeriodEnd", "current_period_end");
    d.creditResetDate = dateOf(j, "creditResetDate", "credit_reset_date");
    return d;
}
