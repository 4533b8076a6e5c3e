#include "models/onboarding/qa_next_response.h"

namespace StepOnboarding {

namespace {
// A scalar's text form: strings as they are, numbers and booleans as JSON writes them.
std::optional<QString> scalarText(const ordered_json& v, bool allowBool)
{
    if (v.is_string())
        return Json::qstr(v.get<std::string>());
    if (v.is_number())
        return Json::asString(v);
    if (allowBool && v.is_boolean())
        return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return std::nullopt;
}
}  // namespace

QAAnswerType qaAnswerTypeFromWire(const std::optional<QString>& wire)
{
    if (!wire)
        return QAAnswerType::text;
    if (*wire == QLatin1String("single-select"))
        return QAAnswerType::singleSelect;
    if (*wire == QLatin1String("multi-select"))
        return QAAnswerType::multiSelect;
    if (*wire == QLatin1String("oauth"))
        return QAAnswerType::oauth;
    if (*wire == QLatin1String("file-upload"))
        return QAAnswerType::fileUpload;
    return QAAnswerType::text;
}

QANextResponse QANextResponse::fromJson(const ordered_json& j)
{
    QANextResponse r;
    r.done = StrictJson::boolean(j, "done");
    if (r.done) {
        r.summary = StrictJson::optString(j, "summary");
        if (const auto* data = StrictJson::optObject(j, "extractedData"))
            r.extractedData = *data;
        r.allowFreeText = true;
        return r;
    }
    r.question = StrictJson::optString(j, "question");
    r.answerType = qaAnswerTypeFromWire(StrictJson::optString(j, "answerType"));
    if (const auto* options = StrictJson::optList(j, "options")) {
        QStringList list;
        for (const auto& option : *options) {
            const auto text = scalarText(option, true);
            list << (text ? *text : Json::qstr(option.dump()));
        }
        r.options = list;
    }
    r.allowFreeText = StrictJson::boolean(j, "allowFreeText", true);
    r.rationale = StrictJson::optString(j, "rationale");
    r.requiredConnection = StrictJson::optString(j, "requiredConnection");
    return r;
}

QList<std::pair<QString, QString>> QANextResponse::keyFacts() const
{
    QList<std::pair<QString, QString>> facts;
    if (!extractedData || !extractedData->is_object())
        return facts;
    for (const auto& [key, value] : extractedData->items()) {
        if (auto text = scalarText(value, true)) {
            facts.append({humanizeKey(Json::qstr(key)), *text});
            continue;
        }
        if (!value.is_array())
            continue;
        QStringList parts;
        bool usable = true;
        for (const auto& element : value) {
            const auto text = scalarText(element, false);
            if (!text) {
                usable = false;
                break;
            }
            parts << *text;
        }
        if (usable)
            facts.append({humanizeKey(Json::qstr(key)), parts.join(QStringLiteral(", "))});
    }
    return facts;
}

QString humanizeKey(const QString& key)
{
    if (key.isEmpty())
        return key;
    QString out;
    for (const QChar c : key) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            out += QLatin1Char(' ');
            out += c.toLower();
        } else {
            out += c;
        }
    }
    out = out.trimmed();
    if (!out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

}  // namespace StepOnboarding
