#include "models/widget_action_queue.h"

#include "utils/app_clock.h"

using namespace WidgetJson;

ActionItemPrimaryAction ActionItemPrimaryAction::fromJson(const ordered_json& j)
{
    return ActionItemPrimaryAction{textOr(j, "label", QStringLiteral("Send")), textOr(j, "kind", QStringLiteral("send"))};
}
ordered_json ActionItemPrimaryAction::toJson() const
{
    return ordered_json{{"label", Json::sstr(label)}, {"kind", Json::sstr(kind)}};
}

std::optional<QString> ActionItem::messageMode() const
{
    if (!payload)
        return std::nullopt;
    return text(*payload, "messageMode");
}

bool ActionItem::isVip() const { return payload && boolOr(*payload, "vip", false); }

ActionItem ActionItem::fromJson(const ordered_json& j)
{
    ActionItem item;
    item.id = textOr(j, "id", {});
    item.source = textOr(j, "source", {});
    item.sourceTimestamp = AppClock::now();
    if (const auto* t = at(j, "sourceTimestamp"); t && t->is_string())
        if (auto parsed = Json::parseDateTime(Json::qstr(t->get_ref<const std::string&>())))
            item.sourceTimestamp = parsed->toLocalTime();
    item.context = text(j, "context");
    item.draft = text(j, "draft");
    if (const auto* s = at(j, "contextStatus"); s && s->is_string()) {
        const std::string& v = s->get_ref<const std::string&>();
        if (v == "insufficient")
            item.contextStatus = ActionItemContextStatus::insufficient;
        else if (v == "cold-start" || v == "coldStart")
            item.contextStatus = ActionItemContextStatus::coldStart;
    }
    if (const auto* p = object(j, "primaryAction"))
        item.primaryAction = ActionItemPrimaryAction::fromJson(*p);
    if (const auto* p = object(j, "payload"))
        item.payload = *p;
    if (item.payload)
        (void)item.messageMode();  // a "messageMode" that is not a text makes the item malformed
    return item;
}

ordered_json ActionItem::toJson() const
{
    static const char* const statuses[] = {"sufficient", "insufficient", "coldStart"};
    ordered_json out{{"id", Json::sstr(id)},
                     {"source", Json::sstr(source)},
                     {"sourceTimestamp", Json::sstr(sourceTimestamp.toUTC().toString(Qt::ISODateWithMs))}};
    if (context)
        out["context"] = Json::sstr(*context);
    if (draft)
        out["draft"] = Json::sstr(*draft);
    out["contextStatus"] = statuses[int(contextStatus)];
    out["primaryAction"] = primaryAction.toJson();
    if (payload)
        out["payload"] = *payload;
    return out;
}

BulkOperator BulkOperator::fromJson(const ordered_json& j)
{
    BulkOperator op;
    op.id = textOr(j, "id", {});
    op.label = textOr(j, "label", {});
    op.count = intOr(j, "count", 0);
    if (const auto* a = at(j, "appliesTo"); a && a->is_string() && a->get_ref<const std::string&>() == "all")
        op.appliesTo = BulkOperatorScope::all;
    return op;
}

ordered_json BulkOperator::toJson() const
{
    return ordered_json{{"id", Json::sstr(id)},
                        {"label", Json::sstr(label)},
                        {"count", count},
                        {"appliesTo", appliesTo == BulkOperatorScope::all ? "all" : "sufficient-context"}};
}

ActionQueue ActionQueue::fromJson(const ordered_json& j)
{
    ActionQueue q;
    if (const auto* l = list(j, "items"))
        for (const auto& v : *l)
            if (v.is_object())
                q.items << ActionItem::fromJson(v);
    if (const auto* l = list(j, "bulkOperators"))
        for (const auto& v : *l)
            if (v.is_object())
                q.bulkOperators << BulkOperator::fromJson(v);
    q.synthesisOnEmpty = textOr(j, "synthesisOnEmpty", {});
    return q;
}

ordered_json ActionQueue::toJson() const
{
    ordered_json itemsJson = ordered_json::array();
    for (const auto& i : items)
        itemsJson.push_back(i.toJson());
    ordered_json ops = ordered_json::array();
    for (const auto& o : bulkOperators)
        ops.push_back(o.toJson());
    return ordered_json{{"items", itemsJson}, {"bulkOperators", ops}, {"synthesisOnEmpty", Json::sstr(synthesisOnEmpty)}};
}
