#pragma once
// "/profile/competitors/:competitorUserId": one competitor person with its tracked accounts and
// its recent activity, filtered by platform (chips only for platforms that have activity). The
// accounts and activity items open their links outside, http and https only. While a person is
// shown, the assistant is told who.
#include "core/qml_properties.h"
#include "models/competitor.h"
#include "view_models/async_view_model.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class CompetitorDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, loaded, detailChanged, _detail.has_value())
    COMPUTED_PROPERTY(QString, title, detailChanged)
    COMPUTED_PROPERTY(QString, initials, detailChanged)
    COMPUTED_PROPERTY(QString, trackedLine, detailChanged)
    COMPUTED_PROPERTY(QString, label, detailChanged)
    COMPUTED_PROPERTY(QVariantList, accounts, detailChanged)
    COMPUTED_PROPERTY(QString, activityHeading, detailChanged)
    // The platform chips, value and label each, made again only when the person is: a chip's
    // delegate (and the keyboard focus on it) stays when the chosen one changes, which `filter` tells.
    COMPUTED_PROPERTY(QVariantList, chips, detailChanged)
    COMPUTED_PROPERTY(QVariantList, activity, filterChanged)
    COMPUTED_PROPERTY(QString, emptyActivityText, filterChanged)
    READ_PROPERTY(QString, filter, filterChanged, _filter)
public:
    static inline const QString notLoadedText = QStringLiteral("Could not load competitor");

    explicit CompetitorDetailViewModel(QObject* parent = nullptr);

    using Fetch = std::function<QCoro::Task<std::optional<CompetitorDetail>>(QString id)>;
    void setFetchForTesting(Fetch fetch) { _fetch = std::move(fetch); }
    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    QStringList availablePlatforms() const;
    // What the assistant is told: id, name, platforms, tracked and recent counts, window.
    std::optional<ordered_json> snapshotEnvelope() const;

    Q_INVOKABLE void start(const QString& competitorUserId);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void setFilter(const QString& platform);
    // Opens the account's profile (by index) or an activity item's link; only http and https.
    Q_INVOKABLE bool openAccount(int index);
    Q_INVOKABLE bool openActivity(int index);
    Q_INVOKABLE void bindScreenContext(SingleEntityScreenContext* context);

signals:
    void detailChanged();
    void filterChanged();

private:
    QList<CompetitorActivityItem> filteredActivity() const;

    Fetch _fetch;
    std::function<QDateTime()> _clock;
    QString _id;
    std::optional<CompetitorDetail> _detail;
    QString _filter = QStringLiteral("ALL");
};
