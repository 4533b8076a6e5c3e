#pragma once
// A named group of contacts kept by the service, public or private. Read strictly (a value of the
// wrong JSON type throws Json::FormatError); the bare list and an answer whose "data" holds it are
// both accepted.
#include "models/contact/contact.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// A list's visibility, matched without regard to case; anything else, or nothing, is PRIVATE.
enum class ContactListType { PUBLIC, PRIVATE };

struct ContactListTypeExtension {
    static QString name(ContactListType type);
    static ContactListType fromText(const QString& text);
};

struct ContactList {
    QString id;
    std::optional<QString> ownerId;
    std::optional<QString> createdBy;
    ContactListType type = ContactListType::PRIVATE;
    QString name;
    std::optional<QString> description;
    QStringList tags;
    std::optional<ordered_json> metadata;
    int memberCount = 0;
    RecordStatus recordStatus = RecordStatus::active;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    static ContactList fromJson(const ordered_json& json);
    // The 12 wire keys in order, null for what is absent.
    ordered_json toJson() const;
    // "No contacts", "1 contact", "25 contacts".
    QString memberCountText() const;
};
