/*
 * Converts contacts, their special days, list summaries and list memberships between JSON and
 * value types, and builds the texts a contact is shown with. Two static tables pair each key with
 * a member, a reader and a writer, so one table drives both directions for contacts and another
 * for memberships; a membership's embedded contact goes back through the contact table. Enum texts
 * pass through the extension helpers, which fall back to a default for unknown words, while a
 * missing required key or an unreadable special day date throws ModelParseError. ContactJson at
 * the end supplies the date texts that the writers use.
 */
#include "models/contact/contact.h"

#include "models/json_fields.h"
#include "models/strict_json.h"

namespace {

// A date-time field as the contact records read it: ISO-8601 text, or nothing when absent.
std::optional<QDateTime> moment(const ordered_json& j, std::string_view key) { return StrictJson::optDateTime(j, key); }

// Tags: a list of texts; an element of another kind is passed over rather than failing the
// record, so one odd tag never hides the whole contact.
QStringList tagsOf(const ordered_json& j)
{
    QStringList out;
    if (const auto* list = StrictJson::optList(j, "tags"))
        for (const auto& tag : *list)
            if (tag.is_string())
                out << Json::qstr(tag.get_ref<const std::string&>());
    return out;
}

// A date-time row: read as `moment` reads it, written in the service's form or as null.
template <typename R>
JsonFields::Field<R> momentRow(const char* key, std::optional<QDateTime> R::*member)
{
    // The writer sets the key in both cases, so a missing moment shows up as an explicit null
    // instead of a missing key.
    return JsonFields::field(key, member, &moment, [](ordered_json& j, const char* k, const std::optional<QDateTime>& v) {
        j[k] = ContactJson::isoOrNull(v);
    });
}

// The day a special day's text names, as written: "2024-01-05T00:00:00Z" and
// "2024-01-05T00:00:00+05:30" are both the fifth of January.
std::optional<QDate> ownDate(const QString& text)
{
    const QString s = text.trimmed();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    // The date is taken in the offset the text carries. Converting first would move the day:
    // midnight on 5 January at +05:30 is 18:30 on 4 January in UTC.
    if (dt.isValid())
        return dt.date();
    const QDate d = QDate::fromString(s, Qt::ISODate);
    if (d.isValid())
        return d;
    return std::nullopt;
}

}  // namespace

QString ContactTypeExtension::name(ContactType type)
{
    return type == ContactType::PRIVATE ? QStringLiteral("PRIVATE") : QStringLiteral("PUBLIC");
}

ContactType ContactTypeExtension::fromJson(const QString& text)
{
    // Case does not matter here, so "private" is PRIVATE; every other text, the empty one
    // included, reads as PUBLIC.
    return text.compare(QLatin1String("PRIVATE"), Qt::CaseInsensitive) == 0 ? ContactType::PRIVATE : ContactType::PUBLIC;
}

QString RecordStatusExtension::name(RecordStatus status)
{
    return status == RecordStatus::inactive ? QStringLiteral("inactive") : QStringLiteral("active");
}

RecordStatus RecordStatusExtension::fromJson(const QString& text)
{
    // Unlike the contact type this match is case-sensitive: "Inactive" reads as active.
    return text == QLatin1String("inactive") ? RecordStatus::inactive : RecordStatus::active;
}

QString SpecialDayTypeExtension::label(SpecialDayType type)
{
    // There is no default case, so a compiler can warn when an enumerator is added without a
    // label. OTHER leaves the switch for the return below it.
    switch (type) {
    case SpecialDayType::BIRTHDAY: return QStringLiteral("Birthday");
    case SpecialDayType::WORK_ANNIVERSARY: return QStringLiteral("Work Anniversary");
    case SpecialDayType::WEDDING_ANNIVERSARY: return QStringLiteral("Wedding Anniversary");
    case SpecialDayType::OTHER: break;
    }
    return QStringLiteral("Other");
}

