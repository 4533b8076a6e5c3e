/*
 * Lists, creates, updates, deletes and syncs WhatsApp message templates. Each request awaits the
 * shared client, passes the answer's JSON to a static reader, and on an exception logs the
 * operation's name and throws it on. An answer without a "data" object is no error to the readers
 * of templates and sync counts: they return an empty list or nullopt. Create and update announce
 * the change after reading the answer, delete only when the answer confirms it, and list and sync
 * announce nothing here.
 */
#include "services/message_template_service.h"

#include "models/json_fields.h"
#include "services/answer_status.h"
#include "models/strict_json.h"
#include "services/dio_client.h"
#include "services/entity_changes.h"

#include <QDebug>
#include <stdexcept>

namespace {
void logFailure(const QString& what, const std::exception& e)
{
    // Without noquote, qWarning would wrap the text in quotation marks and escape characters in
    // it.
    qWarning().noquote() << QStringLiteral("[MessageTemplateService] ") + what + QStringLiteral(" failed: ") +
                                QString::fromUtf8(e.what());
}
const QString kBase = QStringLiteral("/messaging/templates");
// One percent-encoded segment whatever the id holds.
QString templatePath(const QString& id)
{
    return DioClient::path({QStringLiteral("messaging"), QStringLiteral("templates"), id});
}
}  // namespace

TemplateSyncResult TemplateSyncResult::fromJson(const ordered_json& j)
{
    TemplateSyncResult r;
    // A missing or non-numeric count reads as 0 and does not spoil the others: {"updated": 2,
    // "imported": "3"} gives updated 2, imported 0, removed 0.
    auto count = [&j](std::string_view key) -> qint64 {
        const auto* f = Json::field(j, key);
        if (!f || !f->is_number())
            return 0;
        return StrictJson::truncatedOf(*f, key);
    };
    r.updated = count("updated");
    r.imported = count("imported");
    r.removed = count("removed");
    return r;
}

// Zero counts are left out: 2 imported, 0 updated and 1 removed read "2 new, 1 removed from
// WhatsApp".
QString TemplateSyncResult::summaryMessage() const
{
    QStringList parts;
    if (imported > 0)
        parts << QString::number(imported) + QStringLiteral(" new");
    if (updated > 0)
        parts << QString::number(updated) + QStringLiteral(" updated");
    if (removed > 0)
        parts << QString::number(removed) + QStringLiteral(" removed");
    if (parts.isEmpty())
        return QStringLiteral("Up to date");
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" from WhatsApp");
}

QString MessageTemplateService::failureMessage(const std::exception& error, const QString& fallback)
{
    const auto* request = dynamic_cast<const DioException*>(&error);
    // Other exceptions, and requests that got no answer, have no server text to offer, so the
    // caller's fallback is used. The same happens below when "message" is missing, not a string or
    // blank.
    if (!request || !request->response)
        return fallback;
    const auto body = request->response->json();
    const auto* message = Json::field(body, "message");
    if (message && message->is_string()) {
        const QString text = Json::qstr(message->get_ref<const std::string&>()).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return fallback;
}

QList<MessageTemplate> MessageTemplateService::templatesOf(const ordered_json& body)
{
    QList<MessageTemplate> out;
    const auto* data = Json::field(body, "data");
    if (!data || !data->is_object())
        return out;
    const auto* items = StrictJson::optList(*data, "items");
    if (!items)
        return out;
    // Entries that are no objects are skipped and the rest keep their order, so one odd entry does
    // not cost the whole list.
    for (const auto& e : *items)
        if (e.is_object())
            out << MessageTemplate::fromJson(e);
    return out;
}

// An empty result says that the answer carried no template, not that the request failed; failures
// arrive as exceptions.
std::optional<MessageTemplate> MessageTemplateService::templateOf(const ordered_json& body)
{
    const auto* data = Json::field(body, "data");
    if (!data || !data->is_object())
        return std::nullopt;
    return MessageTemplate::fromJson(*data);
}

// Judged from the answer's body, so a request that completes without an exception can still come
// out as false.
bool MessageTemplateService::deleted(const ordered_json& body) { return ServiceAnswer::succeeded(body); }

std::optional<TemplateSyncResult> MessageTemplateService::syncResultOf(const ordered_json& body)
{
    const auto* data = Json::field(body, "data");
    if (!data || !data->is_object())
        return std::nullopt;
    return TemplateSyncResult::fromJson(*data);
}

QCoro::Task<QList<MessageTemplate>> MessageTemplateService::listWhatsAppTemplates()
{
    try {
        RequestOptions options;
        // Asks for everything in one request; no further pages are fetched after it.
        options.query = {{QStringLiteral("channel"), QStringLiteral("WHATSAPP")},
                         {QStringLiteral("vendor"), QStringLiteral("meta")},
                         {QStringLiteral("limit"), QStringLiteral("all")}};
        auto call = DioClient::instance().get(kBase, options);
        const auto response = co_await std::move(call);
        co_return templatesOf(response.json());
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("listWhatsAppTemplates"), e);
        throw;
    }
}

