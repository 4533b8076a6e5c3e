/*
 * Maps supporter cards, users and relationships between wire JSON and their records through tables
 * of rows, where a row ties a key to a member and to the way it is read and written. One table
 * drives both directions, so a key added there is read and written alike. Nested objects sit
 * outside the tables and are handled by hand in the fromJson and toJson methods. Values of a wrong
 * type throw ModelParseError, while absent keys take a default or none.
 */
#include "models/supporter/supporter.h"

#include "models/json_fields.h"
#include "models/strict_json.h"
#include "models/wire_words.h"
#include "utils/app_clock.h"

namespace {

std::optional<QStringList> supporterOptTexts(const ordered_json& j, std::string_view key)
{
    const auto* list = StrictJson::optList(j, key);
    // None and an empty list stay distinct: an absent key gives nullopt, [] gives an empty list. A
    // single element that is not text throws and so fails the whole record.
    if (!list)
        return std::nullopt;
    QStringList out;
    for (const auto& v : *list)
        out << StrictJson::stringOf(v, key);
    return out;
}

QDateTime supporterDateOrNow(const ordered_json& j, std::string_view key)
{
    // Only an absent or null date becomes now; text that is not ISO-8601 throws.
    return StrictJson::optDateTime(j, key).value_or(AppClock::now());
}

ordered_json supporterTextOrNull(const std::optional<QString>& v)
{
    return v ? ordered_json(Json::sstr(*v)) : ordered_json(nullptr);
}

ordered_json supporterTextsOrNull(const std::optional<QStringList>& v)
{
    if (!v)
        return nullptr;
    ordered_json out = JsonFields::wireValue(*v);
    return out;
}

ordered_json supporterDateOrNull(const std::optional<QDateTime>& v)
{
    return v ? ordered_json(Json::sstr(StrictJson::isoString(*v))) : ordered_json(nullptr);
}

// ----- rows shared by the records' tables

QString supporterText(const ordered_json& j, std::string_view key) { return StrictJson::string(j, key); }

template <typename R>
JsonFields::Field<R> textOrNullRow(const char* key, std::optional<QString> R::*member)
{
    // The writer sets the key even for an empty optional, as null.
    return JsonFields::field(
        key, member, &StrictJson::optString,
        [](ordered_json& j, const char* k, const std::optional<QString>& v) { j[k] = supporterTextOrNull(v); });
}

// A date read as now when absent, written in the service's form.
template <typename R>
JsonFields::Field<R> stampRow(const char* key, QDateTime R::*member)
{
    return JsonFields::field(key, member, &supporterDateOrNow, [](ordered_json& j, const char* k, const QDateTime& v) {
        j[k] = Json::sstr(StrictJson::isoString(v));
    });
}

template <typename R>
JsonFields::Field<R> textsOrNullRow(const char* key, std::optional<QStringList> R::*member)
{
    return JsonFields::field(
        key, member, &supporterOptTexts,
        [](ordered_json& j, const char* k, const std::optional<QStringList>& v) { j[k] = supporterTextsOrNull(v); });
}

// Used in both directions. The words are upper-case, which is why the fromApiValue functions
// upper-case their input before the lookup.
constexpr WireWords::Word<SupportLevel> kLevelWords[]{
    {SupportLevel::regular, "REGULAR"}, {SupportLevel::sensitive, "SENSITIVE"}, {SupportLevel::full, "FULL"}};
constexpr WireWords::Word<SupporterStatus> kStatusWords[]{{SupporterStatus::pending, "PENDING"},
                                                          {SupporterStatus::confirmed, "CONFIRMED"},
                                                          {SupporterStatus::declined, "DECLINED"},
                                                          {SupporterStatus::suspended, "SUSPENDED"},
                                                          {SupporterStatus::terminated, "TERMINATED"}};

}  // namespace

QString SupportLevelExtension::apiValue(SupportLevel level) { return WireWords::wordOf(kLevelWords, level, "REGULAR"); }

SupportLevel SupportLevelExtension::fromApiValue(const QString& text)
{
    // "full" and "FULL" both give full; the last argument is the fallback for a word that is not
    // in the table.
    return WireWords::valueOf(kLevelWords, text.toUpper(), SupportLevel::regular);
}

// Gives, for example, "SupportLevel.sensitive".
QString SupportLevelExtension::name(SupportLevel level) { return QStringLiteral("SupportLevel.") + apiValue(level).toLower(); }

QString SupporterStatusExtension::apiValue(SupporterStatus status) { return WireWords::wordOf(kStatusWords, status, "PENDING"); }

SupporterStatus SupporterStatusExtension::fromApiValue(const QString& text)
{
    return WireWords::valueOf(kStatusWords, text.toUpper(), SupporterStatus::pending);
}

QString SupporterStatusExtension::name(SupporterStatus status)
{
    return QStringLiteral("SupporterStatus.") + apiValue(status).toLower();
}

SupporterCardLeaderInfo SupporterCardLeaderInfo::fromJson(const ordered_json& json)
{
    SupporterCardLeaderInfo out;
    out.name = StrictJson::string(json, "name");
    out.avatarUrl = StrictJson::optString(json, "avatarUrl");
    // "avatar" is consulted when "avatarUrl" is absent or null; an empty "avatarUrl" counts as
    // present and is kept.
    if (!out.avatarUrl)
        out.avatarUrl = StrictJson::optString(json, "avatar");
    out.introduction = StrictJson::optString(json, "introduction");
    return out;
}