// The inverse of label(), tolerant of case and outer blanks: " Work ANNIVERSARY " gives
// WORK_ANNIVERSARY. The words must follow any change to label(), or a day written by toJson would
// come back as OTHER.
SpecialDayType SpecialDayTypeExtension::fromLabel(const QString& label)
{
    const QString l = label.toLower().trimmed();
    if (l == QLatin1String("birthday"))
        return SpecialDayType::BIRTHDAY;
    if (l == QLatin1String("work anniversary"))
        return SpecialDayType::WORK_ANNIVERSARY;
    if (l == QLatin1String("wedding anniversary"))
        return SpecialDayType::WEDDING_ANNIVERSARY;
    return SpecialDayType::OTHER;
}

QList<SpecialDayType> SpecialDayTypeExtension::all()
{
    return {SpecialDayType::BIRTHDAY, SpecialDayType::WORK_ANNIVERSARY, SpecialDayType::WEDDING_ANNIVERSARY,
            SpecialDayType::OTHER};
}

SpecialDay SpecialDay::fromJson(const ordered_json& json)
{
    SpecialDay day;
    const QString label = StrictJson::string(json, "label");
    day.type = SpecialDayTypeExtension::fromLabel(label);
    // Keeps the wording of an unknown label as received, so "Graduation" becomes OTHER with that
    // custom label and toJson writes "Graduation" again. A known label is not kept: "birthday" is
    // written back as "Birthday".
    if (day.type == SpecialDayType::OTHER && !label.isEmpty())
        day.customLabel = label;
    StrictJson::optString(json, "id");  // accepted when text, not kept
    const auto* date = Json::field(json, "date");
    if (!date)
        throw ModelParseError("special day: \"date\" is required");
    const QString text = StrictJson::stringOf(*date, "date");
    // Only the calendar day survives; a time or offset in the text is dropped and toJson writes
    // the date alone.
    const auto parsed = ownDate(text);
    if (!parsed)
        throw ModelParseError("format error: \"date\" is not ISO-8601: " + text.toStdString());
    day.date = *parsed;
    return day;
}

// Falls back to the type's own label when the custom one is absent or empty, so the result is
// never blank.
QString SpecialDay::displayName() const
{
    if (type == SpecialDayType::OTHER && customLabel && !customLabel->isEmpty())
        return *customLabel;
    return SpecialDayTypeExtension::label(type);
}

ordered_json SpecialDay::toJson() const
{
    // Each inner pair starts with a text, which makes the JSON library build an object rather than
    // an array; the ordered type keeps "label" before "date".
    return ordered_json{{"label", Json::sstr(displayName())}, {"date", Json::sstr(ContactJson::dateText(date))}};
}

ContactListInfo ContactListInfo::fromJson(const ordered_json& json)
{
    ContactListInfo info;
    const auto* id = Json::field(json, "id");
    const auto* name = Json::field(json, "name");
    // Both keys are checked before either pointer is dereferenced below.
    if (!id || !name)
        throw ModelParseError("list summary: \"id\" and \"name\" are required");
    info.id = StrictJson::stringOf(*id, "id");
    info.name = StrictJson::stringOf(*name, "name");
    StrictJson::optString(json, "description");  // accepted when text, not kept
    info.ownerId = StrictJson::optString(json, "ownerId");
    return info;
}

