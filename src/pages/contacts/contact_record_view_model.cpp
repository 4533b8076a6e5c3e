/*
 * Holds what the pages of a single record have in common. start stores the id before the
 * subclass's loadRecord reads it, and reload runs the same read again. Snapshots are asked for
 * through the bound context, and deletion ends by closing the page.
 */
#include "pages/contacts/contact_record_view_model.h"

#include "models/json_fields.h"
#include "services/error_translator.h"

void ContactRecordViewModel::start(const QString& id)
{
    _id = id;
    loadRecord();
}

void ContactRecordViewModel::reload() { loadRecord(); }

void ContactRecordViewModel::bindScreenContext(SingleEntityScreenContext* context)
{
    if (!context)
        return;
    // The context gets a function, not a snapshot, so each request sees the record as it is then.
    context->setSerializer(this, [this]() -> std::optional<ordered_json> { return snapshot(); });
}

ordered_json ContactRecordViewModel::snapshotHead(const QString& id, const QString& name, const QString& type)
{
    // ordered_json keeps keys in the order they are inserted, so the order of these lines is the
    // output's.
    ordered_json out = ordered_json::object();
    out["id"] = Json::sstr(id);
    out["name"] = Json::sstr(name);
    out["type"] = Json::sstr(type);
    return out;
}

void ContactRecordViewModel::addTags(ordered_json& snapshot, const QStringList& tags)
{
    if (tags.isEmpty())
        return;
    ordered_json list = JsonFields::wireValue(tags);
    snapshot["tags"] = std::move(list);
}

QCoro::Task<void> ContactRecordViewModel::deleteThenClose(QString title, QString successTitle, Call call)
{
    auto task = confirmThenAct({title, QStringLiteral("Delete"), QStringLiteral("This action cannot be undone.")},
                               std::move(call),
                               Outcome{.successTitle = successTitle,
                                       .failTitle = QStringLiteral("Failed to delete"),
                                       .failTextOf = qOverload<const std::exception&>(&friendlyErrorMessage)},
                               [this] {
                                   // The flag is set before the signal, so whatever closing sets
                                   // off already finds the record marked as deleted.
                                   _deleted = true;
                                   emit closePage();
                               });
    co_await std::move(task);
}
