/*
 * Reads the items of a batch approval, keeps one decision per item id and writes the decisions as
 * one JSON answer. An item's default action seeds its decision and the setters overwrite it;
 * allDecided reports whether an id is still open, while answerText simply leaves open ids out. The
 * id list and the decision map must hold the same ids, because the map is hashed and only the list
 * knows the order. The functions at the end derive captions, banner and action count from the
 * items' payloads.
 */
#include "models/approvals/multi_item_hitl.h"

#include <algorithm>
#include <cmath>
#include <limits>

MultiItemHitlItem MultiItemHitlItem::fromJson(const ordered_json& j)
{
    MultiItemHitlItem item;
    item.id = Json::string(j, "id");
    item.summary = Json::string(j, "summary", QStringLiteral("(no summary)"));
    QStringList meta;
    for (const char* key : {"tool", "operation"})
        if (const auto* v = Json::field(j, key); v && v->is_string() && !v->get_ref<const std::string&>().empty())
            meta << Json::qstr(v->get_ref<const std::string&>());
    item.metaLine = meta.join(QStringLiteral(" · "));
    item.defaultAction = Json::optString(j, "defaultAction");
    if (const auto* p = Json::field(j, "payload")) {
        item.payload = *p;
        for (const auto& post : Json::list(*p, "posts"))
            if (post.is_object())
                item.posts << MultiItemPost{Json::string(post, "name"), Json::string(post, "handle"), Json::string(post, "text")};
    }
    return item;
}

QString MultiItemHitlItem::detailsText() const { return payload ? Json::qstr(payload->dump(2)) : QString(); }

MultiItemDecisions::MultiItemDecisions(const QList<MultiItemHitlItem>& items)
{
    // The first item with an id wins, and a later duplicate changes nothing. An id without a
    // default action is still entered, so it counts as undecided.
    for (const auto& item : items) {
        if (_decisions.contains(item.id))
            continue;
        _order << item.id;
        _decisions.insert(item.id, item.defaultAction);
    }
}

void MultiItemDecisions::setDecision(const QString& id, const QString& decision)
{
    // An id that no item brought is added at the end, so it appears in the answer too.
    if (!_decisions.contains(id))
        _order << id;
    _decisions[id] = decision;
}

void MultiItemDecisions::setBlanket(const QString& decision)
{
    for (const auto& id : _order)
        _decisions[id] = decision;
}

bool MultiItemDecisions::allDecided() const
{
    // With no ids at all the loop finds nothing open and the result is true.
    for (const auto& id : _order)
        if (!_decisions.value(id))
            return false;
    return true;
}

QString MultiItemDecisions::answerText() const
{
    ordered_json decisions = ordered_json::object();
    for (const auto& id : _order) {
        const auto d = _decisions.value(id);
        if (!d)
            continue;
        ordered_json entry{{"decision", Json::sstr(*d)}};
        // Feedback typed before switching to another decision stays stored but is not sent.
        if (*d == QLatin1String("rework"))
            if (const QString text = _feedback.value(id).trimmed(); !text.isEmpty())
                entry["feedback"] = Json::sstr(text);
        decisions[Json::sstr(id)] = std::move(entry);
    }
    ordered_json answer = ordered_json::object();
    answer["type"] = "multi_item_decisions";
    answer["decisions"] = std::move(decisions);
    return Json::qstr(answer.dump());
}

QString MultiItemHitl::caption(int count)
{
    return QStringLiteral("APPROVAL NEEDED  ·  %1 %2")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("ITEM") : QStringLiteral("ITEMS"));
}

std::optional<QString> MultiItemHitl::findCsvUrl(const QList<MultiItemHitlItem>& items)
{
    for (const auto& item : items)
        if (item.payload)
            if (const auto* url = Json::field(*item.payload, "csvUrl");
                url && url->is_string() && !url->get_ref<const std::string&>().empty())
                return Json::qstr(url->get_ref<const std::string&>());
    return std::nullopt;
}

qint64 MultiItemHitl::computeTotalActions(const QList<MultiItemHitlItem>& items)
{
    qint64 total = 0;
    for (const auto& item : items) {
        qint64 n = 1;
        if (item.payload && item.payload->is_object()) {
            const auto* count = Json::field(*item.payload, "count");
            const auto* posts = Json::field(*item.payload, "posts");
            // A whole "count" comes first, then a real one cut toward zero (2.9 gives 2), then the
            // number of posts. The bound keeps the double well inside qint64, since converting one
            // out of range is undefined.
            if (count && (count->is_number_integer() || count->is_number_unsigned()))
                n = Json::asInt(*count).value_or(1);
            else if (count && count->is_number_float() && std::isfinite(count->get<double>()) &&
                     std::fabs(count->get<double>()) < 9.0e15)
                n = qint64(std::trunc(count->get<double>()));
            else if (posts && posts->is_array())
                n = qint64(posts->size());
        }
        // Counts come from outside: a negative one counts no action, and the sum of the rest
        // stops at the largest value instead of overflowing.
        n = std::max<qint64>(n, 0);
        // Comparing with the room left avoids overflow in the test itself; it relies on n not
        // being negative.
        if (total > std::numeric_limits<qint64>::max() - n)
            return std::numeric_limits<qint64>::max();
        total += n;
    }
    return total;
}

bool MultiItemHitl::showsBanner(const QList<MultiItemHitlItem>& items, bool expandedLayout)
{
    if (!expandedLayout || !findCsvUrl(items))
        return false;
    // The posts may belong to a different item than the one with the csvUrl.
    for (const auto& item : items)
        if (item.payload && !Json::list(*item.payload, "posts").empty())
            return true;
    return false;
}

QString MultiItemHitl::postsTitle(int count)
{
    return QStringLiteral("%1 %2 to send").arg(count).arg(count == 1 ? QStringLiteral("post") : QStringLiteral("posts"));
}
