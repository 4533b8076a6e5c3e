/*
 * Converts message templates from JSON into nested structs (template, content, components,
 * buttons) and writes the content and the levels below it back to JSON. Names and texts go through
 * a reader that turns any kind of value into text, while the remaining fields are held to their
 * type by StrictJson. Type words are upper-cased on reading, and the lookup of a component by type
 * relies on that because it compares exactly. Optional members without a value are left out on
 * writing.
 */
#include "models/message_template/message_template.h"

#include "models/json_fields.h"
#include "models/strict_json.h"
#include "models/wire_words.h"

#include <QHash>

namespace {

// Any value as text (an object or list in its JSON form); none when absent or null.
std::optional<QString> anyText(const ordered_json& j, std::string_view key)
{
    // A value that asString does not turn into text falls back to its compact JSON dump, so {"a":
    // 1} becomes the text {"a":1}.
    const auto* f = Json::field(j, key);
    if (!f)
        return std::nullopt;
    if (auto s = Json::asString(*f))
        return s;
    return Json::qstr(f->dump());
}

// One table serves both directions, so a new status needs one row here; until it has one, its wire
// word reads as draft.
constexpr WireWords::Word<MessageTemplateStatus> kStatusWords[]{
    {MessageTemplateStatus::draft, "DRAFT"},       {MessageTemplateStatus::pendingApproval, "PENDING_APPROVAL"},
    {MessageTemplateStatus::approved, "APPROVED"}, {MessageTemplateStatus::rejected, "REJECTED"},
    {MessageTemplateStatus::paused, "PAUSED"},     {MessageTemplateStatus::failed, "FAILED"},
};

}  // namespace

MessageTemplateStatus MessageTemplateStatusX::fromWire(const std::optional<QString>& text)
{
    // Absent text becomes an empty string, which matches no row and so takes the same fallback as
    // an unknown word.
    return WireWords::valueOf(kStatusWords, text.value_or(QString()).toUpper(), MessageTemplateStatus::draft);
}

QString MessageTemplateStatusX::toWire(MessageTemplateStatus status) { return WireWords::wordOf(kStatusWords, status, "DRAFT"); }

TemplateButton TemplateButton::fromJson(const ordered_json& j)
{
    TemplateButton b;
    // A button without a type counts as a quick reply, and "url" is stored as "URL".
    b.type = anyText(j, "type").value_or(QStringLiteral("QUICK_REPLY")).toUpper();
    b.text = anyText(j, "text").value_or(QString());
    b.url = StrictJson::optString(j, "url");
    b.phoneNumber = StrictJson::optString(j, "phone_number");
    // Each element gives one text, so positions hold: ["a", null, 5] becomes "a", "", "5".
    if (const auto* list = StrictJson::optList(j, "example")) {
        QStringList values;
        for (const auto& e : *list)
            values << Json::asString(e).value_or(e.is_null() ? QString() : Json::qstr(e.dump()));
        b.example = values;
    }
    return b;
}

ordered_json TemplateButton::toJson() const
{
    ordered_json j{{"type", Json::sstr(type)}, {"text", Json::sstr(text)}};
    if (url)
        j["url"] = Json::sstr(*url);
    if (phoneNumber)
        j["phone_number"] = Json::sstr(*phoneNumber);
    // An empty list is dropped, so a button read with "example": [] is written back without the
    // key.
    if (example && !example->isEmpty()) {
        ordered_json list = JsonFields::wireValue(*example);
        j["example"] = list;
    }
    return j;
}

TemplateComponent TemplateComponent::fromJson(const ordered_json& j)
{
    TemplateComponent c;
    c.type = anyText(j, "type").value_or(QString()).toUpper();
    if (auto format = anyText(j, "format"))
        c.format = format->toUpper();
    c.text = anyText(j, "text");
    // The optional is set whenever the list exists, even if no element is an object. An empty
    // "buttons" list therefore stays distinct from a missing one, and toJson writes it back as [].
    if (const auto* list = StrictJson::optList(j, "buttons")) {
        QList<TemplateButton> buttons;
        for (const auto& e : *list)
            if (e.is_object())
                buttons << TemplateButton::fromJson(e);
        c.buttons = buttons;
    }
    // Kept as raw JSON, so keys this code does not know survive a read followed by a write.
    if (const auto* example = StrictJson::optObject(j, "example"))
        c.example = *example;
    return c;
}

