#include "models/note.h"

#include "models/json_fields.h"
#include "models/strict_json.h"
#include "utils/app_clock.h"
#include "utils/created_ago.h"

namespace {
QDateTime requiredDate(const ordered_json& j, std::string_view key)
{
    auto dt = StrictJson::optDateTime(j, key);
    if (!dt)
        throw ModelParseError("format error: \"" + std::string(key) + "\" is required");
    return *dt;
}
}  // namespace

Note Note::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw ModelParseError("type error: a note must be a map");
    Note n;
    n.id = StrictJson::string(j, "id");
    n.title = StrictJson::string(j, "title");
    n.content = StrictJson::string(j, "content");
    n.ownerId = StrictJson::string(j, "ownerId");
    n.userId = StrictJson::string(j, "userId");
    if (const auto* tags = StrictJson::optList(j, "tags"))
        for (const auto& t : *tags)
            n.tags << StrictJson::stringOf(t, "tags");
    n.isPrivate = StrictJson::boolean(j, "isPrivate");
    n.createdAt = requiredDate(j, "createdAt");
    n.updatedAt = requiredDate(j, "updatedAt");
    return n;
}

ordered_json Note::toJson() const
{
    ordered_json tagList = JsonFields::wireValue(tags);
    ordered_json j = ordered_json::object();
    j["id"] = Json::sstr(id);
    j["title"] = Json::sstr(title);
    j["content"] = Json::sstr(content);
    j["ownerId"] = Json::sstr(ownerId);
    j["userId"] = Json::sstr(userId);
    j["tags"] = std::move(tagList);
    j["isPrivate"] = isPrivate;
    j["createdAt"] = Json::sstr(StrictJson::isoString(createdAt));
    j["updatedAt"] = Json::sstr(StrictJson::isoString(updatedAt));
    return j;
}

QString Note::contentPreview() const { return content.size() > 100 ? content.left(100) + QStringLiteral("...") : content; }

QString Note::formattedCreatedAt(const QDateTime& now) const { return createdAgo(createdAt, now); }

QString Note::formattedCreatedAt() const { return formattedCreatedAt(AppClock::now()); }

PlaybookNoteEntry PlaybookNoteEntry::fromJson(const ordered_json& j)
{
    PlaybookNoteEntry e;
    e.note = Note::fromJson(j);
    if (const auto* s = Json::field(j, "subjectId"); s && s->is_string() && !s->get<std::string>().empty())
        e.subjectId = Json::qstr(s->get<std::string>());
    const auto* meta = Json::field(j, "metadata");
    if (!meta || !meta->is_object())
        return e;
    if (const auto* name = Json::field(*meta, "subjectName"); name && name->is_string()) {
        const QString trimmed = Json::qstr(name->get<std::string>()).trimmed();
        if (!trimmed.isEmpty())
            e.subjectName = trimmed;
    }
    const auto* validity = Json::field(*meta, "validity");
    if (!validity || !validity->is_object())
        return e;
    auto date = [&](const char* key) -> std::optional<QDateTime> {
        const auto* v = Json::field(*validity, key);
        if (!v || !v->is_string() || v->get<std::string>().empty())
            return std::nullopt;
        return Json::parseNamedDay(Json::qstr(v->get<std::string>()));
    };
    e.from = date("from");
    e.until = date("until");
    return e;
}

std::optional<QString> PlaybookNoteEntry::playbookTag() const
{
    for (const auto& t : note.tags)
        if (isPlaybookTag(t))
            return t;
    return std::nullopt;
}
