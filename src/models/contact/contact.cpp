#include "models/contact/contact.h"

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

ordered_json optText(const std::optional<QString>& v) { return v ? ordered_json(Json::sstr(*v)) : ordered_json(nullptr); }

ordered_json tagsJson(const QStringList& tags)
{
    ordered_json out = ordered_json::array();
    for (const auto& t : tags)
        out.push_back(Json::sstr(t));
    return out;
}

// The day a special day's text names, as written: "2024-01-05T00:00:00Z" and
// "2024-01-05T00:00:00+05:30" are both the fifth of January.
std::optional<QDate> ownDate(const QString& text)
{
    const QString s = text.trimmed();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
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
    return text.compare(QLatin1String("PRIVATE"), Qt::CaseInsensitive) == 0 ? ContactType::PRIVATE : ContactType::PUBLIC;
}

QString RecordStatusExtension::name(RecordStatus status)
{
    return status == RecordStatus::inactive ? QStringLiteral("inactive") : QStringLiteral("active");
}

RecordStatus RecordStatusExtension::fromJson(const QString& text)
{
    return text == QLatin1String("inactive") ? RecordStatus::inactive : RecordStatus::active;
}

QString SpecialDayTypeExtension::label(SpecialDayType type)
{
    switch (type) {
    case SpecialDayType::BIRTHDAY: return QStringLiteral("Birthday");
    case SpecialDayType::WORK_ANNIVERSARY: return QStringLiteral("Work Anniversary");
    case SpecialDayType::WEDDING_ANNIVERSARY: return QStringLiteral("Wedding Anniversary");
    case SpecialDayType::OTHER: break;
    }
    return QStringLiteral("Other");
}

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
    if (day.type == SpecialDayType::OTHER && !label.isEmpty())
        day.customLabel = label;
    StrictJson::optString(json, "id");  // accepted when text, not kept
    const auto* date = Json::field(json, "date");
    if (!date)
        throw ModelParseError("special day: \"date\" is required");
    const QString text = StrictJson::stringOf(*date, "date");
    const auto parsed = ownDate(text);
    if (!parsed)
        throw ModelParseError("format error: \"date\" is not ISO-8601: " + text.toStdString());
    day.date = *parsed;
    return day;
}

QString SpecialDay::displayName() const
{
    if (type == SpecialDayType::OTHER && customLabel && !customLabel->isEmpty())
        return *customLabel;
    return SpecialDayTypeExtension::label(type);
}

ordered_json SpecialDay::toJson() const
{
    return ordered_json{{"label", Json::sstr(displayName())}, {"date", Json::sstr(ContactJson::dateText(date))}};
}

ContactListInfo ContactListInfo::fromJson(const ordered_json& json)
{
    ContactListInfo info;
    const auto* id = Json::field(json, "id");
    const auto* name = Json::field(json, "name");
    if (!id || !name)
        throw ModelParseError("list summary: \"id\" and \"name\" are required");
    info.id = StrictJson::stringOf(*id, "id");
    info.name = StrictJson::stringOf(*name, "name");
    StrictJson::optString(json, "description");  // accepted when text, not kept
    return info;
}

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
    c.ownerId = StrictJson::optString(json, "ownerId");
    c.createdBy = StrictJson::optString(json, "createdBy");
    c.type = ContactTypeExtension::fromJson(StrictJson::string(json, "type", QStringLiteral("PUBLIC")));
    c.description = StrictJson::string(json, "description");
    c.email = StrictJson::optString(json, "email");
    c.phone = StrictJson::optString(json, "phone");
    c.whatsappCc = StrictJson::optString(json, "whatsappCc");
    c.whatsapp = StrictJson::optString(json, "whatsapp");
    c.organization = StrictJson::optString(json, "organization");
    c.title = StrictJson::optString(json, "title");
    c.tags = tagsOf(json);
    if (const auto* meta = StrictJson::optObject(json, "metadata"))
        c.metadata = *meta;
    c.recordStatus = RecordStatusExtension::fromJson(StrictJson::string(json, "recordStatus", QStringLiteral("active")));
    c.createdAt = moment(json, "createdAt");
    c.updatedAt = moment(json, "updatedAt");
    if (const auto* lists = StrictJson::optList(json, "lists"))
        for (const auto& l : *lists)
            c.lists.append(ContactListInfo::fromJson(l));
    if (const auto* days = StrictJson::optList(json, "specialDays"))
        for (const auto& d : *days)
            c.specialDays.append(SpecialDay::fromJson(d));
    return c;
}

ordered_json Contact::toJson() const
{
    ordered_json days = ordered_json::array();
    for (const auto& d : specialDays)
        days.push_back(d.toJson());
    ordered_json out = ordered_json::object();
    out["id"] = Json::sstr(id);
    out["ownerId"] = optText(ownerId);
    out["createdBy"] = optText(createdBy);
    out["type"] = Json::sstr(ContactTypeExtension::name(type));
    out["name"] = Json::sstr(name);
    out["description"] = Json::sstr(description);
    out["email"] = optText(email);
    out["phone"] = optText(phone);
    out["whatsappCc"] = optText(whatsappCc);
    out["whatsapp"] = optText(whatsapp);
    out["organization"] = optText(organization);
    out["title"] = optText(title);
    out["tags"] = tagsJson(tags);
    out["metadata"] = metadata ? *metadata : ordered_json(nullptr);
    out["recordStatus"] = Json::sstr(RecordStatusExtension::name(recordStatus));
    out["createdAt"] = ContactJson::isoOrNull(createdAt);
    out["updatedAt"] = ContactJson::isoOrNull(updatedAt);
    out["specialDays"] = std::move(days);
    return out;
}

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
    if (!whatsapp || whatsapp->isEmpty())
        return std::nullopt;
    if (whatsappCc && !whatsappCc->isEmpty())
        return *whatsappCc + QLatin1Char(' ') + *whatsapp;
    return *whatsapp;
}

QString Contact::displayTitle() const
{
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
    return parts.join(QStringLiteral(" \u2022 "));
}

ContactListMember ContactListMember::fromJson(const ordered_json& json)
{
    if (!json.is_object())
        throw ModelParseError("list member: not an object");
    ContactListMember m;
    m.id = StrictJson::string(json, "id");
    m.contactListId = StrictJson::string(json, "contactListId");
    m.contactId = StrictJson::string(json, "contactId");
    if (const auto* contact = Json::field(json, "contact"))
        m.contact = Contact::fromJson(*contact);
    m.addedAt = moment(json, "addedAt");
    m.addedBy = StrictJson::optString(json, "addedBy");
    return m;
}

ordered_json ContactListMember::toJson() const
{
    ordered_json out = ordered_json::object();
    out["id"] = Json::sstr(id);
    out["contactListId"] = Json::sstr(contactListId);
    out["contactId"] = Json::sstr(contactId);
    out["contact"] = contact ? contact->toJson() : ordered_json(nullptr);
    out["addedAt"] = ContactJson::isoOrNull(addedAt);
    out["addedBy"] = optText(addedBy);
    return out;
}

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
    if (moment.timeSpec() == Qt::UTC)
        out += QLatin1Char('Z');
    return out;
}

ordered_json ContactJson::isoOrNull(const std::optional<QDateTime>& moment)
{
    return moment ? ordered_json(Json::sstr(isoText(*moment))) : ordered_json(nullptr);
}

QString ContactJson::dateText(const QDate& date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}
