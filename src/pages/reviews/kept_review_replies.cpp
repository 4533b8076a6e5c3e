#include "pages/reviews/kept_review_replies.h"

#include "core/permission_utils.h"
#include "services/auth_service.h"
#include "services/service_locator.h"

#include <QHash>
#include <QObject>

namespace KeptReviewReplies {
namespace {

struct Store {
    QHash<QString, QString> replies;
    QString accountId;  // whose replies these are
};

QString signedInId()
{
    const auto& user = ServiceLocator::instance().authService().currentUser();
    return user ? user->id : QString();
}

Store& store()
{
    static Store* made = [] {
        auto* s = new Store;
        s->accountId = signedInId();
        auto& auth = ServiceLocator::instance().authService();
        // A reply typed for one account is never offered to the next one to sign in.
        QObject::connect(&auth, &AuthService::signedOut, &auth, [] { clear(); });
        QObject::connect(&auth, &AuthService::currentUserChanged, &auth, [s] {
            const QString id = signedInId();
            if (id != s->accountId) {
                s->replies.clear();
                s->accountId = id;
            }
        });
        return s;
    }();
    return *made;
}

QString keyText(const Key& key)
{
    // The acting account too: within a team the same review row is the leader's, out of it the
    // user's own.
    return PermissionUtils::actingAccountId() + QLatin1Char('\n') + key.rowId + QLatin1Char('\n') + key.pendingActionId;
}

}  // namespace

std::optional<QString> find(const Key& key)
{
    const auto& replies = store().replies;
    const auto it = replies.constFind(keyText(key));
    return it == replies.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

void keep(const Key& key, const QString& text) { store().replies.insert(keyText(key), text); }

void forget(const Key& key) { store().replies.remove(keyText(key)); }

void clear() { store().replies.clear(); }

}  // namespace KeptReviewReplies
