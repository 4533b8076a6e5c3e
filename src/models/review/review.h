#pragma once
// A customer review of one of the operator's listings or apps, as the service reports it, with
// the reply already published on the platform and the assistant's reply draft (a pending action
// the operator approves, regenerates or skips). Read leniently: where two wire keys are named the
// camel-case one wins, the snake-case one is read when it is absent or null.
#include "models/json_reader.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct ReviewDraft {
    QString pendingActionId;
    QString draftReplyText;
    QString status = QStringLiteral("PENDING");
    std::optional<QDateTime> createdAt;

    static ReviewDraft fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct Review {
    QString reviewId;
    QString provider;
    QString vendorAccountId;
    QString subjectId;
    QString subjectName;
    int rating = 0;  // as sent: not clamped here
    std::optional<QString> title;
    QString body;
    std::optional<QString> authorName;
    std::optional<QDateTime> vendorCreatedAt;
    std::optional<QDateTime> vendorUpdatedAt;
    std::optional<QString> vendorUrl;
    std::optional<QString> surface;
    std::optional<QString> territory;
    QString language = QStringLiteral("en");
    std::optional<QString> appVersion;
    std::optional<QString> responseText;
    std::optional<ReviewDraft> draft;

    static Review fromJson(const ordered_json& j);
    ordered_json toJson() const;

    // A reply is published when its text is not blank.
    bool hasVendorResponse() const;
    // A draft waits on the user: there is one and no reply was published (blanks are none). The
    // list's state and the review's page both go by this.
    bool hasDraft() const { return draft.has_value() && !hasVendorResponse(); }
    // "replied", else "drafted" with a draft, else "new".
    QString state() const;
};

namespace ReviewProvider {
inline const QString googleBusiness = QStringLiteral("google_business_profile");
inline const QString appStore = QStringLiteral("app_store_connect");
inline const QString playStore = QStringLiteral("google_play_console");
// The list page's label of a known provider ("Google Business Profile", "App Store",
// "Play Store"); empty for any other value.
QString listLabel(const QString& provider);
// The detail page's name ("Google Business", ...), compared lower-cased; the value itself else.
QString detailName(const QString& provider);
}  // namespace ReviewProvider