QCoro::Task<std::optional<MessageTemplate>> MessageTemplateService::createTemplate(QString category, ordered_json content,
                                                                                   QString language, QString templateName,
                                                                                   QStringList variables)
{
    try {
        // Each inner pair starts with a text key, which makes the JSON library build an object
        // rather than an array of pairs. The ordered type keeps the keys in this sequence.
        const ordered_json body{{"channel", "WHATSAPP"},
                                {"vendor", "meta"},
                                {"templateName", Json::sstr(templateName)},
                                {"category", Json::sstr(category)},
                                {"language", Json::sstr(language)},
                                {"content", content},
                                {"variables", JsonFields::wireValue(variables)}};
        auto call = DioClient::instance().post(kBase, body);
        const auto response = co_await std::move(call);
        auto created = templateOf(response.json());
        // Announced even when the answer held no template, because the request itself went
        // through; the id is then empty, and listeners must cope with that.
        EntityChanges::instance().announce(EntityKind::messageTemplate, created ? created->id : QString());
        co_return created;
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("createTemplate"), e);
        throw;
    }
}

QCoro::Task<std::optional<MessageTemplate>> MessageTemplateService::updateTemplate(QString id, std::optional<QString> category,
                                                                                   ordered_json content, QStringList variables)
{
    try {
        // Checked before a path is built, since an empty id names no template. Throwing inside the
        // try gets it logged like a failed request.
        if (id.isEmpty())
            throw std::invalid_argument("no template id");
        ordered_json body{{"content", content}, {"variables", JsonFields::wireValue(variables)}};
        // Without a category the key is absent, not null. The template's name and language are not
        // part of an update.
        if (category)
            body["category"] = Json::sstr(*category);
        auto call = DioClient::instance().put(templatePath(id), body);
        const auto response = co_await std::move(call);
        auto updated = templateOf(response.json());
        // Uses the caller's id, which is known even when the answer held no template. The answer
        // is parsed first, so a parse that throws skips the announcement.
        EntityChanges::instance().announce(EntityKind::messageTemplate, id);
        co_return updated;
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("updateTemplate(") + id + QLatin1Char(')'), e);
        throw;
    }
}

QCoro::Task<bool> MessageTemplateService::deleteTemplate(QString id)
{
    try {
        if (id.isEmpty())
            throw std::invalid_argument("no template id");
        auto call = DioClient::instance().del(templatePath(id));
        const auto response = co_await std::move(call);
        const bool gone = deleted(response.json());
        // An unconfirmed deletion returns false with no announcement and no log line, so the
        // caller has to check the result as well as catch exceptions.
        if (gone)
            EntityChanges::instance().announce(EntityKind::messageTemplate, id);
        co_return gone;
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("deleteTemplate(") + id + QLatin1Char(')'), e);
        throw;
    }
}

QCoro::Task<std::optional<TemplateSyncResult>> MessageTemplateService::syncTemplates()
{
    try {
        // Both callers say a failed sync their own way (the page's toast, or nothing for the
        // sync a page starts by itself): the client's toast would say it a second time.
        auto call = DioClient::instance().post(kBase + QStringLiteral("/sync"), std::nullopt, RequestOptions::quiet());
        const auto response = co_await std::move(call);
        // Nullopt means that the sync request completed but its answer had no "data" object. An
        // empty object there gives zero counts instead, which summaryMessage words as "Up to
        // date".
        co_return syncResultOf(response.json());
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("syncTemplates"), e);
        throw;
    }
}
