/*
 * Turns account and conversation records into the chips, labels, links and row order of the inbox,
 * and keeps fetched conversation lists for a short while. Selections and chip keys are upper-case,
 * so account and conversation platforms are upper-cased before they are compared with them. A
 * fetched page of rows goes through mergeNewestFirst, which relies on the shown list already being
 * in orderKey order and keeps it so. The namespace functions hold nothing but constants built
 * once; changing state lives in ConversationCache, where put must create an entry before append
 * can extend it.
 */
#include "pages/messaging/messaging_inbox.h"

#include "utils/created_ago.h"

#include <QUrl>
#include <algorithm>

namespace MessagingInbox {

namespace {
QString upper(const QString& s) { return s.toUpper(); }
// Makes an empty text count as none, so that value_or moves on to the next fallback instead of
// showing a blank label.
std::optional<QString> nonEmpty(const std::optional<QString>& s) { return s && !s->isEmpty() ? s : std::nullopt; }
// A missing key and a value that is not a string both come back as empty text, so callers have one
// case to test.
QString metaText(const ordered_json& object, const char* key)
{
    const ordered_json* v = Json::field(object, key);
    return v && v->is_string() ? Json::qstr(v->get_ref<const std::string&>()) : QString();
}
// The "phoneNumbers" entries of a WhatsApp account's metadata.
QList<ordered_json> phoneNumbers(const SMAccount& account)
{
    QList<ordered_json> out;
    if (!account.metadata)
        return out;
    const ordered_json* list = Json::field(*account.metadata, "phoneNumbers");
    // A value that is not an array counts as no numbers, which leaves accountChips with its single
    // fallback chip.
    if (list && list->is_array())
        for (const auto& entry : *list)
            out << entry;
    return out;
}
// Percent-encoding leaves only ASCII, so reading the bytes as Latin-1 loses nothing; an "&" in a
// name becomes "%26" and cannot start a new query item.
QString enc(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }
}  // namespace

const QList<PlatformChip>& platformChips()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QList<PlatformChip> chips{
        {QStringLiteral("ALL"), QStringLiteral("All"), {}},
        {QStringLiteral("FACEBOOK"), QStringLiteral("Messenger"), QStringLiteral("facebook")},
        {QStringLiteral("INSTAGRAM"), QStringLiteral("Instagram"), QStringLiteral("instagram")},
        {QStringLiteral("TWITTER"), QStringLiteral("Twitter"), QStringLiteral("x")},
        {QStringLiteral("WHATSAPP"), QStringLiteral("WhatsApp"), QStringLiteral("whatsapp")},
        {QStringLiteral("TELEGRAM"), QStringLiteral("Telegram"), QStringLiteral("telegram")},
    };
    return chips;
}

QString labelOf(const QString& key)
{
    for (const auto& c : platformChips())
        if (c.key == key)
            return c.label;
    return key;
}

QString iconOf(const QString& key)
{
    for (const auto& c : platformChips())
        if (c.key == key)
            return c.icon;
    return {};
}

bool isSupported(const QString& key)
{
    // The comparison is case-sensitive: pass an upper-cased key, as messagingAccounts does.
    return key == QLatin1String("FACEBOOK") || key == QLatin1String("INSTAGRAM") || key == QLatin1String("WHATSAPP");
}

bool isUnsupportedSelection(const QString& selection) { return selection != QLatin1String("ALL") && !isSupported(selection); }

QString comingSoonText(const QString& selection) { return labelOf(selection) + QStringLiteral(" messaging coming soon"); }

QList<SMAccount> messagingAccounts(const QList<SMAccount>& social, const QList<SMAccount>& whatsapp)
{
    QList<SMAccount> out;
    for (const auto& a : social + whatsapp) {
        // Upper-cased for the tests only; the account is kept with its platform as stored, and
        // cacheKey builds on that spelling.
        const QString p = upper(a.platform);
        if (!isSupported(p))
            continue;
        // Finding "pages" is enough to leave the account out; its value is not read.
        if (p == QLatin1String("FACEBOOK") && a.metadata && Json::field(*a.metadata, "pages"))
            continue;
        out << a;
    }
    return out;
}

