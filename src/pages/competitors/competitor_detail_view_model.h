#pragma once
// "/profile/competitors/:competitorUserId": one competitor person with its tracked accounts and
// its recent activity, filtered by platform (chips only for platforms that have activity). The
// accounts and activity items open their links outside, http and https only. While a person is
// shown, the assistant is told who.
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
    Q_PROPERTY(bool loaded READ loaded NOTIFY detailChanged)
    Q_PROPERTY(QString title READ title NOTIFY detailChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY detailChanged)
    Q_PROPERTY(QString trackedLine READ trackedLine NOTIFY detailChanged)
    Q_PROPERTY(QString label READ label NOTIFY detailChanged)
    Q_PROPERTY(QVariantList accounts READ accounts NOTIFY detailChanged)
    Q_PROPERTY(QString activityHeading READ activityHeading NOTIFY detailChanged)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY filterChanged)
    Q_PROPERTY(QVariantList activity READ activity NOTIFY filterChanged)
    Q_PROPERTY(QString emptyActivityText READ emptyActivityText NOTIFY filterChanged)
    Q_PROPERTY(QString filter READ filter NOTIFY filterChanged)
public:
    static inline const QString notLoadedText = QStringLiteral("Could not load competitor");

    explicit CompetitorDetailViewModel(QObject* parent = nullptr);

    using Fetch = std::function<QCoro::Task<std::optional<CompetitorDetail>>(QString id)>;
    void setFetchForTesting(Fetch fetch) { _fetch = std::move(fetch); }
    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    bool loaded() const { return _detail.has_value(); }
    QString title() const;
    QString initials() const;
    QString trackedLine() const;
    QString label() const;
    QVariantList accounts() const;
    QString activityHeading() const;
    QVariantList chips() const;
    QVariantList activity() const;
    QString emptyActivityText() const;
    QString filter() const { return _filter; }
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
