#pragma once
// Everything the system knows of the user's connected social accounts. Stateless: the account
// list comes from the main API ("/sm-accounts/<userId>"), the content of an Instagram account or
// Facebook page (posts, profile, comments and their moderation, post insights, public posts of
// pages the user does not own) from the social-media host, all through the one shared client.
// Every request that names the user sends "userId", read when the call starts (the cached session
// context's, else the signed-in user's); the services behind it take the owner from the token.
// Each failure prints "[SMAccountService] <operation> error: ..." and reaches the caller unchanged.
// A post's comments and their moderation show no client toast of a failure: the comment list that
// asked tells it in its own words.
#include "models/sm_account/sm_account.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace SMAccountService {
// The user id the requests name: the session context's, else the current user's, else empty.
QString userId();

// "SOCIAL" or "WHATSAPP". An empty user id (nobody signed in) sends nothing and fails.
QCoro::Task<QList<SMAccount>> getAccounts(QString category);

QCoro::Task<QList<InstagramPost>> getInstagramPosts(QString accountId);
QCoro::Task<QList<FacebookPost>> getFacebookPosts(QString pageId);
QCoro::Task<InstagramProfile> getInstagramProfile(QString accountId);
QCoro::Task<FacebookProfile> getFacebookProfile(QString pageId);
QCoro::Task<QList<InstagramComment>> getInstagramComments(QString accountId, QString mediaId);
QCoro::Task<QList<FacebookComment>> getFacebookComments(QString pageId, QString postId);

QCoro::Task<void> hideInstagramComment(QString accountId, QString commentId, bool hidden);
QCoro::Task<void> hideFacebookComment(QString pageId, QString commentId, bool hidden);
QCoro::Task<void> deleteInstagramComment(QString accountId, QString commentId);
QCoro::Task<void> deleteFacebookComment(QString pageId, QString commentId);
QCoro::Task<void> replyToInstagramComment(QString accountId, QString commentId, QString message);
QCoro::Task<void> replyToFacebookComment(QString pageId, QString commentId, QString message);

// The platform's insight keys, passed through unread.
QCoro::Task<QVariantMap> getInstagramPostInsights(QString accountId, QString mediaId);
QCoro::Task<QVariantMap> getFacebookPostInsights(QString pageId, QString postId, std::optional<QString> contentType);
QCoro::Task<QVariantMap> getLinkedInPostInsights(QString providerId, QString postUrn);

// Posts of pages the user does not own, as the host sends them (no records).
QCoro::Task<QList<QVariantMap>> getPublicInstagramPosts(QString handle);
QCoro::Task<QList<QVariantMap>> getPublicFacebookPosts(QString pageUrl);
}  // namespace SMAccountService

// The result rules of the social-media host's answers, apart so that they can be read alone.
namespace SMAccountResults {
QList<SMAccount> accounts(const ordered_json& body);
// "data"."data" when "data" is an object, "data" when it is a list; else nothing.
const ordered_json* nestedList(const ordered_json& body);
// "data" (its first element when a non-empty list) as an object, else {}.
ordered_json singleProfile(const ordered_json& body);
QVariantMap object(const ordered_json& body);
QList<QVariantMap> publicPosts(const ordered_json& body);
QList<FacebookPost> facebookPosts(const ordered_json& body);
ordered_json facebookProfile(const ordered_json& body);
}  // namespace SMAccountResults