QList<SMAccount> accountsOf(const QList<SMAccount>& accounts, const QString& selection)
{
    if (selection == QLatin1String("ALL"))
        return accounts;
    QList<SMAccount> out;
    for (const auto& a : accounts)
        if (upper(a.platform) == selection)
            out << a;
    return out;
}

bool includesWhatsApp(const QString& selection)
{
    return selection == QLatin1String("ALL") || selection == QLatin1String("WHATSAPP");
}

QString cacheKey(const SMAccount& account)
{
    // The platform is not upper-cased here, so the same spelling has to be used for storing and
    // for looking up. An account without a user id gives a key that ends in ":".
    return account.platform + QLatin1Char(':') + account.platformUserId.value_or(QString());
}

std::optional<QString> linkedPage(const SMAccount& account)
{
    if (!account.metadata)
        return std::nullopt;
    const QString page = metaText(*account.metadata, "linkedFacebookPageId");
    return page.isEmpty() ? std::nullopt : std::optional<QString>(page);
}

QVariantList accountChips(const QList<SMAccount>& accounts, const QString& selection)
{
    QVariantList out;
    auto chip = [&out](const QString& icon, const QString& label) {
        out << QVariantMap{{QStringLiteral("icon"), icon}, {QStringLiteral("label"), label}};
    };
    // One pass per platform groups the chips as Facebook, Instagram, WhatsApp, whatever order the
    // accounts come in.
    const bool all = selection == QLatin1String("ALL");
    if (all || selection == QLatin1String("FACEBOOK"))
        for (const auto& a : accounts)
            if (upper(a.platform) == QLatin1String("FACEBOOK"))
                chip(QStringLiteral("facebook"),
                     nonEmpty(a.displayName).value_or(nonEmpty(a.platformUserId).value_or(QStringLiteral("Facebook Page"))));
    if (all || selection == QLatin1String("INSTAGRAM"))
        for (const auto& a : accounts)
            if (upper(a.platform) == QLatin1String("INSTAGRAM"))
                chip(QStringLiteral("instagram"),
                     nonEmpty(a.displayName).value_or(nonEmpty(a.platformUserId).value_or(QStringLiteral("Instagram"))));
    if (all || selection == QLatin1String("WHATSAPP"))
        for (const auto& a : accounts) {
            if (upper(a.platform) != QLatin1String("WHATSAPP"))
                continue;
            const QString fallback = nonEmpty(a.displayName).value_or(QStringLiteral("WhatsApp"));
            const auto phones = phoneNumbers(a);
            // An account without numbers gets one chip here, and the loop below adds none. With
            // two entries of which one lacks a display number, the loop gives two chips: the
            // number and the fallback.
            if (phones.isEmpty())
                chip(QStringLiteral("whatsapp"), fallback);
            for (const auto& phone : phones) {
                const QString number = metaText(phone, "displayPhoneNumber");
                chip(QStringLiteral("whatsapp"), number.isEmpty() ? fallback : number);
            }
        }
    return out;
}

std::optional<QString> accountLabel(const SocialConversation& conversation, const QList<SMAccount>& accounts)
{
    // A WhatsApp conversation is not matched by id: the first WhatsApp account in the list decides
    // the label.
    if (upper(conversation.platform) == QLatin1String("WHATSAPP")) {
        for (const auto& a : accounts) {
            if (upper(a.platform) != QLatin1String("WHATSAPP"))
                continue;
            const auto phones = phoneNumbers(a);
            if (!phones.isEmpty()) {
                const QString number = metaText(phones.first(), "displayPhoneNumber");
                if (!number.isEmpty())
                    return number;
            }
            // Ends the search even when the name is empty, so a later WhatsApp account is never
            // consulted.
            return nonEmpty(a.displayName);
        }
        return std::nullopt;
    }
    // The Instagram account id, when there is one, takes precedence over the conversation's own id
    // for finding the account.
    const QString own = conversation.sourceIgAccountId.value_or(conversation.ownId);
    for (const auto& a : accounts)
        if (a.platformUserId && *a.platformUserId == own)
            return nonEmpty(a.displayName) ? a.displayName : nonEmpty(a.username);
    return std::nullopt;
}

