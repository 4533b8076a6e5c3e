#include "pages/activity/social_post_list_view_model.h"

#include "core/permission_utils.h"
#include "models/json_variant.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/sm_account_service.h"
#include "services/user_feedback.h"
#include "state/app_scope.h"
#include "state/floating_composer_session.h"
#include "theme/logic/ui_logic.h"
#include "utils/app_clock.h"

#include <QDebug>
#include <QPointer>

namespace {
PostInsightsEntry::Shower& postInsightsShower()
{
    static PostInsightsEntry::Shower shower;
    return shower;
}

QVariantList postRowsOf(const QList<NormalizedPost>& posts)
{
    const QDateTime now = AppClock::now();
    QVariantList rows;
    rows.reserve(posts.size());
    for (const auto& p : posts)
        rows << SocialPosts::cardRow(p, now);
    return rows;
}
}  // namespace

namespace PostInsightsEntry {
Shower install(Shower shower) { return std::exchange(postInsightsShower(), std::move(shower)); }

void show(const PostInsightsRequest& request)
{
    if (postInsightsShower())
        postInsightsShower()(request);
    else
        qInfo().noquote() << "[SocialPostList] Insights of" << request.postId << "on" << request.platform;
}
}  // namespace PostInsightsEntry

SocialPostListViewModel::SocialPostListViewModel(QObject* parent)
    : AsyncViewModel(parent), _posts(new RecordListModel(this)), _comments(new RecordListModel(this))
{}

void SocialPostListViewModel::setPlatform(const QString& platform)
{
    if (platform == _platform)
        return;
    _platform = platform;
    collapse();
    emit platformChanged();
}

void SocialPostListViewModel::setAccountId(const QString& id)
{
    if (id == _accountId)
        return;
    _accountId = id;
    collapse();
    emit platformChanged();
}

void SocialPostListViewModel::setInstagramPosts(const QList<InstagramPost>& posts)
{
    QList<NormalizedPost> list;
    for (const auto& p : posts)
        list << SocialPosts::fromInstagram(p);
    replacePosts(list);
}

void SocialPostListViewModel::setFacebookPosts(const QList<FacebookPost>& posts)
{
    QList<NormalizedPost> list;
    for (const auto& p : posts)
        list << SocialPosts::fromFacebook(p);
    replacePosts(list);
}

void SocialPostListViewModel::setJsonPosts(const QList<ordered_json>& posts)
{
    QList<NormalizedPost> list;
    for (int i = 0; i < posts.size(); ++i)
        list << SocialPosts::fromJson(posts[i], i);
    replacePosts(list);
}

void SocialPostListViewModel::setVariantPosts(const QVariantList& posts)
{
    QList<ordered_json> list;
    for (const auto& p : posts)
        list << Json::fromVariant(p);
    setJsonPosts(list);
}

void SocialPostListViewModel::replacePosts(const QList<NormalizedPost>& posts)
{
    // A reload of the same account's posts folds the open post but keeps the reply boxes by
    // comment id: words typed under a comment are there again when its post unfolds.
    collapse();
    _normalized = posts;
    _posts->reset(postRowsOf(posts));
}

void SocialPostListViewModel::collapse()
{
    // An answer still out for the post that was expanded is dropped when it comes.
    dropPendingLoads();
    setLoading(false);
    _comments->reset({});
    // The reply boxes stay (by comment id) for the post's next unfolding: a reply typed, or one
    // still on its way that the service then refuses, is there again under its comment.
    if (!_expandedId.isEmpty()) {
        _expandedId.clear();
        emit expandedIdChanged();
    }
}

void SocialPostListViewModel::togglePost(const QString& postId)
{
    if (!hasAuth())
        return;
    if (postId == _expandedId) {
        collapse();
        return;
    }
    collapse();
    _expandedId = postId;
    emit expandedIdChanged();
    loadComments(postId);
}

