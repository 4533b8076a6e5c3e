#pragma once
// The current plan as the plan-information page shows it. The client takes no decision on it.
#include "models/json_reader.h"

#include <QDateTime>
#include <QString>
#include <optional>

enum class SubscriptionTier { FREE, STARTER, PRO, BUSINESS, ENTERPRISE, BASIC, CONCIERGE, AGENCY };
enum class SubscriptionStatus { ACTIVE, EXPIRED, CANCELLED };

QString subscriptionTierName(SubscriptionTier tier);
QString subscriptionStatusName(SubscriptionStatus status);

struct SubscriptionFeatures {
    qint64 newsFeeds = 0;
    bool smAccounts = false;
    bool tracking = false;
    bool proposals = false;
    bool emailBroadcast = false;
    bool autoEngage = false;
    bool cronJobs = false;
    qint64 digestsPerDay = 0;

    static SubscriptionFeatures fromJson(const ordered_json& j);
};

struct SubscriptionDetails {
    std::optional<QString> id;
    SubscriptionTier tier = SubscriptionTier::FREE;  // an absent or unknown tier reads as FREE
    SubscriptionStatus status = SubscriptionStatus::ACTIVE;
    std::optional<QString> planName;
    SubscriptionFeatures features;
    qint64 creditBalance = 0;
    qint64 purchasedCreditBalance = 0;
    qint64 monthlyCredits = 0;
    std::optional<QDateTime> currentPeriodStart;
    std::optional<QDateTime> currentPeriodEnd;
    std::optional<QDateTime> creditResetDate;

    // Strict about types: a count that is not an integer, or a text that is not one, throws
    // std::invalid_argument.
    static SubscriptionDetails fromJson(const ordered_json& j);
};
