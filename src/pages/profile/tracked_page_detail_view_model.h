#pragma once
// A tracked Facebook page or Instagram account opened from its tracker: its header from the
// tracked item, and its recent public posts read live from the social host (by the page's address
// or the account's handle). Tells the assistant which page is on screen.
#include "core/qml_properties.h"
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
    READ_PROPERTY(QString, platform, itemChanged, _platform)
    READ_PROPERTY(QVariantMap, item, itemChanged, _item)
    COMPUTED_PROPERTY(QString, title, itemChanged)
    Q_PROPERTY(QString headerPlatform READ headerPlatform NOTIFY itemChanged)
    READ_PROPERTY(QVariantList, posts, postsChanged, _posts)
public:
    explicit TrackedPageDetailViewModel(QObject* parent = nullptr) : AsyncViewModel(parent) {}

    // The header reads the item as a Facebook page for "facebook", else as an Instagram account.
    QString headerPlatform() const
    {
        return _platform == QLatin1String("facebook") ? QStringLiteral("facebook") : QStringLiteral("instagram");
    }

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
