#include "models/input_stream.h"

#include <climits>

namespace {
QString streamValueText(const ordered_json& v)
{
    if (auto s = Json::asString(v))
        return *s;
    return v.is_null() ? QString() : Json::qstr(v.dump());
}
std::optional<QString> streamAnyText(const ordered_json& j, const char* key)
{
    const auto* f = Json::field(j, key);
    return f ? std::optional<QString>(streamValueText(*f)) : std::nullopt;
}
// A present entry that must be text.
std::optional<QString> streamStrictText(const ordered_json& j, const char* key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return std::nullopt;
    if (!f->is_string())
        throw Json::FormatError(std::string("\"") + key + "\" is not text");
    return Json::qstr(f->get_ref<const std::string&>());
}
std::optional<QString> streamTrimmedOrNone(std::optional<QString> text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}
// A present entry that must be a number, truncated toward zero.
std::optional<qint64> streamStrictNumber(const ordered_json& j, const char* key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return std::nullopt;
    if (!f->is_number())
        throw Json::FormatError(std::string("\"") + key + "\" is not a number");
    const auto n = Json::asInt(*f);
    if (!n)
        throw Json::FormatError(std::string("\"") + key + "\" is out of range");
    return n;
}
}  // namespace

InputStreamRowStatus InputStreamEnums::statusFromWire(const std::optional<QString>& text)
{
    const QString t = text.value_or(QString()).toUpper();
    if (t == QLatin1String("PAUSED"))
        return InputStreamRowStatus::paused;
    if (t == QLatin1String("FAILED"))
        return InputStreamRowStatus::failed;
    if (t == QLatin1String("ARCHIVED"))
        return InputStreamRowStatus::archived;
    return InputStreamRowStatus::active;
}
QString InputStreamEnums::wire(InputStreamRowStatus v) { return name(v).toUpper(); }
QString InputStreamEnums::name(InputStreamRowStatus v)
{
    static const QStringList n{"active", "paused", "failed", "archived"};
    return n.value(int(v));
}
QString InputStreamEnums::name(InputStreamKind v) { return wire(v).toLower(); }

InputStreamRow InputStreamRow::fromJson(const ordered_json& j)
{
    InputStreamRow r;
    r.id = streamAnyText(j, "id").value_or(QString());
    const QString providerText = streamAnyText(j, "provider").value_or(QString());
    r.provider = InputStreamEnums::providerFromWire(providerText);
    r.source = streamAnyText(j, "source").value_or(QString());
    r.name = streamAnyText(j, "name").value_or(QString()).trimmed();
    if (r.name.isEmpty())
        r.name = r.source.isEmpty() ? providerText : providerText + QStringLiteral(": ") + r.source;
    r.displayName = streamTrimmedOrNone(streamStrictText(j, "displayName"));
    r.description = streamTrimmedOrNone(streamStrictText(j, "description"));
    if (const auto kind = streamAnyText(j, "kind"))
        r.kind = InputStreamEnums::kindFromWire(kind);
    r.status = InputStreamEnums::statusFromWire(streamAnyText(j, "status"));
    r.cadenceMinutes = streamStrictNumber(j, "cadenceMinutes");
    if (const auto* config = Json::field(j, "config"); config && config->is_object()) {
        if (const auto* mode = Json::field(*config, "webhookMode"); mode && mode->is_string())
            r.webhookMode = InputStreamEnums::webhookModeFromWire(Json::qstr(mode->get_ref<const std::string&>()));
        if (const auto* window = Json::field(*config, "aggregationWindowMinutes"); window && window->is_number())
            r.aggregationWindowMinutes = Json::asInt(*window);
    }
    r.subjectId = streamStrictText(j, "subjectId");
    if (const auto* subject = Json::field(j, "subject"); subject && subject->is_object())
        r.subjectName = streamTrimmedOrNone(streamStrictText(*subject, "name"));
    if (const auto* tags = Json::field(j, "tags")) {
        if (!tags->is_array())
            throw Json::FormatError("\"tags\" is not a list");
        for (const auto& t : *tags)
            r.tags << streamValueText(t);
    }
    r.schemaTag = streamStrictText(j, "schemaTag");
    r.failureCount = streamStrictNumber(j, "failureCount");
    r.lastError = streamStrictText(j, "lastError");
    for (const auto& [key, slot] : {std::pair{"createdAt", &r.createdAt}, std::pair{"updatedAt", &r.updatedAt}})
        if (const auto* f = Json::field(j, key); f && f->is_string())
            *slot = Json::parseDateTime(Json::qstr(f->get_ref<const std::string&>()));
    return r;
}
