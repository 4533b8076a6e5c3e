#include "models/notification/notification_model.h"

#include "utils/app_clock.h"

namespace {
const ordered_json* presentField(const ordered_json& j, const char* key) { return Json::field(j, key); }

QString textOrEmpty(const ordered_json& j, const char* key)
{
    const auto* f = presentField(j, key);
    if (!f)
        return {};
    if (!f->is_string())
        throw Json::FormatError(std::string("notification \"") + key + "\" is not text");
    return Json::qstr(f->get_ref<const std::string&>());
}
}  // namespace

NotificationModel NotificationModel::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw Json::FormatError("notification is not an object");
    NotificationModel n;
    const auto* id = presentField(j, "id");
    const auto idText = id && !id->is_object() && !id->is_array() ? Json::asString(*id) : std::nullopt;
    if (!idText)
        throw Json::FormatError("notification has no id");
    n.id = *idText;
    n.title = textOrEmpty(j, "title");
    n.body = textOrEmpty(j, "body");

    const auto* time = presentField(j, "timestamp");
    const char* timeKey = "timestamp";
    if (!time) {
        time = presentField(j, "createdAt");
        timeKey = "createdAt";
    }
    if (time) {
        const auto parsed = time->is_string() ? Json::parseDateTime(Json::qstr(time->get_ref<const std::string&>()))
                                              : std::nullopt;
        if (!parsed)
            throw Json::FormatError(std::string("notification \"") + timeKey + "\" is no ISO-8601 time");
        n.timestamp = *parsed;
    } else {
        n.timestamp = AppClock::now();
    }

    const auto* flag = presentField(j, "read");
    const char* flagKey = "read";
    if (!flag) {
        flag = presentField(j, "isRead");
        flagKey = "isRead";
    }
    if (flag) {
        if (!flag->is_boolean())
            throw Json::FormatError(std::string("notification \"") + flagKey + "\" is not a boolean");
        n.read = flag->get<bool>();
    } else {
        n.read = presentField(j, "readAt") != nullptr;
    }

    if (const auto* data = presentField(j, "data")) {
        if (!data->is_object())
            throw Json::FormatError("notification \"data\" is not an object");
        n.data = *data;
    }
    return n;
}

ordered_json NotificationModel::toJson() const
{
    return {{"id", Json::sstr(id)},
            {"title", Json::sstr(title)},
            {"body", Json::sstr(body)},
            {"timestamp", Json::sstr(timestamp.toString(Qt::ISODateWithMs))},
            {"read", read}};
}

NotificationModel NotificationModel::withRead(bool value) const
{
    NotificationModel copy = *this;
    copy.read = value;
    return copy;
}

QString NotificationModel::notificationType() const
{
    if (!data)
        return {};
    for (const char* key : {"notificationType", "type"})
        if (const auto* f = presentField(*data, key))
            if (auto text = Json::asString(*f))
                return *text;
    return {};
}

QList<NotificationModel> NotificationModel::listFromJson(const ordered_json& body)
{
    if (!body.is_array())
        throw Json::FormatError("the notifications answer is not a list");
    QList<NotificationModel> out;
    out.reserve(qsizetype(body.size()));
    for (const auto& element : body)
        out.append(fromJson(element));
    return out;
}