namespace {
// The card's keys in the service's order; "leader" is read apart and never written.
const JsonFields::Table<SupporterCard>& cardFields()
{
    using namespace JsonFields;
    using C = SupporterCard;
    // Built once, on the first call, and shared by later reads and writes; the rows hold member
    // pointers, not the data of a card. An absent "isActive" reads as true.
    static const Table<C> table{
        always("id", &C::id, &supporterText),
        always("cardId", &C::cardId, &supporterText),
        textOrNullRow("leaderId", &C::leaderId),
        always("supportLink", &C::supportLink, &supporterText),
        always("qrCode", &C::qrCode, &supporterText),
        textOrNullRow("qrCodeDataUrl", &C::qrCodeDataUrl),
        always("isActive", &C::isActive,
               [](const ordered_json& j, std::string_view k) { return StrictJson::boolean(j, k, true); }),
        stampRow("createdAt", &C::createdAt),
        stampRow("updatedAt", &C::updatedAt),
    };
    return table;
}

const JsonFields::Table<SupporterUser>& userFields()
{
    using namespace JsonFields;
    using U = SupporterUser;
    static const Table<U> table{
        always("id", &U::id, &supporterText),       always("name", &U::name, &supporterText),
        always("email", &U::email, &supporterText), textOrNullRow("phone", &U::phone),
        textOrNullRow("twitterId", &U::twitterId),
    };
    return table;
}
}  // namespace

SupporterCard SupporterCard::fromJson(const ordered_json& json)
{
    // Tested before the table is used, so a list or scalar is refused with a message of its own.
    if (!json.is_object())
        throw ModelParseError("type error: a supporter card must be a map");
    SupporterCard out = JsonFields::read(cardFields(), json);
    // Read apart from the table: absent or null leaves the member as constructed, and anything
    // else that is no map throws.
    if (const auto* leader = StrictJson::optObject(json, "leader"))
        out.leader = SupporterCardLeaderInfo::fromJson(*leader);
    return out;
}

ordered_json SupporterCard::toJson() const { return JsonFields::write(cardFields(), *this); }

SupporterUser SupporterUser::fromJson(const ordered_json& json) { return JsonFields::read(userFields(), json); }
ordered_json SupporterUser::toJson() const { return JsonFields::write(userFields(), *this); }

namespace {
const JsonFields::Table<SupporterRelationship>& relationFields()
{
    using namespace JsonFields;
    using R = SupporterRelationship;
    // Status and level pass as text through their word conversions, so an absent one goes in as an
    // empty text and takes the fallback, pending or regular. "confirmedAt" has a row of its own
    // because absent must stay none: a stampRow would make an unconfirmed relation look confirmed
    // now.
    static const Table<R> table{
        always("id", &R::id, &supporterText),
        always("leaderId", &R::leaderId, &supporterText),
        always("supporterId", &R::supporterId, &supporterText),
        choice("status", &R::status, &supporterText, &SupporterStatusExtension::fromApiValue,
               &SupporterStatusExtension::apiValue),
        choice("supportLevel", &R::supportLevel, &supporterText, &SupportLevelExtension::fromApiValue,
               &SupportLevelExtension::apiValue),
        textOrNullRow("subcategory", &R::subcategory),
        textOrNullRow("message", &R::message),
        textsOrNullRow("skills", &R::skills),
        textOrNullRow("availability", &R::availability),
        field("confirmedAt", &R::confirmedAt, &StrictJson::optDateTime,
              [](ordered_json& j, const char* k, const std::optional<QDateTime>& v) { j[k] = supporterDateOrNull(v); }),
        stampRow("createdAt", &R::createdAt),
        stampRow("updatedAt", &R::updatedAt),
    };
    return table;
}
}  // namespace

void SupporterRelationship::readRelation(const ordered_json& json)
{
    if (!json.is_object())
        throw ModelParseError("type error: a supporter relation must be a map");
    // Fills the object in place, which lets SupporterRelationship::fromJson and
    // EnrichedSupporter::fromJson share one table for the common keys. Keys outside it, such as
    // "supporter" and "tags", are left to the caller.
    JsonFields::readInto(relationFields(), *this, json);
}

void SupporterRelationship::writeRelation(ordered_json& out) const { JsonFields::writeInto(relationFields(), *this, out); }

SupporterRelationship SupporterRelationship::fromJson(const ordered_json& json)
{
    SupporterRelationship out;
    out.readRelation(json);
    return out;
}

ordered_json SupporterRelationship::toJson() const
{
    ordered_json out = ordered_json::object();
    writeRelation(out);
    return out;
}

EnrichedSupporter EnrichedSupporter::fromJson(const ordered_json& json)
{
    EnrichedSupporter out;
    out.readRelation(json);
    const auto* person = StrictJson::optObject(json, "supporter");
    // With no "supporter" the user is read from an empty map, so the member gets empty texts and
    // no phone, and the read goes on.
    out.supporter = SupporterUser::fromJson(person ? *person : ordered_json::object());
    // Absent tags become an empty list here, whereas absent skills stay none.
    out.tags = supporterOptTexts(json, "tags").value_or(QStringList());
    return out;
}

ordered_json EnrichedSupporter::toJson() const
{
    ordered_json out = ordered_json::object();
    writeRelation(out);
    out["supporter"] = supporter.toJson();
    out["tags"] = supporterTextsOrNull(tags);
    return out;
}

ordered_json ConfirmSupportRequest::toJson() const
{
    // Each entry is a pair that starts with a text, which makes the braced list a JSON object; one
    // entry of another shape would turn the whole into an array. Optional fields left unset go out
    // as null, so all six keys are sent.
    return {{"cardId", Json::sstr(cardId)},
            {"supportLevel", Json::sstr(SupportLevelExtension::apiValue(supportLevel))},
            {"subcategory", supporterTextOrNull(subcategory)},
            {"message", supporterTextOrNull(message)},
            {"skills", supporterTextsOrNull(skills)},
            {"availability", supporterTextOrNull(availability)}};
}
