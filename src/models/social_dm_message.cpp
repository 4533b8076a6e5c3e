/*
 * Turns the JSON answers of the messaging endpoints into threads and messages. messagesPage and
 * conversationsPage first unwrap the body with payloadOf, then hand an object payload to the
 * matching response's fromJson, which reads the items under "data" one by one and the paging
 * cursor beside them. Participants are read inside each message or conversation, and counterpart()
 * later picks the other party from them. Times are kept as sent and read through
 * parseLenientDateTime: for a conversation once while reading, for a message at each createdAt()
 * call.
 */
#include "models/social_dm_message.h"

#include "utils/app_clock.h"

#include <QRegularExpression>

namespace {

// Every element of a wire list must be an object.
const ordered_json& objectItem(const ordered_json& item, std::string_view key)
{
    // The check comes before the item's own fromJson so that the error names the list's key, not a
    // key inside the item.
    if (!item.is_object())
        StrictJson::typeError(key, "a list of objects", item);
    return item;
}

// The "paging" of a list answer: the cursor of the next page, none when the list ends there (an
// empty cursor too).
std::optional<QString> afterCursor(const ordered_json& j)
{
    // Each level may be missing, and then the list counts as ended. An empty cursor is dropped
    // too, so a caller can take a set cursor as "there is more".
    if (const auto* paging = StrictJson::optObject(j, "paging"))
        if (const auto* cursors = StrictJson::optObject(*paging, "cursors"))
            if (auto after = StrictJson::optString(*cursors, "after"); after && !after->isEmpty())
                return after;
    return std::nullopt;
}

}  // namespace

SocialParticipant SocialParticipant::fromJson(const ordered_json& j)
{
    SocialParticipant p;
    p.id = StrictJson::string(j, "id");
    const auto name = StrictJson::optString(j, "name");
    const auto username = StrictJson::optString(j, "username");
    // The username is looked at only when there is no name at all.
    p.name = name ? *name : username.value_or(QStringLiteral("Unknown"));
    // The result is dropped on purpose: the call keeps the strict type check, so an email of the
    // wrong type still fails the answer.
    StrictJson::optString(j, "email");
    return p;
}

SocialDMMessage SocialDMMessage::fromJson(const ordered_json& j)
{
    SocialDMMessage m;
    m.id = StrictJson::string(j, "id");
    m.message = StrictJson::optString(j, "message");
    m.createdTime = StrictJson::string(j, "created_time");
    if (const auto* from = StrictJson::optObject(j, "from"))
        m.from = SocialParticipant::fromJson(*from);
    return m;
}

QDateTime SocialDMMessage::createdAt() const
{
    // The clock is asked at each call, so a message with an unreadable time can give a different
    // instant every time; don't use it as a stable sort key.
    return SocialMessages::parseLenientDateTime(createdTime).value_or(AppClock::now());
}

SocialConversation SocialConversation::fromJson(const ordered_json& j, const QString& ownId, const QString& platform,
                                                const std::optional<QString>& sourceIgAccountId)
{
    SocialConversation c;
    c.id = StrictJson::string(j, "id");
    c.snippet = StrictJson::optString(j, "snippet");
    c.updatedTime = StrictJson::optString(j, "updated_time");
    c.unreadCount = StrictJson::optInteger(j, "unread_count").value_or(0);
    // Checked for its type only; the count itself is not kept.
    StrictJson::optInteger(j, "message_count");
    // The list is nested as {"participants": {"data": [...]}}. When either level is missing the
    // list stays empty, and counterpart() then gives none.
    if (const auto* participants = StrictJson::optObject(j, "participants"))
        if (const auto* list = StrictJson::optList(*participants, "data"))
            for (const auto& item : *list)
                c.participants << SocialParticipant::fromJson(objectItem(item, "participants"));
    c.ownId = ownId;
    c.platform = platform;
    c.sourceIgAccountId = sourceIgAccountId;
    // Both cached forms are set here and nowhere else in this code, so changing updatedTime later
    // leaves them at the old instant. A text that does not parse leaves both empty, while
    // updatedTime keeps it.
    if (c.updatedTime) {
        c._updatedAt = SocialMessages::parseLenientDateTime(*c.updatedTime);
        if (c._updatedAt)
            c._updatedMs = c._updatedAt->toMSecsSinceEpoch();
    }
    return c;
}

std::optional<SocialParticipant> SocialConversation::counterpart() const
{
    if (participants.isEmpty())
        return std::nullopt;
    QSet<QString> own{ownId};
    if (sourceIgAccountId)
        own.insert(*sourceIgAccountId);
    if (participants.size() >= 2)
        for (const auto& p : participants)
            if (!own.contains(p.id))
                return p;
    // Reached with a single participant, even an own one, or when all the ids are own.
    return participants.first();
}

