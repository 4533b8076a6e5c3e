#pragma once
// A leader's supporters: the supporter card (a public support link and the QR code of it), the
// people who pledged through it, and the relation between a leader and one supporter with its
// level and status. Read strictly: an absent or null key takes its default, but a present value of
// the wrong kind (a number where text belongs, a text where a list belongs) or a date that does
// not parse throws Json::FormatError and no partial record is made. Written in the wire's own key
// order, absent optional values as null.
#include "models/json_reader.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

enum class SupportLevel { sensitive, regular, full };
enum class SupporterStatus { pending, confirmed, declined, suspended, terminated };

struct SupportLevelExtension {
    // "SENSITIVE", "REGULAR", "FULL"
    static QString apiValue(SupportLevel level);
    // Upper-cased and compared; any other text, the empty one included, is regular.
    static SupportLevel fromApiValue(const QString& text);
    // "SupportLevel.regular"
    static QString name(SupportLevel level);
};
struct SupporterStatusExtension {
    static QString apiValue(SupporterStatus status);
    // Upper-cased and compared; any other text is pending.
    static SupporterStatus fromApiValue(const QString& text);
    static QString name(SupporterStatus status);
};

// The leader a card belongs to, as the card shows it.
struct SupporterCardLeaderInfo {
    QString name;
    std::optional<QString> avatarUrl;  // "avatarUrl", else "avatar"
    std::optional<QString> introduction;
    static SupporterCardLeaderInfo fromJson(const ordered_json& json);
};

// A leader's supporter card. A new card replaces the leader's previous one, whose link then
// leads nowhere.
struct SupporterCard {
    QString id;
    QString cardId;
    std::optional<QString> leaderId;
    QString supportLink;
    QString qrCode;  // PNG in Base64, possibly behind a "data:image...," prefix
    std::optional<QString> qrCodeDataUrl;
    bool isActive = true;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<SupporterCardLeaderInfo> leader;

    static SupporterCard fromJson(const ordered_json& json);
    // Without the leader information.
    ordered_json toJson() const;
};

struct SupporterUser {
    QString id;
    QString name;
    QString email;
    std::optional<QString> phone;
    std::optional<QString> twitterId;
    static SupporterUser fromJson(const ordered_json& json);
    ordered_json toJson() const;
};

// The relation as the pledge, level change and withdrawal answer it.
struct SupporterRelationship {
    QString id;  // the relation's own id
    QString leaderId;
    QString supporterId;  // the supporting user
    SupporterStatus status = SupporterStatus::pending;
    SupportLevel supportLevel = SupportLevel::regular;
    std::optional<QString> subcategory;
    std::optional<QString> message;
    std::optional<QStringList> skills;
    std::optional<QString> availability;
    std::optional<QDateTime> confirmedAt;
    QDateTime createdAt;
    QDateTime updatedAt;

    static SupporterRelationship fromJson(const ordered_json& json);
    ordered_json toJson() const;

protected:
    void readRelation(const ordered_json& json);
    void writeRelation(ordered_json& out) const;
};

// One supporter of the signed-in leader, with the person and the leader's tags for them.
struct EnrichedSupporter : SupporterRelationship {
    SupporterUser supporter;
    QStringList tags;

    static EnrichedSupporter fromJson(const ordered_json& json);
    ordered_json toJson() const;
};

// The body of a pledge: all six keys, always, in this order.
struct ConfirmSupportRequest {
    QString cardId;
    SupportLevel supportLevel = SupportLevel::regular;
    std::optional<QString> subcategory;
    std::optional<QString> message;
    std::optional<QStringList> skills;
    std::optional<QString> availability;
    ordered_json toJson() const;
};

struct UpdateSupporterStatusRequest {
    SupporterStatus status = SupporterStatus::terminated;
    ordered_json toJson() const { return {{"status", Json::sstr(SupporterStatusExtension::apiValue(status))}}; }
};
