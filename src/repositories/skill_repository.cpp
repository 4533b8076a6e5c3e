#include "repositories/skill_repository.h"

#include "utils/debug_print.h"

namespace {
ordered_json skillSwitchBody(bool value)
{
    ordered_json body = ordered_json::object();
    body["isEnabled"] = value;
    return body;
}
}  // namespace

QCoro::Task<QList<SkillCatalogItem>> SkillRepository::list()
{
    try {
        const auto response = co_await _client.get(QStringLiteral("/skills"), RequestOptions::quiet());
        ordered_json body = response.body.trimmed().isEmpty() ? ordered_json::object() : response.json();
        if (!body.is_object())
            throw Json::FormatError("the reply is not a JSON object");
        const auto* success = Json::field(body, "success");
        const auto* status = Json::field(body, "status");
        const auto* data = Json::field(body, "data");
        const bool ok = (success && success->is_boolean() && success->get<bool>()) ||
                        (status && status->is_string() && status->get<std::string>() == "success") || data;
        const ordered_json& items = data ? *data : body;
        QList<SkillCatalogItem> out;
        if (!ok || !items.is_array())
            co_return out;
        for (const auto& item : items)
            out << SkillCatalogItem::fromJson(item);
        co_return out;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[SkillRepository] list error: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

QCoro::Task<SkillCatalogItem> SkillRepository::setEnabled(QString key, bool value)
{
    const QString path = QStringLiteral("/skills/") + DioClient::encodePathSegment(key);
    try {
        const auto response = co_await _client.patch(path, skillSwitchBody(value), RequestOptions::quiet());
        const ordered_json body = response.json();
        const auto* data = Json::field(body, "data");
        if (!data || !data->is_object())
            throw std::runtime_error("Empty response from PATCH " + path.toStdString());
        co_return SkillCatalogItem::fromJson(*data);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[SkillRepository] setEnabled error: ") + QString::fromUtf8(e.what()));
        throw;
    }
}