namespace {
// The keys in the order the service writes them. "id" and "name" are checked and read first;
// "lists" is read but never written back.
const JsonFields::Table<Contact>& contactFields()
{
    using namespace JsonFields;
    using C = Contact;
    // An absent text reads as `fallback` (a null text when none is given, as StrictJson::string).
    const auto strictText = [](const char* fallback) {
        // The closure copies the pointer, not the characters, and lives on in the static table.
        // `fallback` must therefore be a string literal or otherwise outlive the table.
        return [=](const ordered_json& j, std::string_view k) {
            return StrictJson::string(j, k, fallback ? QString::fromLatin1(fallback) : QString());
        };
    };
    // Built once, on the first call, and shared by all later reads and writes. A row's position
    // decides where its key stands in the output, so moving a row changes the written order.
    static const Table<C> table{
        writeOnly("id", &C::id),
        orNull("ownerId", &C::ownerId, &StrictJson::optString),
        orNull("createdBy", &C::createdBy, &StrictJson::optString),
        choice("type", &C::type, strictText("PUBLIC"), &ContactTypeExtension::fromJson, &ContactTypeExtension::name),
        writeOnly("name", &C::name),
        always("description", &C::description, strictText(nullptr)),
        orNull("email", &C::email, &StrictJson::optString),
        orNull("phone", &C::phone, &StrictJson::optString),
        orNull("whatsappCc", &C::whatsappCc, &StrictJson::optString),
        orNull("whatsapp", &C::whatsapp, &StrictJson::optString),
        orNull("organization", &C::organization, &StrictJson::optString),
        orNull("title", &C::title, &StrictJson::optString),
        always("tags", &C::tags, [](const ordered_json& j, std::string_view) { return tagsOf(j); }),
        orNull("metadata", &C::metadata,
               [](const ordered_json& j, std::string_view k) -> std::optional<ordered_json> {
                   // Copies the object, so the contact does not depend on the parsed document
                   // staying alive.
                   if (const auto* meta = StrictJson::optObject(j, k))
                       return *meta;
                   return std::nullopt;
               }),
        choice("recordStatus", &C::recordStatus, strictText("active"), &RecordStatusExtension::fromJson,
               &RecordStatusExtension::name),
        momentRow("createdAt", &C::createdAt),
        momentRow("updatedAt", &C::updatedAt),
        field(
            "specialDays", &C::specialDays,
            [](const ordered_json& j, std::string_view k) {
                // Stricter than the tags: an entry without a readable date throws from
                // SpecialDay::fromJson instead of being passed over.
                QList<SpecialDay> days;
                if (const auto* list = StrictJson::optList(j, k))
                    for (const auto& d : *list)
                        days.append(SpecialDay::fromJson(d));
                return days;
            },
            [](ordered_json& j, const char* k, const QList<SpecialDay>& days) {
                // Started as an array on purpose: a default-constructed JSON value is null, and a
                // contact without special days would then write null instead of [].
                ordered_json out = ordered_json::array();
                for (const auto& d : days)
                    out.push_back(d.toJson());
                j[k] = std::move(out);
            }),
    };
    return table;
}

const JsonFields::Table<ContactListMember>& memberFields()
{
    using namespace JsonFields;
    using M = ContactListMember;
    const auto strictText = [](const ordered_json& j, std::string_view k) { return StrictJson::string(j, k); };
    static const Table<M> table{
        always("id", &M::id, strictText),
        always("contactListId", &M::contactListId, strictText),
        always("contactId", &M::contactId, strictText),
        field(
            "contact", &M::contact,
            [](const ordered_json& j, std::string_view k) -> std::optional<Contact> {
                // An embedded contact must meet the same demands as one read alone, "id" and
                // "name" included.
                if (const auto* contact = Json::field(j, k))
                    return Contact::fromJson(*contact);
                return std::nullopt;
            },
            [](ordered_json& j, const char* k, const std::optional<Contact>& v) {
                // The null is wrapped in ordered_json so that both branches have one type.
                j[k] = v ? v->toJson() : ordered_json(nullptr);
            }),
        momentRow("addedAt", &M::addedAt),
        orNull("addedBy", &M::addedBy, &StrictJson::optString),
    };
    return table;
}
}  // namespace

// Checks the required keys first, then lets the table fill the remaining members, then reads the
// lists. The two checks are separate so that the error names the missing key.
Contact Contact::fromJson(const ordered_json& json)
{
    if (!json.is_object())
        throw ModelParseError("contact: not an object");
    Contact c;
    const auto* id = Json::field(json, "id");
    const auto* name = Json::field(json, "name");
    if (!id)
        throw ModelParseError("contact: \"id\" is required");
    if (!name)
        throw ModelParseError("contact: \"name\" is required");
    c.id = StrictJson::stringOf(*id, "id");
    c.name = StrictJson::stringOf(*name, "name");
    JsonFields::readInto(contactFields(), c, json);
    // A summary lacking its id or name throws and fails the whole contact.
    if (const auto* lists = StrictJson::optList(json, "lists"))
        for (const auto& l : *lists)
            c.lists.append(ContactListInfo::fromJson(l));
    return c;
}

