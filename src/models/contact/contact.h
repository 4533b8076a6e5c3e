#pragma once
// A person of the operator's address book, as the service keeps it, with the occasions worth
// remembering (special days) and the lists it belongs to. Read strictly: a required key missing,
// a value of the wrong JSON type or an unparsable date throws Json::FormatError, and no partial
// record is made. Written back in the service's own key order.
#include "models/json_reader.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Who may see a contact ("PUBLIC", "PRIVATE" on the wire). Read without regard to case, so a
// contact stored as "private" stays private when it is edited and written back; other text is
// PUBLIC.
enum class ContactType { PUBLIC, PRIVATE };
// Whether a record is in use ("active", "inactive"); anything else reads as active.
enum class RecordStatus { active, inactive };

struct ContactTypeExtension {
    static QString name(ContactType type);
    static ContactType fromJson(const QString& text);
};
struct RecordStatusExtension {
    static QString name(RecordStatus status);
    static RecordStatus fromJson(const QString& text);
};

enum class SpecialDayType { BIRTHDAY, WORK_ANNIVERSARY, WEDDING_ANNIVERSARY, OTHER };

struct SpecialDayTypeExtension {
    static QString label(SpecialDayType type);
    // "birthday", "work anniversary" or "wedding anniversary" (lower-cased and trimmed); any other
    // text, the empty one included, is OTHER.
    static SpecialDayType fromLabel(const QString& label);
    static QList<SpecialDayType> all();
};

struct SpecialDay {
    SpecialDayType type = SpecialDayType::OTHER;
    std::optional<QString> customLabel;  // only for OTHER
    QDate date;                          // the day of the occasion as written, in no zone

    static SpecialDay fromJson(const ordered_json& json);
    // {"label": displayName, "date": "YYYY-MM-DD"}
    ordered_json toJson() const;
    QString displayName() const;
    bool operator==(const SpecialDay& other) const = default;
};

// A list the contact belongs to, as embedded in the contact.
struct ContactListInfo {
    QString id;
    QString name;
    std::optional<QString> ownerId;  // who may take the contact out of it; absent from older services
    static ContactListInfo fromJson(const ordered_json& json);
};

struct Contact {
    QString id;
    std::optional<QString> ownerId;
    std::optional<QString> createdBy;
    ContactType type = ContactType::PUBLIC;
    QString name;
    QString description;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> whatsappCc;
    std::optional<QString> whatsapp;
    std::optional<QString> organization;
    std::optional<QString> title;
    QStringList tags;
    std::optional<ordered_json> metadata;
    RecordStatus recordStatus = RecordStatus::active;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    QList<ContactListInfo> lists;
    QList<SpecialDay> specialDays;

    static Contact fromJson(const ordered_json& json);
    // The 18 wire keys in order, null for what is absent; "lists" is never written.
    ordered_json toJson() const;

    // The structured extras of the metadata: copies of its lists of objects, empty when absent.
    QList<ordered_json> socialProfiles() const { return _metadataList("socialProfiles"); }
    QList<ordered_json> websites() const { return _metadataList("websites"); }
    QList<ordered_json> addresses() const { return _metadataList("addresses"); }
    QList<ordered_json> additionalEmails() const { return _metadataList("additionalEmails"); }
    QList<ordered_json> additionalPhones() const { return _metadataList("additionalPhones"); }
    // "<code> <number>", the number alone without a code, none without a number.
    std::optional<QString> fullWhatsapp() const;
    // "<title> at <organization>", the title alone, or the organization.
    QString displayTitle() const;
    // The e-mail and the phone joined by " • ".
    QString contactInfo() const;

private:
    QList<ordered_json> _metadataList(const char* key) const;
};

// One contact's membership of one list.
struct ContactListMember {
    QString id;
    QString contactListId;
    QString contactId;
    std::optional<Contact> contact;
    std::optional<QDateTime> addedAt;
    std::optional<QString> addedBy;

    static ContactListMember fromJson(const ordered_json& json);
    ordered_json toJson() const;
};

namespace ContactJson {
// The service's form of a moment: "YYYY-MM-DDTHH:MM:SS.mmm", three more digits when there are
// microseconds, and "Z" for UTC (nothing for local time).
QString isoText(const QDateTime& moment);
ordered_json isoOrNull(const std::optional<QDateTime>& moment);
// "YYYY-MM-DD", the year padded to four digits (the fifth of March 987 is "0987-03-05").
QString dateText(const QDate& date);
}  // namespace ContactJson