QCoro::Task<bool> SocialPostListViewModel::loadComments(QString postId)
{
    const bool facebook = onFacebook();
    // Replying, hiding and deleting are changes to the account's social media: the service asks
    // a member acting for the account the right to manage it.
    const bool mayModerate = PermissionUtils::hasPermission(QStringLiteral("social_media_management"));
    auto fetch = [facebook, accountId = _accountId, postId, mayModerate]() -> QCoro::Task<QVariantList> {
        if (facebook)
            co_return SocialPosts::commentRows(co_await SMAccountService::getFacebookComments(accountId, postId), AppClock::now(),
                                               mayModerate);
        co_return SocialPosts::commentRows(co_await SMAccountService::getInstagramComments(accountId, postId), AppClock::now(),
                                           mayModerate);
    };
    auto apply = [this](QVariantList rows) {
        _comments->reset(rows);
        restoreReplyDrafts();
    };
    _comments->reset({});
    // Nothing is left on show while the comments are read: a failure is told, never kept quiet
    // over an empty list.
    forgetShown();
    auto task = load(fetch, apply, LoadFailure::orRefusal(commentsFailedText));
    co_return co_await std::move(task);
}

void SocialPostListViewModel::reloadComments()
{
    if (_expandedId.isEmpty())
        return;
    auto task = loadComments(_expandedId);
    Q_UNUSED(task);
}

QCoro::Task<void> SocialPostListViewModel::reloadAfterAction()
{
    if (_expandedId.isEmpty())
        co_return;
    auto task = loadComments(_expandedId);
    co_await std::move(task);
}

void SocialPostListViewModel::setHidden(const QString& commentId, bool hidden)
{
    if (!hasAuth())
        return;
    const bool facebook = onFacebook();
    auto call = [facebook, accountId = _accountId, commentId, hidden]() -> QCoro::Task<void> {
        if (facebook)
            co_await SMAccountService::hideFacebookComment(accountId, commentId, hidden);
        else
            co_await SMAccountService::hideInstagramComment(accountId, commentId, hidden);
    };
    // Success reads the comments again (the kit's reloadAfterAction()): the platform decides
    // what a hidden comment shows.
    actOnRow(
        _comments, commentId, call,
        Outcome{.successTitle = hidden ? QStringLiteral("Comment hidden") : QStringLiteral("Comment visible"),
                .failTitle = hidden ? QStringLiteral("Failed to hide comment") : QStringLiteral("Failed to unhide comment")});
}

void SocialPostListViewModel::deleteComment(const QString& commentId)
{
    if (!hasAuth())
        return;
    const bool facebook = onFacebook();
    auto call = [facebook, accountId = _accountId, commentId]() -> QCoro::Task<void> {
        if (facebook)
            co_await SMAccountService::deleteFacebookComment(accountId, commentId);
        else
            co_await SMAccountService::deleteInstagramComment(accountId, commentId);
    };
    // The comment leaves the loaded list without asking the platform again, with the replies
    // shown under it.
    auto dropWithReplies = [this, commentId]() {
        QStringList replies;
        for (const auto& row : _comments->rows())
            if (row.toMap().value(QStringLiteral("parentId")).toString() == commentId)
                replies << row.toMap().value(QStringLiteral("id")).toString();
        for (const auto& id : replies)
            _comments->remove(id);
        return QVariant();
    };
    confirmThenActOnRow(
        Question{QStringLiteral("Delete comment?"), QStringLiteral("Delete"), QStringLiteral("This cannot be undone.")},
        _comments, commentId, call,
        Outcome{.successTitle = QStringLiteral("Comment deleted"),
                .failTitle = QStringLiteral("Failed to delete comment"),
                .deletesRecord = true},
        dropWithReplies);
}

QString SocialPostListViewModel::replyDraftTarget(const QString& commentId) const
{
    return QStringLiteral("reply:") + _platform.toLower() + QLatin1Char(':') + _accountId + QLatin1Char(':') + commentId;
}

void SocialPostListViewModel::keepReplyDraft(const QString& commentId, const QString& text, bool open)
{
    if (commentId.isEmpty())
        return;
    const QVariantMap draft{{QStringLiteral("text"), text}, {QStringLiteral("open"), open}};
    if (_replyDrafts.value(commentId).toMap() == draft)
        return;
    if (text.isEmpty() && !open)
        _replyDrafts.remove(commentId);
    else
        _replyDrafts.insert(commentId, draft);
    // The words also wait beyond this page, by account and comment, as the composer's drafts do:
    // the page left (for another account's, say) and opened again shows them under their comment.
    if (hasAuth())
        if (auto* session = AppScope::instance().composer())
            session->keepDraftFor(replyDraftTarget(commentId), text);
    emit replyDraftsChanged();
}