std::optional<QString> relativeTime(const std::optional<QDateTime>& updated, const QDateTime& now)
{
    if (!updated || !updated->isValid())
        return std::nullopt;
    const qint64 seconds = updated->secsTo(now);
    // Seven days are 604800 seconds: 604799 still reads as an age, 604800 as a date. An update
    // time later than now gives negative seconds and also goes to agoText.
    if (seconds < 7 * 86400)
        return agoText(seconds);
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The day the reader's own calendar shows, whatever zone the time came in.
    const QDate day = updated->toLocalTime().date();
    // The validity test above keeps month() within 1 to 12, so the index stays inside the table. 5
    // March gives "05 Mar", in English whatever the locale.
    return QStringLiteral("%1 %2").arg(day.day(), 2, 10, QLatin1Char('0')).arg(QLatin1String(months[day.month() - 1]));
}

QString threadPath(const SocialConversation& c)
{
    QString path = QStringLiteral("/messaging/") + enc(c.id) + QStringLiteral("?platform=") + enc(c.platform) +
                   QStringLiteral("&pageId=") + enc(c.ownId);
    // Left out when absent; ConversationMessagesViewModel::start then finds no reply target for a
    // Messenger or Instagram thread.
    if (const auto recipient = c.recipientId())
        path += QStringLiteral("&recipientId=") + enc(*recipient);
    if (c.sourceIgAccountId)
        path += QStringLiteral("&igAccountId=") + enc(*c.sourceIgAccountId);
    return path + QStringLiteral("&name=") + enc(c.displayName());
}

qint64 orderKey(const SocialConversation& conversation)
{
    // Read once: converting a local time to an instant reads the zone rules.
    static const qint64 floor = QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch();
    return conversation.updatedMs().value_or(floor);
}

void sortNewestFirst(QList<SocialConversation>& conversations)
{
    // The comparison must stay strict: with >= two equal times would each come before the other,
    // which std::stable_sort does not allow.
    std::stable_sort(conversations.begin(), conversations.end(),
                     [](const SocialConversation& a, const SocialConversation& b) { return orderKey(a) > orderKey(b); });
}

// `sorted` must already be newest first, or the halving search has no single boundary to find.
// `incoming` is reordered in place, and each run's `from` counts rows in that new order.
QList<MergeRun> mergeNewestFirst(QList<SocialConversation>& sorted, QList<SocialConversation>& incoming)
{
    sortNewestFirst(incoming);
    QList<MergeRun> runs;
    // Each incoming row's place, found by halving: past every row as new as it or newer (a tie
    // goes after the rows already shown). The places only grow, so each search starts at the last.
    int from = 0;
    // With times 90, 70, 50 shown and 95, 70, 65, 60 incoming, the places are 0, 2, 2, 2. That
    // gives the runs {0, 0, 1} and {2, 1, 3}, and the list 95, 90, 70, 70, 65, 60, 50.
    for (int j = 0; j < incoming.size(); ++j) {
        const qint64 key = orderKey(incoming.at(j));
        const auto at = std::partition_point(sorted.cbegin() + from, sorted.cend(),
                                             [key](const SocialConversation& c) { return orderKey(c) >= key; });
        from = int(at - sorted.cbegin());
        // Places never go down, so rows that share one are neighbours and comparing with the last
        // run is enough.
        if (!runs.isEmpty() && runs.last().at == from)
            ++runs.last().count;
        else
            runs << MergeRun{from, j, 1};
    }
    // One pass: the rows shown move (as memory: the record is relocatable), the new ones are
    // copied in at their places; inserting run by run moved the whole tail once per run.
    QList<SocialConversation> merged;
    merged.reserve(sorted.size() + incoming.size());
    int i = 0;
    // `at` counts rows of the old list, as `i` does. Whoever inserts the runs one after another in
    // ascending order must add the counts of the earlier ones: in the example above the second run
    // starts at row 2 + 1 = 3.
    for (const MergeRun& run : runs) {
        while (i < run.at)
            merged.append(std::move(sorted[i++]));
        for (int k = run.from; k < run.from + run.count; ++k)
            merged.append(incoming.at(k));
    }
    // Moves the rows older than all the incoming ones; with nothing incoming this is the whole
    // list, in unchanged order.
    while (i < sorted.size())
        merged.append(std::move(sorted[i++]));
    sorted = std::move(merged);
    return runs;
}

