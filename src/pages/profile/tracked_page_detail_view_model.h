#pragma once
// A tracked Facebook page or Instagram account opened from its tracker: its header from the
// tracked item, and its recent public posts read live from the social host (by the page's address
// or the account's handle). Tells the assistant which page is on screen.
#include "models/json_reader.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "widgets/mixins/screen_context_mixins.h"

class TrackedPageDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString platform READ platform NOTIFY itemChanged)
    Q_PROPERTY(QVariantMap item READ item NOTIFY itemChanged)
    Q_PROPERTY(QString title READ title NOTIFY itemChanged)
    Q_PROPERTY(QString headerPlatform READ headerPlatform NOTIFY itemChanged)
    Q_PROPERTY(QVariantList posts READ posts NOTIFY postsChanged)
public:
    explicit TrackedPageDetailViewModel(QObject* parent = nullptr) : AsyncViewModel(parent) {}

    QString platform() const { return _platform; }
    QVariantMap item() const { return _item; }
    QString title() const;
    // The header reads the item as a Facebook page for "facebook", else as an Instagram account.
    QString headerPlatform() const
    {
        return _platform == QLatin1String("facebook") ? QStringLiteral("facebook") : QStringLiteral("instagram");
    }
    QVariantList posts() const { return _posts; }

    // The page opens: the item and its platform, then the posts' first load.
    Q_INVOKABLE void start(const QString& platform, const QVariantMap& item);
    // Pull to refresh and the post list's retry: loading again, the error cleared first.
    Q_INVOKABLE void refresh() { auto task = loadPosts(); }
    Q_INVOKABLE void bindScreenContext(SingleEntityScreenContext* context);
    QCoro::Task<bool> loadPosts();

    // What the assistant is told of the item: id (id, else username, else url), the platform, and
    // the name, username, handle, url and follower count when present.
    static ordered_json envelope(const QString& platform, const QVariantMap& item);

signals:
    void itemChanged();
    void postsChanged();

private:
    QString _platform;
    QVariantMap _item;
    QVariantList _posts;
};
