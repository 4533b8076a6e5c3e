#include "models/calendar/tracked_event.h"

#include "models/strict_json.h"

#include <array>

namespace {
const std::array<std::pair<EventType, const char*>, 14> kWire{{
    {EventType::event, "EVENT"},
    {EventType::deadline, "DEADLINE"},
    {EventType::milestone, "MILESTONE"},
    {EventType::reminder, "REMINDER"},
    {EventType::contentPost, "CONTENT_POST"},
    {EventType::meeting, "MEETING"},
    {EventType::taskDue, "TASK_DUE"},
    {EventType::automation, "AUTOMATION"},
    {EventType::political, "POLITICAL"},
    {EventType::social, "SOCIAL"},
    {EventType::content, "CONTENT"},
    {EventType::special, "SPECIAL"},
    {EventType::religious, "RELIGIOUS"},
    {EventType::patriotic, "PATRIOTIC"},
}};

QString requiredText(const ordered_json& j, const char* key)
{
    if (auto text = StrictJson::optString(j, key))
        return *text;
    throw Json::FormatError(std::string("TrackedEvent: \"") + key + "\" must be a text");
}

std::optional<QString> optionalText(const ordered_json& j, const char* key) { return StrictJson::optString(j, key); }

QDateTime requiredDate(const ordered_json& j, const char* key)
{
    const auto parsed = Json::parseDateTime(requiredText(j, key));
    if (!parsed)
        throw Json::FormatError(std::string("TrackedEvent: \"") + key + "\" is not an ISO-8601 date");
    return *parsed;
}

ordered_json optionalJson(const std::optional<QString>& v) { return v ? ordered_json(Json::sstr(*v)) : ordered_json(nullptr); }
}  // namespace

QString EventTypeExtension::toApiString(EventType type)
{
    for (const auto& [member, wire] : kWire)
        if (member == type)
            return QString::fromLatin1(wire);
    return QStringLiteral("SPECIAL");
}

EventType EventTypeExtension::fromString(const QString& text)
{
    const QString upper = text.toUpper();
    for (const auto& [member, wire] : kWire)
        if (upper == QLatin1String(wire))
            return member;
    return EventType::special;
}

TrackedEvent TrackedEvent::fromJson(const ordered_json& json)
{
    TrackedEvent e;
    e.id = requiredText(json, "id");
    e.userId = requiredText(json, "userId");
    e.title = requiredText(json, "title");
    e.description = optionalText(json, "description");
    e.date = requiredDate(json, "date");
    e.writtenDate = QDateTime::fromString(requiredText(json, "date").trimmed(), Qt::ISODateWithMs);
    if (!e.writtenDate.isValid())
        e.writtenDate = QDateTime::fromString(requiredText(json, "date").trimmed(), Qt::ISODate);
    e.type = EventTypeExtension::fromString(optionalText(json, "type").value_or(QStringLiteral("SPECIAL")));
    e.source = optionalText(json, "source").value_or(QStringLiteral("MANUAL"));
    e.notes = optionalText(json, "notes");
    e.assets = Json::stringList(json, "assets");
    e.addedBy = optionalText(json, "addedBy");
    e.status = optionalText(json, "status").value_or(QStringLiteral("ACTIVE"));
    e.createdAt = requiredDate(json, "createdAt");
    e.updatedAt = requiredDate(json, "updatedAt");
    return e;
}

ordered_json TrackedEvent::toJson() const
{
    ordered_json assetList = ordered_json::array();
    for (const QString& a : assets)
        assetList.push_back(Json::sstr(a));
    return ordered_json{
        {"id", Json::sstr(id)},
        {"userId", Json::sstr(userId)},
        {"title", Json::sstr(title)},
        {"description", optionalJson(description)},
        {"date", Json::sstr(date.toString(Qt::ISODateWithMs))},
        {"type", Json::sstr(EventTypeExtension::toApiString(type))},
        {"source", Json::sstr(source)},
        {"notes", optionalJson(notes)},
        {"assets", assetList},
        {"addedBy", optionalJson(addedBy)},
        {"status", Json::sstr(status)},
        {"createdAt", Json::sstr(createdAt.toString(Qt::ISODateWithMs))},
        {"updatedAt", Json::sstr(updatedAt.toString(Qt::ISODateWithMs))},
    };
}
