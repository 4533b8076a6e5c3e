#pragma once
// The rules of the direct-message inbox ("/messaging"), apart from any view: which accounts are
// messaging accounts, the platform chips, the account row, a tile's account label, relative time
// and thread link, the order of the merged list, the assistant's snapshot, and the page's 60 s
// cache of conversation lists (on an injectable clock).
#include "models/sm_account/sm_account.h"
#include "models/social_dm_message.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace MessagingInbox {

struct PlatformChip {
    QString key, label, icon;  // icon: an asset name, empty for none
};
// "ALL", "FACEBOOK", "INSTAGRAM", "TWITTER", "WHATSAPP", "TELEGRAM", in chip order.
const QList<PlatformChip>& platformChips();
QString labelOf(const QString& key);  // the key itself outside the table
QString iconOf(const QString& key);   // none outside the table
// FACEBOOK, INSTAGRAM and WHATSAPP are read; ALL is every one of them.
bool isSupported(const QString& key);
bool isUnsupportedSelection(const QString& selection);
QString comingSoonText(const QString& selection);

// The accounts the inbox reads: social accounts first, then the WhatsApp ones, keeping the
// supported platforms and leaving out Facebook accounts whose metadata lists "pages" (a personal
// profile that manages pages, not a page).
QList<SMAccount> messagingAccounts(const QList<SMAccount>& social, const QList<SMAccount>& whatsapp);
// The accounts of a selection: all for "ALL", else those of its platform.
QList<SMAccount> accountsOf(const QList<SMAccount>& accounts, const QString& selection);
bool includesWhatsApp(const QString& selection);
// The cache key of an account's list: its platform as stored, ":" and its platform user id.
QString cacheKey(const SMAccount& account);
inline const QString whatsappKey = QStringLiteral("whatsapp:user");
// The page id an Instagram account's inbox is read through: metadata "linkedFacebookPageId".
std::optional<QString> linkedPage(const SMAccount& account);

// The account row for a selection: [{icon, label}] in the order the page shows them.
QVariantList accountChips(const QList<SMAccount>& accounts, const QString& selection);
// The "on <label>" account of a conversation; none when no account matches.
std::optional<QString> accountLabel(const SocialConversation& conversation, const QList<SMAccount>& accounts);

// "Just now", "5m ago", "3h ago", "2d ago", else "05 Mar" (in the local zone); none without a time.
std::optional<QString> relativeTime(const std::optional<QDateTime>& updated, const QDateTime& now);
// "/messaging/<id>?platform=…&pageId=…[&recipientId=…][&igAccountId=…]&name=…", every value
// percent-encoded as a URI component.
QString threadPath(const SocialConversation& conversation);
// What the order compares: the update time in ms since the epoch, read when the record was read;
// a conversation without a readable time counts as 1 January 2000, local time.
qint64 orderKey(const SocialConversation& conversation);
// Newest first by orderKey; equal times keep the order they came in.
void sortNewestFirst(QList<SocialConversation>& conversations);
// One run of a merge: `count` rows of the incoming list, from its row `from`, go before row `at`
// of the list as it was before the merge (`at` equal to its size: at the end).
struct MergeRun {
    int at = 0;
    int from = 0;
    int count = 0;
    bool operator==(const MergeRun&) const = default;
};
// Merges a source's `incoming` rows into `sorted` (newest first), sorting them first: each goes
// after every row already there with the same time. Gives the runs in ascending `at`, so a view
// model inserts each as one range, never resetting the rows already shown.
QList<MergeRun> mergeNewestFirst(QList<SocialConversation>& sorted, QList<SocialConversation>& incoming);

// The assistant's snapshot: one object per conversation, and the summary line.
QVariantMap serialize(const SocialConversation& conversation);
QString snapshotSummary(const QList<SocialConversation>& conversations);
inline const QString emptySnapshotSummary = QStringLiteral("No conversations to show.");

}  // namespace MessagingInbox

// The conversation lists fetched by one inbox page: an entry is fresh for less than 60 s. An entry
// holds the pages read so far and the cursor of the next one (none at the end of the source).
class ConversationCache {
public:
    using Clock = std::function<QDateTime()>;
    explicit ConversationCache(Clock clock);
    static constexpr qint64 freshForMs = 60000;
    std::optional<QList<SocialConversation>> fresh(const QString& key) const;
    // The cursor of the next page of a fresh entry; none when the entry ends its source or is stale.
    std::optional<QString> nextCursor(const QString& key) const;
    void put(const QString& key, QList<SocialConversation> conversations, std::optional<QString> after = std::nullopt);
    // A next page read: appended to the entry, which keeps the time of its first page.
    void append(const QString& key, const QList<SocialConversation>& conversations, std::optional<QString> after);
    void clear() { _entries.clear(); }

private:
    struct Entry {
        QList<SocialConversation> conversations;
        std::optional<QString> after;
        QDateTime fetchedAt;
    };
    const Entry* freshEntry(const QString& key) const;
    Clock _clock;
    QHash<QString, Entry> _entries;
};