QVariantMap serialize(const SocialConversation& c)
{
    QVariantMap m{{QStringLiteral("id"), c.id}, {QStringLiteral("platform"), c.platform}};
    if (!c.participants.isEmpty()) {
        QStringList names;
        for (const auto& p : c.participants)
            names << p.name;
        m.insert(QStringLiteral("with"), names);
    }
    // Trimming only decides whether there is text to give; the snippet itself goes in untrimmed.
    if (c.snippet && !c.snippet->trimmed().isEmpty())
        m.insert(QStringLiteral("lastMessage"), *c.snippet);
    m.insert(QStringLiteral("unread"), c.unreadCount);
    return m;
}

QString snapshotSummary(const QList<SocialConversation>& conversations)
{
    qint64 unread = 0;
    // A negative count adds nothing, so it cannot lower the total: counts of 2, -1 and 0 give "3
    // conversations, 2 unread".
    for (const auto& c : conversations)
        unread += std::max<qint64>(0, c.unreadCount);
    const QString count = QString::number(conversations.size()) + QStringLiteral(" conversations");
    return unread ? count + QStringLiteral(", ") + QString::number(unread) + QStringLiteral(" unread") : count;
}

}  // namespace MessagingInbox

ConversationCache::ConversationCache(Clock clock) : _clock(std::move(clock)) {}

// The pointer leads into the hash and holds only until the entries next change, so the callers
// copy what they need at once.
const ConversationCache::Entry* ConversationCache::freshEntry(const QString& key) const
{
    const auto it = _entries.constFind(key);
    // An age of 59999 ms is fresh, 60000 ms is not. A stale entry is hidden, not removed; it stays
    // until put replaces it or clear empties the cache.
    if (it == _entries.constEnd() || it->fetchedAt.msecsTo(_clock()) >= freshForMs)
        return nullptr;
    return &*it;
}

std::optional<QList<SocialConversation>> ConversationCache::fresh(const QString& key) const
{
    const Entry* entry = freshEntry(key);
    // An empty list is a valid cached answer, distinct from none, which means the key has no fresh
    // entry.
    return entry ? std::optional(entry->conversations) : std::nullopt;
}

std::optional<QString> ConversationCache::nextCursor(const QString& key) const
{
    const Entry* entry = freshEntry(key);
    return entry ? entry->after : std::nullopt;
}

void ConversationCache::put(const QString& key, QList<SocialConversation> conversations, std::optional<QString> after)
{
    // Replaces the whole entry, including pages appended earlier and their cursor, and starts a
    // new 60 s.
    _entries.insert(key, Entry{std::move(conversations), std::move(after), _clock()});
}

void ConversationCache::append(const QString& key, const QList<SocialConversation>& conversations, std::optional<QString> after)
{
    const auto it = _entries.find(key);
    // Without a first page there is no fetch time to keep, so the rows are dropped. A stale entry
    // is still extended, yet stays stale because its time does not change.
    if (it == _entries.end())
        return;
    it->conversations += conversations;
    it->after = std::move(after);
}
