#pragma once
// The account page ("/your-activity/:platform/:platformUserId") of an Instagram account or a
// Facebook page: its profile and its recent posts, two sections loaded side by side, each with its
// own loading state, error and retry. Any other platform shows a placeholder and asks nothing.
#include "pages/activity/social_post_list_view_model.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace AccountDetail {
// "Could not load profile: <failure>" when the failure's text is at most 100 characters long,
// else "Could not load profile".
QString profileErrorText(const QString& failure);
// The platform's label as the page's title ("Instagram", "Twitter / X", any other the text as given)
// and its icon name ("activity" for any other).
QString platformLabel(const QString& platform);
QString platformIcon(const QString& platform);
}  // namespace AccountDetail

// The profile: the header's picture, name, subtitle and stats ({label, value}, values formatted).
class AccountProfileSection : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of AccountDetailViewModel")
    Q_PROPERTY(bool shown READ shown NOTIFY profileChanged)
    Q_PROPERTY(QString picture READ picture NOTIFY profileChanged)
    Q_PROPERTY(QString name READ name NOTIFY profileChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY profileChanged)
    Q_PROPERTY(QVariantList stats READ stats NOTIFY profileChanged)
    // What the error strip says: "Could not load profile: <the failure>" (see profileErrorText).
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorMessageChanged)
public:
    AccountProfileSection(QString platform, QString id, QObject* parent);
    bool shown() const { return _shown; }
    QString picture() const { return _picture; }
    QString name() const { return _name; }
    QString subtitle() const { return _subtitle; }
    QVariantList stats() const { return _stats; }
    QString errorText() const { return errorMessage().isEmpty() ? QString() : AccountDetail::profileErrorText(errorMessage()); }
    // Retry and refresh.
    Q_INVOKABLE void reload() { fetch(); }
    QCoro::Task<bool> fetch();
signals:
    void profileChanged();

private:
    QString _platform, _id;
    bool _shown = false;
    QString _picture, _name, _subtitle;
    QVariantList _stats;
};

// The posts, handed to the post list (its card rows, expansion and comments) once loaded.
class AccountPostsSection : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of AccountDetailViewModel")
    Q_PROPERTY(SocialPostListViewModel* list READ list CONSTANT)
    Q_PROPERTY(RecordListModel* rows READ rows CONSTANT)
public:
    AccountPostsSection(QString platform, QString id, QObject* parent);
    SocialPostListViewModel* list() const { return _list; }
    RecordListModel* rows() const { return _list->posts(); }
    Q_INVOKABLE void reload() { fetch(); }
    QCoro::Task<bool> fetch();

private:
    QString _platform, _id;
    SocialPostListViewModel* _list = nullptr;
};

class AccountDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY routeChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY routeChanged)
    Q_PROPERTY(bool supported READ supported NOTIFY routeChanged)
    Q_PROPERTY(AccountProfileSection* profile READ profile NOTIFY routeChanged)
    Q_PROPERTY(AccountPostsSection* posts READ posts NOTIFY routeChanged)
    // Until both sections have answered (the pull-to-refresh indicator).
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
public:
    explicit AccountDetailViewModel(QObject* parent = nullptr);

    QString title() const { return AccountDetail::platformLabel(_platform); }
    QString icon() const { return AccountDetail::platformIcon(_platform); }
    bool supported() const;
    AccountProfileSection* profile() const { return _profile; }
    AccountPostsSection* posts() const { return _posts; }
    bool refreshing() const;

    // The route's two path parameters; both sections start loading at once when supported.
    Q_INVOKABLE void open(const QString& platform, const QString& platformUserId);
    // Pull-to-refresh: both sections again, side by side.
    Q_INVOKABLE void refresh();

signals:
    void routeChanged();
    void refreshingChanged();

private:
    QString _platform, _id;
    AccountProfileSection* _profile = nullptr;
    AccountPostsSection* _posts = nullptr;
};
