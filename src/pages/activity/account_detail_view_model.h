#pragma once
// The account page ("/your-activity/:platform/:platformUserId") of an Instagram account or a
// Facebook page: its profile and its recent posts, two sections loaded side by side, each with its
// own loading state, error and retry. Any other platform shows a placeholder and asks nothing.
#include "core/qml_properties.h"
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
    READ_PROPERTY(bool, shown, profileChanged, _shown)
    READ_PROPERTY(QString, picture, profileChanged, _picture)
    READ_PROPERTY(QString, name, profileChanged, _name)
    READ_PROPERTY(QString, subtitle, profileChanged, _subtitle)
    READ_PROPERTY(QVariantList, stats, profileChanged, _stats)
    // What the error strip says: "Could not load profile: <the failure>" (see profileErrorText).
    READ_PROPERTY(QString, errorText, errorMessageChanged,
                  errorMessage().isEmpty() ? QString() : AccountDetail::profileErrorText(errorMessage()))
public:
    AccountProfileSection(QString platform, QString id, QObject* parent);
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
    CONSTANT_PROPERTY(SocialPostListViewModel*, list, _list)
    CONSTANT_PROPERTY(RecordListModel*, rows, _list->posts())
public:
    AccountPostsSection(QString platform, QString id, QObject* parent);
    Q_INVOKABLE void reload() { fetch(); }
    QCoro::Task<bool> fetch();

private:
    QString _platform, _id;
    SocialPostListViewModel* _list = nullptr;
};

class AccountDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, title, routeChanged, AccountDetail::platformLabel(_platform))
    READ_PROPERTY(QString, icon, routeChanged, AccountDetail::platformIcon(_platform))
    COMPUTED_PROPERTY(bool, supported, routeChanged)
    READ_PROPERTY(AccountProfileSection*, profile, routeChanged, _profile)
    READ_PROPERTY(AccountPostsSection*, posts, routeChanged, _posts)
    // Until both sections have answered (the pull-to-refresh indicator).
    COMPUTED_PROPERTY(bool, refreshing, refreshingChanged)
public:
    explicit AccountDetailViewModel(QObject* parent = nullptr);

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
