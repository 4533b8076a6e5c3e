#pragma once
// One row of the team member list. Types are strict: a present value of another type, or a date
// text that does not parse, fails the row.
#include "models/json_reader.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct TeamMember {
    QString id;
    QString userId;
    QString name;
    QString email;
    std::optional<QString> phone;
    std::optional<QString> avatar;
    std::optional<QString> introduction;
    std::optional<ordered_json> smLinks;
    std::optional<ordered_json> languages;
    QString onboardingStatus = QStringLiteral("PENDING");
    std::optional<QString> twitterId;
    QString role = QStringLiteral("MEMBER");
    bool isPrimary = false;
    std::optional<QDateTime> joinedAt;
    QString status = QStringLiteral("ACTIVE");
    QDateTime createdAt;
    QDateTime updatedAt;

    static std::optional<TeamMember> fromJson(const ordered_json& j);
    ordered_json toJson() const;
};