// Not a full mirror of fromJson: the lists and the ids of special days do not come out again.
ordered_json Contact::toJson() const { return JsonFields::write(contactFields(), *this); }

// Returns copies of the objects in one metadata list, so they stay valid if the metadata changes
// later. Missing metadata, a missing key or a value that is no list gives an empty result, and
// entries that are not objects are skipped; nothing here reports an error.
QList<ordered_json> Contact::_metadataList(const char* key) const
{
    QList<ordered_json> out;
    if (!metadata)
        return out;
    const auto* value = Json::field(*metadata, key);
    if (!value || !value->is_array())
        return out;
    for (const auto& element : *value)
        if (element.is_object())
            out.append(element);
    return out;
}

std::optional<QString> Contact::fullWhatsapp() const
{
    // The number decides: a country code alone gives nothing, a number alone is returned bare, and
    // "+44" with "770" gives "+44 770".
    if (!whatsapp || whatsapp->isEmpty())
        return std::nullopt;
    if (whatsappCc && !whatsappCc->isEmpty())
        return *whatsappCc + QLatin1Char(' ') + *whatsapp;
    return *whatsapp;
}

QString Contact::displayTitle() const
{
    // Empty text counts as absent. "Editor" with "City Library" gives "Editor at City Library",
    // either one alone stands by itself, and neither gives an empty string.
    const bool hasOrg = organization && !organization->isEmpty();
    if (title && !title->isEmpty())
        return hasOrg ? *title + QStringLiteral(" at ") + *organization : *title;
    return hasOrg ? *organization : QString();
}

QString Contact::contactInfo() const
{
    QStringList parts;
    if (email && !email->isEmpty())
        parts << *email;
    if (phone && !phone->isEmpty())
        parts << *phone;
    // Joining puts the bullet only between two parts, so a lone email or phone carries no stray
    // separator.
    return parts.join(QStringLiteral(" \u2022 "));
}

// Checks only that the value is an object and requires no key of its own, unlike
// Contact::fromJson; the table does the rest.
ContactListMember ContactListMember::fromJson(const ordered_json& json)
{
    if (!json.is_object())
        throw ModelParseError("list member: not an object");
    return JsonFields::read(memberFields(), json);
}

ordered_json ContactListMember::toJson() const { return JsonFields::write(memberFields(), *this); }

// Writes the moment's own clock reading without converting it, for example
// 2024-01-05T09:07:03.040Z for a UTC time.
QString ContactJson::isoText(const QDateTime& moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    QString out = dateText(d) + QLatin1Char('T') +
                  QStringLiteral("%1:%2:%3.%4")
                      .arg(t.hour(), 2, 10, QLatin1Char('0'))
                      .arg(t.minute(), 2, 10, QLatin1Char('0'))
                      .arg(t.second(), 2, 10, QLatin1Char('0'))
                      .arg(t.msec(), 3, 10, QLatin1Char('0'));
    // The suffix marks UTC only; a moment of another time spec gets none.
    if (moment.timeSpec() == Qt::UTC)
        out += QLatin1Char('Z');
    return out;
}

ordered_json ContactJson::isoOrNull(const std::optional<QDateTime>& moment)
{
    return moment ? ordered_json(Json::sstr(isoText(*moment))) : ordered_json(nullptr);
}

// The one place that lays out a date, shared by special days and isoText. Zero padding keeps the
// width fixed, so 5 January 2024 is "2024-01-05", and the plain % markers keep the digits
// independent of the user's locale.
QString ContactJson::dateText(const QDate& date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}
