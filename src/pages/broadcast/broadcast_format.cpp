#include "pages/broadcast/broadcast_format.h"

#include "theme/logic/ui_logic.h"
#include "theme/provider_icons.h"
#include "utils/created_ago.h"

#include <QVariantList>

namespace {

// A missing field and a value without a text form both give an empty string, so callers need only
// test isEmpty().
QString broadcastText(const ordered_json& j, const char* key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return {};
    return Json::asString(*f).value_or(QString());
}

QString nameIn(const ordered_json& j, const char* key)
{
    const auto* holder = Json::field(j, key);
    // A holder that is not an object, such as a bare id, counts as having no name.
    const QString name = holder && holder->is_object() ? broadcastText(*holder, "name") : QString();
    return name.isEmpty() ? QStringLiteral("Unknown User") : name;
}

// A count as it arrived (0 when missing) and whether it is above 0.
QPair<QString, bool> countOf(const ordered_json& j, const char* key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return {QStringLiteral("0"), false};
    // Text and number are read apart: a value that is no number can keep its text but counts as
    // not above 0.
    const auto n = Json::asDouble(*f);
    return {Json::asString(*f).value_or(QStringLiteral("0")), n && *n > 0};
}

// A broadcast's title and status as its card and its page show them, with their stand-ins.
QString sagaTitle(const ordered_json& saga)
{
    const QString title = broadcastText(saga, "conversationTitle");
    return title.isEmpty() ? QStringLiteral("Untitled Broadcast") : title;
}
QString sagaStatus(const ordered_json& saga)
{
    const QString status = broadcastText(saga, "status");
    return status.isEmpty() ? QStringLiteral("UNKNOWN") : status;
}

// The colour of a status, in any case, from {status, colour} pairs; none for a status not listed.
QString colorOfStatus(const QString& status, std::initializer_list<std::pair<const char*, const char*>> colors)
{
    // Only the incoming status is upper-cased, so the names in the pairs must be written in upper
    // case: "failed" finds FAILED.
    const QString s = status.toUpper();
    for (const auto& [name, color] : colors)
        if (s == QLatin1String(name))
            return QString::fromLatin1(color);
    return {};
}

}  // namespace

// Under 7 days (604800 seconds) the age goes to agoText: 6 days and 23 hours is 601200. From
// exactly 7 days on, the local date is shown. A time in the future gives negative seconds and so
// also goes to agoText. Text that does not parse is returned as it came.
QString BroadcastFormat::relativeDate(const QString& iso, const QDateTime& now)
{
    if (iso.isEmpty())
        return {};
    const auto when = Json::parseDateTime(iso);
    if (!when)
        return iso;
    const qint64 secs = when->secsTo(now);
    if (secs < 7 * 86400)
        return agoText(secs);
    return when->toLocalTime().date().toString(QStringLiteral("d/M/yyyy"));
}

QString BroadcastFormat::dateTime(const QString& iso)
{
    if (iso.isEmpty())
        return {};
    const auto when = Json::parseDateTime(iso);
    if (!when)
        return iso;
    return when->toLocalTime().toString(QStringLiteral("d/M/yyyy HH:mm"));
}

