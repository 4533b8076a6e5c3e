#pragma once
// The signed-in person as the backend sends it.
#include "models/json_reader.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>

struct User {
    QString id;
    QString email;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> avatar;
    std::optional<QString> role;
    std::optional<QString> status;
    std::optional<QString> subscription;
    std::optional<bool> emailVerified;
    std::optional<bool> phoneVerified;
    std::optional<QString> onboardingStatus;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    // "id" and "email" must be strings; throws std::invalid_argument otherwise.
    static User fromJson(const ordered_json& j);
    ordered_json toJson() const;

    bool operator==(const User&) const = default;
};
