#pragma once
// One item of the updates feed: the one the feed hands over, or one post loaded by its id on a
// platform ("/updates/:postId?platform="). Titles and icons read the platform name the feed
// stored ("X (Twitter)", "News"); a link opens only with http or https.
#include "core/qml_properties.h"
#include "models/social_update.h"
#include "view_models/async_view_model.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class UpdateDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, hasUpdate, updateChanged, _update.has_value())
    // "Loading…" while the post loads, "Post unavailable" without one, else the platform's name.
    COMPUTED_PROPERTY(QString, pageTitle, updateChanged)
    // Why there is no post: "Post not found in your library." (then `empty`) or, after a failed
    // read, "Couldn't load the post." (then `errorMessage`).
    READ_PROPERTY(QString, message, updateChanged, _message)
    READ_PROPERTY(QString, platformName, updateChanged, _update ? displayName(*_update) : QString())
    READ_PROPERTY(QString, platformIcon, updateChanged, _update ? iconOf(*_update) : QString())
    READ_PROPERTY(QString, dateText, updateChanged, _update ? _update->formattedDate() : QString())
    READ_PROPERTY(QString, headline, updateChanged, _update ? _update->title : QString())
    READ_PROPERTY(QString, source, updateChanged, _update ? _update->source.value_or(QString()) : QString())
    READ_PROPERTY(QString, imageUrl, updateChanged, _update ? _update->imageUrl.value_or(QString()) : QString())
    READ_PROPERTY(QString, markdown, updateChanged, _update ? markdownOf(*_update) : QString())
    READ_PROPERTY(QString, url, updateChanged, _update ? _update->url : QString())
    // The link card and "Open source" show only for a web address.
    COMPUTED_PROPERTY(bool, canOpen, updateChanged)
    // ["likes: 12", "shares: 3"] in the map's order.
    COMPUTED_PROPERTY(QStringList, engagementChips, updateChanged)
public:
    static inline const QString notFoundText = QStringLiteral("Post not found in your library.");
    static inline const QString failedText = QStringLiteral("Couldn't load the post.");

    explicit UpdateDetailViewModel(QObject* parent = nullptr);

    using Read = std::function<QCoro::Task<std::optional<SocialUpdate>>(QString platform, QString postId)>;
    void setReadForTesting(Read read) { _read = std::move(read); }

    const std::optional<SocialUpdate>& update() const { return _update; }

    // The update the feed hands over (its toJson text, which keeps the engagement's order):
    // shown as it is, never reloaded.
    Q_INVOKABLE void show(const QString& updateJson);
    // Loads the post `postId` of `platform` once.
    Q_INVOKABLE void open(const QString& postId, const QString& platform);
    // Reads the post opened by id again (after a failed read).
    Q_INVOKABLE void retry();
    Q_INVOKABLE void openSource();
    Q_INVOKABLE void bindScreenContext(SingleEntityScreenContext* context);

    static QString displayName(const SocialUpdate& update);
    static QString iconOf(const SocialUpdate& update);
    // The story, then "**Relevance Rating**: 7.3/10" and "**Why This Matters**: ..." when present.
    static QString markdownOf(const SocialUpdate& update);
    // id, title, platform, publishedAt, url (when not empty), relevanceScore (when present).
    static ordered_json envelope(const SocialUpdate& update);

signals:
    void updateChanged();

private:
    QCoro::Task<void> loadPost(QString postId, QString platform);

    Read _read;
    std::optional<SocialUpdate> _update;
    QString _message;
    // The post opened by id.
    QString _postId;
    QString _platform;
};
