#pragma once
// The social post list: the posts of one account (or of a watched page) as card rows, the one
// expanded post and its comments, and the comments' moderation (hide or unhide, delete after a
// question, reply). The list fetches no posts: its user hands them over (setInstagramPosts,
// setFacebookPosts, setJsonPosts) and keeps loading, failing and retrying them. Without an account
// id the cards cannot expand and nothing is moderated.
//
// The comments are this view model's load: expanding a post starts one, and the kit drops an
// answer that is no longer the latest, so a late answer for a post that is no longer expanded
// never shows under another. A read that fails (the first, or the one after a hide) is the
// view model's error with Try again (reloadComments), never "No comments".
#include "core/qml_properties.h"
#include "pages/activity/social_posts.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <QtQml/qqmlregistration.h>

// What the insights sheet of one post is opened with.
struct PostInsightsRequest {
    QString platform;
    std::optional<QString> accountId;
    QString postId;
    std::optional<QString> caption, type;
    std::optional<QVariantMap> metrics;
    qint64 likeCount = 0, commentCount = 0, shareCount = 0;
};

// The one entry point the list opens a post's insights through; the insights sheet installs
// itself here (tests install a recorder). Without one, the request is logged.
namespace PostInsightsEntry {
using Shower = std::function<void(const PostInsightsRequest&)>;
// Installs `shower` and returns the previous one.
Shower install(Shower shower);
void show(const PostInsightsRequest& request);
}  // namespace PostInsightsEntry

class SocialPostListViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QString, platform, setPlatform, platformChanged, _platform)
    WRITE_PROPERTY(QString, accountId, setAccountId, platformChanged, _accountId)
    READ_PROPERTY(bool, hasAuth, platformChanged, !_accountId.isEmpty())
    // A tracked page's list: no account to fetch insights with, so every post opens the insights
    // sheet with the figures it carries (likes, comments, shares, and its metrics when it has any).
    VALUE_PROPERTY(bool, insightsFromFigures, setInsightsFromFigures, platformChanged, _insightsFromFigures)
    CONSTANT_PROPERTY(RecordListModel*, posts, _posts)
    CONSTANT_PROPERTY(RecordListModel*, comments, _comments)
    READ_PROPERTY(QString, expandedId, expandedIdChanged, _expandedId)
    // The expanded post's reply boxes by comment id: {"text", "open"}. Held here, not in the
    // tiles: the comments are read again after a hide (every tile made anew), and a reply typed
    // under another comment, or one the service then refused, stays until it is sent, also while
    // its post is folded or its posts are read again. The words also wait with the composer's
    // drafts put aside, by account and comment: the page opened again (after another account's)
    // shows them under their comment, its box open.
    READ_PROPERTY(QVariantMap, replyDrafts, replyDraftsChanged, _replyDrafts)
public:
    explicit SocialPostListViewModel(QObject* parent = nullptr);

    void setPlatform(const QString& platform);
    void setAccountId(const QString& id);
    bool onFacebook() const { return _platform.toUpper() == QLatin1String("FACEBOOK"); }

    // A new list of posts: no post is expanded any more and no comments are held.
    void setInstagramPosts(const QList<InstagramPost>& posts);
    void setFacebookPosts(const QList<FacebookPost>& posts);
    // JSON posts as the public-post reads give them (any value; non-objects become "unknown_<i>").
    void setJsonPosts(const QList<ordered_json>& posts);
    Q_INVOKABLE void setVariantPosts(const QVariantList& posts);

    static inline const QString commentsFailedText = QStringLiteral("I couldn't load the comments just now. Please try again.");

    // A tap on a card: collapses the expanded post, or expands this one and loads its comments.
    Q_INVOKABLE void togglePost(const QString& postId);
    // Try again: the expanded post's comments read again.
    Q_INVOKABLE void reloadComments();
    Q_INVOKABLE void setHidden(const QString& commentId, bool hidden);
    Q_INVOKABLE void deleteComment(const QString& commentId);
    // A reply box typed into, opened or closed (Cancel keeps the text for the next Reply).
    Q_INVOKABLE void keepReplyDraft(const QString& commentId, const QString& text, bool open);
    // Sends a reply; replyFinished tells the tile how it went (a sent one empties and closes its
    // box, a failed one keeps the typed text).
    Q_INVOKABLE void reply(const QString& commentId, const QString& text);
    Q_INVOKABLE void showInsights(const QString& postId);
    // Where a tapped video plays: "panel" (opened in the side panel at an expanded width),
    // "dialog" (the caller opens the video dialog), or "" for an address that is not http(s).
    Q_INVOKABLE QString openVideo(const QString& url, qreal windowWidth);

signals:
    void platformChanged();
    void expandedIdChanged();
    void replyDraftsChanged();
    void replyFinished(const QString& commentId, bool sent);

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    bool _insightsFromFigures = false;
    void replacePosts(const QList<NormalizedPost>& posts);
    void collapse();
    QCoro::Task<bool> loadComments(QString postId);
    // Where a comment's reply words wait beyond the page ("reply:<platform>:<account>:<comment>").
    QString replyDraftTarget(const QString& commentId) const;
    // The comments just read take up the words kept for them beyond the page.
    void restoreReplyDrafts();

    QString _platform, _accountId, _expandedId;
    QList<NormalizedPost> _normalized;
    QVariantMap _replyDrafts;
    RecordListModel* _posts = nullptr;
    RecordListModel* _comments = nullptr;
};
