#pragma once
// Review replies the user edited and kept without posting them: the service holds only the
// assistant's draft and takes a reply only to post it, so a reply kept by "Save" on leaving the
// review waits here until it is posted, skipped or drafted anew. Each is kept for the account
// that typed it, the account it acted for and the draft it was edited from; every one goes when
// the session ends or another account signs in.
#include <QString>
#include <optional>

namespace KeptReviewReplies {

struct Key {
    QString rowId;            // "<provider>/<reviewId>"
    QString pendingActionId;  // the draft the reply was edited from
};

std::optional<QString> find(const Key& key);
void keep(const Key& key, const QString& text);
void forget(const Key& key);
// Every kept reply, of every account.
void clear();

}  // namespace KeptReviewReplies