void SocialPostListViewModel::restoreReplyDrafts()
{
    auto* session = hasAuth() ? AppScope::instance().composer() : nullptr;
    if (!session)
        return;
    bool restored = false;
    for (const auto& row : _comments->rows()) {
        const QString id = row.toMap().value(QStringLiteral("id")).toString();
        if (id.isEmpty() || _replyDrafts.contains(id))
            continue;
        const QString text = session->draftFor(replyDraftTarget(id));
        if (text.isEmpty())
            continue;
        _replyDrafts.insert(id, QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("open"), true}});
        restored = true;
    }
    if (restored)
        emit replyDraftsChanged();
}

void SocialPostListViewModel::reply(const QString& commentId, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!hasAuth() || trimmed.isEmpty())
        return;
    const bool facebook = onFacebook();
    const QString postId = _expandedId;
    // Once sent, the words leave the draft kept beyond the page, whether or not the page is
    // still there to hear the answer (what was typed after them stays).
    QPointer<FloatingComposerSession> session = AppScope::instance().composer();
    // The reply's draft is the team's worked for now, wherever it waits once the reply is through.
    const int owner = session ? session->draftsOwner() : 0;
    auto call = [facebook, accountId = _accountId, commentId, trimmed, session, owner,
                 target = replyDraftTarget(commentId)]() -> QCoro::Task<void> {
        if (facebook)
            co_await SMAccountService::replyToFacebookComment(accountId, commentId, trimmed);
        else
            co_await SMAccountService::replyToInstagramComment(accountId, commentId, trimmed);
        if (session)
            session->dropSentFromDraft(target, trimmed, owner);
    };
    // The answered comment stays as it is; the reply stands in at the end of the comments until
    // they are next loaded, under the post it was sent on.
    auto sent = [this, commentId, trimmed, postId]() {
        if (postId == _expandedId && !postId.isEmpty()) {
            const QVariantMap row = SocialPosts::localReplyRow(trimmed, AppClock::now());
            _comments->upsert(row.value(QStringLiteral("id")).toString(), row);
        }
        if (_replyDrafts.remove(commentId) > 0)
            emit replyDraftsChanged();
        emit replyFinished(commentId, true);
        return _comments->record(commentId);
    };
    // The tile keeps the typed reply for another try; the notice says what the service answered
    // under its title. The kit calls failTextOf only while this view model exists.
    auto failed = [this, commentId](const std::exception& e) {
        emit replyFinished(commentId, false);
        return QString::fromUtf8(e.what());
    };
    actOnRow(_comments, commentId, call,
             Outcome{.successTitle = QStringLiteral("Reply sent"),
                     .failTitle = QStringLiteral("Failed to send reply"),
                     .failTextOf = failed},
             sent);
}

void SocialPostListViewModel::showInsights(const QString& postId)
{
    for (const auto& p : _normalized) {
        if (p.id != postId)
            continue;
        if (!hasAuth() && !p.metrics && !_insightsFromFigures)
            return;
        PostInsightsEntry::show(PostInsightsRequest{.platform = _platform,
                                                    .accountId = hasAuth() ? std::optional<QString>(_accountId) : std::nullopt,
                                                    .postId = p.id,
                                                    .caption = p.caption,
                                                    .type = p.type,
                                                    .metrics = p.metrics,
                                                    .likeCount = p.likeCount,
                                                    .commentCount = p.commentCount,
                                                    .shareCount = p.shareCount});
        return;
    }
}

QString SocialPostListViewModel::openVideo(const QString& url, qreal windowWidth)
{
    // Only web addresses play: anything else (a file, a custom scheme) opens nothing.
    if (!UiRules::isWebUrl(url))
        return {};
    if (windowWidth >= 840) {
        if (ArtifactPanelController* panel = AppScope::instance().artifactPanel()) {
            panel->openVideo(url.trimmed());
            return QStringLiteral("panel");
        }
    }
    return QStringLiteral("dialog");
}