QString SocialConversation::displayName() const
{
    const auto other = counterpart();
    return other ? other->name : QStringLiteral("Unknown");
}

std::optional<QString> SocialConversation::recipientId() const
{
    const auto other = counterpart();
    return other ? std::optional<QString>(other->id) : std::nullopt;
}

SocialConversationsResponse SocialConversationsResponse::fromJson(const ordered_json& j, const QString& ownId,
                                                                  const QString& platform,
                                                                  const std::optional<QString>& sourceIgAccountId)
{
    SocialConversationsResponse r;
    // A missing "data" gives an empty list, not an error; the cursor is still read.
    if (const auto* list = StrictJson::optList(j, "data"))
        for (const auto& item : *list)
            r.data << SocialConversation::fromJson(objectItem(item, "data"), ownId, platform, sourceIgAccountId);
    r.after = afterCursor(j);
    return r;
}

SocialMessagesResponse SocialMessagesResponse::fromJson(const ordered_json& j)
{
    SocialMessagesResponse r;
    if (const auto* list = StrictJson::optList(j, "data"))
        for (const auto& item : *list)
            r.data << SocialDMMessage::fromJson(objectItem(item, "data"));
    r.after = afterCursor(j);
    return r;
}

namespace SocialMessages {

namespace {
// Returns a reference into `body`, so the body must outlive its use.
const ordered_json& payloadOf(const ordered_json& body)
{
    const auto* data = body.is_object() ? Json::field(body, "data") : nullptr;
    return data ? *data : body;
}
}  // namespace

SocialMessagesResponse messagesPage(const ordered_json& body)
{
    const ordered_json& payload = payloadOf(body);
    // {"data": {"data": [m1, m2]}} gives two messages. {"data": [m1]} has an array as its payload
    // and gives an empty page without a cursor.
    return payload.is_object() ? SocialMessagesResponse::fromJson(payload) : SocialMessagesResponse{};
}

QList<SocialDMMessage> fromResponse(const ordered_json& body) { return messagesPage(body).data; }

SocialConversationsResponse conversationsPage(const ordered_json& body, const QString& ownId, const QString& platform,
                                              const std::optional<QString>& sourceIgAccountId)
{
    const ordered_json& payload = payloadOf(body);
    return payload.is_object() ? SocialConversationsResponse::fromJson(payload, ownId, platform, sourceIgAccountId)
                               : SocialConversationsResponse{};
}

QList<SocialConversation> conversationsFromResponse(const ordered_json& body, const QString& ownId, const QString& platform,
                                                    const std::optional<QString>& sourceIgAccountId)
{
    return conversationsPage(body, ownId, platform, sourceIgAccountId).data;
}

std::optional<QDateTime> parseLenientDateTime(const QString& text)
{
    // Compiled once and shared by later calls. Groups 1 to 3 are the date, 4 to 7 hour, minute,
    // second and fraction, 8 the zone. The time part is optional as a whole, and so are the
    // seconds.
    static const QRegularExpression re(
        QStringLiteral(
            R"(^(\d{4})-?(\d{2})-?(\d{2})(?:[T ](\d{2}):?(\d{2})(?::?(\d{2})(?:[.,](\d+))?)?)?\s*(Z|[+-]\d{2}(?::?\d{2})?)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Brings the fraction to milliseconds: "5" becomes "500", and "123456" is cut to "123", not
    // rounded.
    const QString fraction = m.captured(7).left(3).leftJustified(3, QLatin1Char('0'));
    // Groups that did not take part are empty and read as 0, so "2024-05-01" alone is midnight.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                     m.captured(7).isEmpty() ? 0 : fraction.toInt());
    // The pattern checks digits, not ranges: "2024-13-01" or an hour of 24 matches it and is
    // refused here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0)
        return QDateTime(date, time, Qt::UTC);
    // Without sign and colon the zone forms become alike: "+05:30" and "+0530" both give "0530",
    // and "-08" gives "08" with no minutes.
    QString digits = zone.mid(1);
    digits.remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    // The sign covers the minutes too: "-03:30" is -(3 * 3600 + 30 * 60) = -12600 seconds. So
    // 12:00 at "-03:30" is returned as 15:30 UTC.
    const int offset = (zone.startsWith(QLatin1Char('-')) ? -1 : 1) * (hours * 3600 + minutes * 60);
    return QDateTime(date, time, Qt::OffsetFromUTC, offset).toUTC();
}

}  // namespace SocialMessages