QString BroadcastFormat::statusLabel(const QString& status)
{
    // replace() edits in place, so it works on a copy. "IN_PROGRESS" becomes "IN PROGRESS"; the
    // colour lookups need the raw form, as a label with a space matches none of their names.
    QString label = status;
    return label.replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString BroadcastFormat::sagaStatusColor(const QString& status)
{
    return colorOfStatus(status, {{"COMPLETED", "#0F7B0F"}, {"IN_PROGRESS", "#3D4A94"}, {"FAILED", "#E53E3E"}});
}

QString BroadcastFormat::postStatusColor(const QString& status)
{
    return colorOfStatus(
        status, {{"SUCCESS", "#0F7B0F"}, {"EXECUTING", "#3D4A94"}, {"FAILED", "#E53E3E"}, {"PENDING_APPROVAL", "#D97548"}});
}

// Matches the key in any case. A key not listed keeps its own spelling with the first letter
// raised, so "myApp" shows as "MyApp" in the default colour. An empty key becomes "Unknown"
// without an icon.
BroadcastFormat::Platform BroadcastFormat::platform(const QString& key)
{
    const QString k = key.toLower();
    Platform p;
    // Looked up before the branches; each one but the empty-key branch carries it over when it
    // replaces p.
    p.icon = providerIconAsset(k);
    if (k == u"twitter")
        p = {QStringLiteral("Twitter/X"), QStringLiteral("#1DA1F2"), p.icon};
    else if (k == u"instagram")
        p = {QStringLiteral("Instagram"), QStringLiteral("#E4405F"), p.icon};
    else if (k == u"facebook")
        p = {QStringLiteral("Facebook"), QStringLiteral("#1877F2"), p.icon};
    else if (k == u"linkedin")
        p = {QStringLiteral("LinkedIn"), QStringLiteral("#0A66C2"), p.icon};
    else if (k == u"youtube")
        p = {QStringLiteral("YouTube"), QStringLiteral("#FF0000"), p.icon};
    else if (k.isEmpty())
        p = {QStringLiteral("Unknown"), QStringLiteral("#3D4A94"), QString()};
    else
        p = {key.left(1).toUpper() + key.mid(1), QStringLiteral("#3D4A94"), p.icon};
    return p;
}

QString BroadcastFormat::initialOf(const QString& name)
{
    // Trimmed first, so " ann" gives "A" and a blank name gives "?".
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

// The key is the saga id, or the caller's row key when there is none; such a card is not tappable,
// since there is no id to open. The status stays raw until the map is built, because its colour is
// looked up by the raw value.
QVariantMap BroadcastFormat::sagaCard(const ordered_json& saga, const QDateTime& now, const QString& fallbackKey)
{
    const QString sagaId = broadcastText(saga, "sagaId");
    const QString title = sagaTitle(saga);
    const QString initiator = nameIn(saga, "invokingUser");
    const QString status = sagaStatus(saga);

    QVariantList chips;
    // The total is shown even at 0, as "0 posts"; the optional chips below need a count above 0.
    const auto total = countOf(saga, "totalPosts");
    chips << QVariantMap{{QStringLiteral("text"), total.first + QStringLiteral(" posts")},
                         {QStringLiteral("color"), QString()},
                         {QStringLiteral("icon"), QStringLiteral("ui_send")}};
    struct Chip {
        const char* key;
        const char* suffix;
        const char* color;
        const char* icon;
    };
    // The order here is the order on the card. With failedPosts 2 and the others 0 or missing,
    // only "2 failed" is added.
    static const Chip optional[] = {{"completedPosts", " completed", "#0F7B0F", "ui_check"},
                                    {"successfulPosts", " successful", "#0F7B0F", "ui_check"},
                                    {"failedPosts", " failed", "#E53E3E", "ui_warning"},
                                    {"pendingApprovalPosts", " pending", "#3D4A94", "reminder"}};
    for (const auto& c : optional) {
        const auto n = countOf(saga, c.key);
        if (n.second)
            chips << QVariantMap{{QStringLiteral("text"), n.first + QLatin1String(c.suffix)},
                                 {QStringLiteral("color"), QString::fromLatin1(c.color)},
                                 {QStringLiteral("icon"), QString::fromLatin1(c.icon)}};
    }
    return {{QStringLiteral("key"), sagaId.isEmpty() ? fallbackKey : sagaId},
            {QStringLiteral("sagaId"), sagaId},
            {QStringLiteral("tappable"), !sagaId.isEmpty()},
            {QStringLiteral("title"), title},
            {QStringLiteral("initiator"), initiator},
            {QStringLiteral("initial"), initialOf(initiator)},
            {QStringLiteral("status"), statusLabel(status)},
            {QStringLiteral("statusColor"), sagaStatusColor(status)},
            {QStringLiteral("chips"), chips},
            {QStringLiteral("date"), relativeDate(broadcastText(saga, "createdAt"), now)}};
}

// A content object settles the preview: its text, else its caption, and the contentPreview field
// is not read even when both are empty. That field serves only when content is missing or is no
// object.
QString BroadcastFormat::contentPreview(const ordered_json& action)
{
    const auto* content = Json::field(action, "content");
    if (content && content->is_object()) {
        const QString text = broadcastText(*content, "text");
        return text.isEmpty() ? broadcastText(*content, "caption") : text;
    }
    return broadcastText(action, "contentPreview");
}

QVariantMap BroadcastFormat::requestCard(const ordered_json& action, const QDateTime& now, const QString& fallbackKey)
{
    const QString id = broadcastText(action, "id");
    const Platform p = platform(broadcastText(action, "platform"));
    // Joined at the end, so a missing part leaves no stray bullet: "POST • Launch", or just
    // "Launch".
    QStringList subtitle;
    if (const QString a = broadcastText(action, "action"); !a.isEmpty())
        subtitle << a.toUpper();
    if (const QString c = broadcastText(action, "campaignName"); !c.isEmpty())
        subtitle << c;
    return {{QStringLiteral("key"), id.isEmpty() ? fallbackKey : id},
            {QStringLiteral("id"), id},
            {QStringLiteral("tappable"), !id.isEmpty()},
            {QStringLiteral("platformName"), p.name},
            {QStringLiteral("platformColor"), p.color},
            {QStringLiteral("platformIcon"), p.icon},
            {QStringLiteral("subtitle"), subtitle.join(QStringLiteral(" \u2022 "))},
            {QStringLiteral("preview"), contentPreview(action)},
            {QStringLiteral("date"), relativeDate(broadcastText(action, "createdAt"), now)}};
}

QVariantMap BroadcastFormat::sagaDetail(const ordered_json& saga, const QString& routeConversationId, bool routeHasConversation)
{
    const QString title = sagaTitle(saga);
    const QString initiator = nameIn(saga, "invokingUser");
    const QString status = sagaStatus(saga);
    // When the route has a conversation its id wins, even if empty; the saga's own id is read only
    // otherwise.
    const QString conversationId = routeHasConversation ? routeConversationId : broadcastText(saga, "conversationId");

    QVariantList posts;
    if (const auto* list = Json::field(saga, "posts"); list && list->is_array()) {
        for (const auto& post : *list) {
            if (!post.is_object())
                continue;
            const Platform p = platform(broadcastText(post, "platform"));
            QString action = broadcastText(post, "action");
            if (action.isEmpty())
                action = QStringLiteral("post");
            QString postStatus = broadcastText(post, "status");
            if (postStatus.isEmpty())
                postStatus = QStringLiteral("UNKNOWN");
            const QString user = nameIn(post, "user");
            const auto* content = Json::field(post, "content");
            // The conditional yields a value whose life the reference extends to the end of this
            // pass, so pointers into body stay valid below.
            const ordered_json& body = content && content->is_object() ? *content : ordered_json::object();
            QVariantList media;
            bool hasMediaObjects = false;
            if (const auto* items = Json::field(body, "media"); items && items->is_array()) {
                for (const auto& item : *items) {
                    if (!item.is_object())
                        continue;
                    // Set before the url check: a single object without a url already rules out
                    // the mediaUrl fallback.
                    hasMediaObjects = true;
                    const QString url = broadcastText(item, "url");
                    if (url.isEmpty())
                        continue;
                    // An item without a type counts as an image; one of type "video" does not.
                    const QString type = broadcastText(item, "type");
                    media << QVariantMap{{QStringLiteral("url"), url},
                                         {QStringLiteral("image"), type.isEmpty() || type == u"image"}};
                }
            }
            if (!hasMediaObjects) {
                const QString single = broadcastText(body, "mediaUrl");
                if (!single.isEmpty())
                    media << QVariantMap{{QStringLiteral("url"), single}, {QStringLiteral("image"), true}};
            }
            const QString postUrl = broadcastText(post, "postUrl");
            // The size is read before the append, so kept posts are numbered 1, 2, 3 with no gaps
            // for skipped entries.
            posts << QVariantMap{{QStringLiteral("number"), int(posts.size()) + 1},
                                 {QStringLiteral("platformName"), p.name},
                                 {QStringLiteral("platformColor"), p.color},
                                 {QStringLiteral("platformIcon"), p.icon},
                                 {QStringLiteral("action"), action.toUpper()},
                                 {QStringLiteral("user"), user},
                                 {QStringLiteral("initial"), initialOf(user)},
                                 {QStringLiteral("status"), statusLabel(postStatus)},
                                 {QStringLiteral("statusColor"), postStatusColor(postStatus)},
                                 {QStringLiteral("text"), broadcastText(body, "text")},
                                 {QStringLiteral("media"), media},
                                 {QStringLiteral("postUrl"), postUrl},
                                 {QStringLiteral("error"), broadcastText(post, "error")}};
        }
    }
    // When this is empty the whole line stays empty, rather than a bare "Completed: ".
    const QString completed = broadcastText(saga, "completedAt");
    return {{QStringLiteral("title"), title},
            {QStringLiteral("initiator"), initiator},
            {QStringLiteral("initial"), initialOf(initiator)},
            {QStringLiteral("status"), statusLabel(status)},
            {QStringLiteral("statusColor"), sagaStatusColor(status)},
            {QStringLiteral("created"), QStringLiteral("Created: ") + dateTime(broadcastText(saga, "createdAt"))},
            {QStringLiteral("completed"), completed.isEmpty() ? QString() : QStringLiteral("Completed: ") + dateTime(completed)},
            {QStringLiteral("conversationId"), conversationId},
            {QStringLiteral("postsLabel"), QStringLiteral("POSTS (%1)").arg(posts.size())},
            {QStringLiteral("posts"), posts}};
}

// Copies a fixed set of fields; others in the saga are left out, as is a listed one that is
// missing. The id comes from the argument, not from the JSON.
ordered_json BroadcastFormat::serialize(const QString& sagaId, const ordered_json& saga)
{
    ordered_json out = ordered_json::object();
    out["id"] = Json::sstr(sagaId);
    for (const char* key : {"status", "title", "message", "platform", "actionsCount"})
        if (const auto* value = Json::field(saga, key))
            out[key] = *value;
    return out;
}

ListPage BroadcastFormat::cardPage(const QList<ordered_json>& items, int totalPages, int page, int limit, const QDateTime& now,
                                   const CardOf& card)
{
    ListPage out;
    out.page = page;
    out.limit = limit;
    // Page 2 of 3 has a next one, page 3 of 3 has none.
    out.hasNext = page < totalPages;
    int index = 0;
    // Rows count from 0 on each page, so the first item of page 2 gets "row-2-0" as its fallback
    // key. The page number keeps these keys apart between pages.
    for (const auto& item : items)
        out.items << card(item, now, QStringLiteral("row-%1-%2").arg(page).arg(index++));
    // Counts this page's cards, not those of all pages.
    out.total = int(out.items.size());
    return out;
}