ordered_json TemplateComponent::toJson() const
{
    ordered_json j{{"type", Json::sstr(type)}};
    if (format)
        j["format"] = Json::sstr(*format);
    if (text)
        j["text"] = Json::sstr(*text);
    if (buttons) {
        ordered_json list = ordered_json::array();
        for (const auto& b : *buttons)
            list.push_back(b.toJson());
        j["buttons"] = list;
    }
    if (example)
        j["example"] = *example;
    return j;
}

TemplateContent TemplateContent::fromJson(const ordered_json* value)
{
    TemplateContent content;
    if (!value || value->is_null())
        return content;
    const ordered_json* list = nullptr;
    if (value->is_object()) {
        // Only the object form can carry a metaStatus; the bare list below has no place for one.
        list = StrictJson::optList(*value, "components");
        content.metaStatus = StrictJson::optString(*value, "metaStatus");
    } else if (value->is_array()) {
        list = value;
    }
    if (list)
        for (const auto& e : *list)
            if (e.is_object())
                content.components << TemplateComponent::fromJson(e);
    return content;
}

ordered_json TemplateContent::toJson() const
{
    ordered_json list = ordered_json::array();
    for (const auto& c : components)
        list.push_back(c.toJson());
    // Writes the object form even if the content was read from a bare list: [c] comes back as
    // {"components": [c]}.
    ordered_json j{{"components", list}};
    if (metaStatus)
        j["metaStatus"] = Json::sstr(*metaStatus);
    return j;
}

const TemplateComponent* TemplateContent::first(const QString& type) const
{
    // The pointer returned refers to an element inside `components`, so it is valid only while
    // this content lives and its list is not changed. Callers must expect null when no component
    // has the type.
    for (const auto& c : components)
        if (c.type == type)
            return &c;
    return nullptr;
}

MessageTemplate MessageTemplate::fromJson(const ordered_json& j)
{
    MessageTemplate t;
    // A numeric id is accepted and kept as text: 42 becomes "42".
    t.id = anyText(j, "id").value_or(QString());
    t.templateName = anyText(j, "templateName").value_or(QString());
    t.category = StrictJson::optString(j, "category");
    t.language = anyText(j, "language").value_or(QStringLiteral("en"));
    // The status must be text or absent, but an unknown word is no error: it becomes draft.
    t.status = MessageTemplateStatusX::fromWire(StrictJson::optString(j, "status"));
    t.content = TemplateContent::fromJson(Json::field(j, "content"));
    t.rejectionReason = StrictJson::optString(j, "rejectionReason");
    // Read for their types only: no view shows them.
    (void)StrictJson::optString(j, "templateId");
    (void)StrictJson::optList(j, "variables");
    return t;
}

QString MessageTemplate::categoryDisplayName() const
{
    if (!category)
        return {};
    // The upper-cased copy serves the comparisons only, so an unknown category is returned in its
    // own case.
    const QString upper = category->toUpper();
    if (upper == QLatin1String("MARKETING"))
        return QStringLiteral("Marketing");
    if (upper == QLatin1String("UTILITY"))
        return QStringLiteral("Utility");
    if (upper == QLatin1String("AUTHENTICATION"))
        return QStringLiteral("Authentication");
    return *category;
}

QString MessageTemplate::languageDisplayName(const QString& code)
{
    // Keys must be written in lower case, since the code is lower-cased before the lookup; a key
    // with a capital would never be found. The separator matters too: "en-US" is not in the table
    // and comes back unchanged.
    static const QHash<QString, QString> names = {
        {QStringLiteral("en"), QStringLiteral("English")},         {QStringLiteral("en_us"), QStringLiteral("English (US)")},
        {QStringLiteral("en_gb"), QStringLiteral("English (UK)")}, {QStringLiteral("hi"), QStringLiteral("Hindi")},
        {QStringLiteral("bn"), QStringLiteral("Bengali")},         {QStringLiteral("ta"), QStringLiteral("Tamil")},
        {QStringLiteral("te"), QStringLiteral("Telugu")},          {QStringLiteral("mr"), QStringLiteral("Marathi")},
        {QStringLiteral("gu"), QStringLiteral("Gujarati")},        {QStringLiteral("kn"), QStringLiteral("Kannada")},
        {QStringLiteral("ml"), QStringLiteral("Malayalam")},       {QStringLiteral("pa"), QStringLiteral("Punjabi")},
        {QStringLiteral("es"), QStringLiteral("Spanish")},         {QStringLiteral("ar"), QStringLiteral("Arabic")},
    };
    return names.value(code.toLower(), code);
}
