#include "models/calendar/tracked_event.h"

#include "models/json_fields.h"
#include "models/strict_json.h"
#include "models/wire_words.h"

namespace {
constexpr WireWords::Word<EventType> kWire[]{
    {EventType::event, "EVENT"},         {EventType::deadline, "DEADLINE"},        {EventType::milestone, "MILESTONE"},
    {EventType::reminder, "REMINDER"},   {EventType::contentPost, "CONTENT_POST"}, {EventType::meeting, "MEETING"},
    {EventType::taskDue, "TASK_DUE"},    {EventType::automation, "AUTOMATION"},    {EventType::political, "POLITICAL"},
    {EventType::social, "SOCIAL"},       {EventType::content, "CONTENT"},          {EventType::special, "SPECIAL"},
    {EventType::religious, "RELIGIOUS"}, {EventType::patriotic, "PATRIOTIC"},
};

QString requiredText(const ordered_json& j, std::string_view key)
{
    if (auto text = StrictJson::optString(j, key))
        return *text;
    throw Json::FormatError("TrackedEvent: \"" + std::string(key) + "\" must be a text");
}

std::optional<QString> optionalText(const ordered_json& j, std::string_view key) { return StrictJson::optString(j, key); }

QDateTime requiredDate(const ordered_json& j, std::string_view key)
{
    const auto parsed = Json::parseDateTime(requiredText(j, key));
    if (!parsed)
        throw Json::FormatError("TrackedEvent: \"" + std::string(key) + "\" is not an ISO-8601 date");
    return *parsed;
}
}  // namespace

QString EventTypeExtension::toApiString(EventType type) { return WireWords::wordOf(kWire, type, "SPECIAL"); }

EventType EventTypeExtension::fromString(const QString& text)
{
    return WireWords::valueOf(kWire, text.toUpper(), EventType::special);
}

namespace {
// An optional text with the default an absent one stands for.
auto textOr(const char* fallback)
{
    return [=](const ordered_json& j, std::string_view k) { return optionalText(j, k).value_or(QString::fromLatin1(fallback)); };
}

template <typename R>
JsonFields::Field<R> requiredDateRow(const char* key, QDateTime R::*member)
{
    return JsonFields::field(key, member, &requiredDate, [](ordered_json& j, const char* k, const QDateTime& v) {
        j[k] = Json::sstr(v.toString(Qt::ISODateWithMs));
    });
}

// The keys in the order the service writes them; "writtenDate" is the date's own text, read apart.
const JsonFields::Table<TrackedEvent>& trackedEventFields()
{
    using namespace JsonFields;
    using E = TrackedEvent;
    static const Table<E> table{
        always("id", &E::id, &requiredText),
        always("userId", &E::userId, &requiredText),
        always("title", &E::title, &requiredText),
        orNull("description", &E::description, &optionalText),
        requiredDateRow("date", &E::date),
        choice("type", &E::type, textOr("SPECIAL"), &EventTypeExtension::fromString, &EventTypeExtension::toApiString),
        always("source", &E::source, textOr("MANUAL")),
        orNull("notes", &E::notes, &optionalText),
        textList("assets", &E::assets),
        orNull("addedBy", &E::addedBy, &optionalText),
        always("status", &E::status, textOr("ACTIVE")),
        requiredDateRow("createdAt", &E::createdAt),
        requiredDateRow("updatedAt", &E::updatedAt),
    };
    return table;
}
}  // namespace

TrackedEvent TrackedEvent::fromJson(const ordered_json& json)
{
    TrackedEvent e = JsonFields::read(trackedEventFields(), json);
    const QString written = requiredText(json, "date").trimmed();
    e.writtenDate = QDateTime::fromString(written, Qt::ISODateWithMs);
    if (!e.writtenDate.isValid())
        e.writtenDate = QDateTime::fromString(written, Qt::ISODate);
    return e;
}

ordered_json TrackedEvent::toJson() const { return JsonFields::write(trackedEventFields(), *this); }
