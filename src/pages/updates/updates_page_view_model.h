#pragma once
// The updates feed: one platform choice and optionally one day, 20 a page from page 0 as the end
// of the list comes within 200 pixels. A first page is always asked of the service (forced past
// the cache); further pages may come from the five-minute cache. A change of platform or day, a
// pull and Retry start over, and only the latest load's answer is shown. A failed first page
// shows "Failed to load updates" with Retry; a failed further page is asked again on the next
// scroll; a page of fewer than 20 ends the feed.
#include "core/qml_properties.h"
#include "models/social_update.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class UpdatesPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    READ_PROPERTY(int, selectedPlatform, filtersChanged, _platform)
    COMPUTED_PROPERTY(QString, platformLabel, filtersChanged)
    // [{"label", "value" (index), "icon", "selected"}] for the platform menu.
    COMPUTED_PROPERTY(QVariantList, platformEntries, filtersChanged)
    READ_PROPERTY(bool, hasDate, filtersChanged, _date.isValid())
    READ_PROPERTY(QDate, selectedDate, filtersChanged, _date)
    // "All Dates", or "05/03/2025".
    COMPUTED_PROPERTY(QString, dateFilterText, filtersChanged)
    COMPUTED_PROPERTY(QString, emptyTitle, filtersChanged)
    COMPUTED_PROPERTY(QString, emptyText, filtersChanged)
    COMPUTED_PROPERTY(QString, emptyIcon, filtersChanged)
    COMPUTED_PROPERTY(QString, summary, summaryChanged)
    COMPUTED_PROPERTY(QVariantList, snapshotItems, summaryChanged)
public:
    static constexpr double nextPageDistance = 200;
    static inline const QString loadFailedText = QStringLiteral("Failed to load updates");

    explicit UpdatesPageViewModel(QObject* parent = nullptr);

    using Fetch = std::function<QCoro::Task<std::optional<QList<SocialUpdate>>>(QString type, std::optional<QString> date,
                                                                                bool force, int page)>;
    void setFetchForTesting(Fetch fetch) { _fetch = std::move(fetch); }

    QString contentType() const;

    Q_INVOKABLE void start() { _pages->reload(); }
    Q_INVOKABLE void refresh() { _pages->reload(); }
    Q_INVOKABLE void selectPlatform(int index);
    Q_INVOKABLE void selectDate(const QDate& date);
    Q_INVOKABLE void clearDateFilter();
    Q_INVOKABLE void onScroll(double position, double maxExtent);
    // The day the date dialog opens on: the selected one, else today.
    Q_INVOKABLE QDate dialogDate() const;
    // Opens the update of a row: its page, handed the update as it is (no reload).
    Q_INVOKABLE void open(int row);

    // A row of the feed: what the update row shows, and "json" (the update's toJson text) for
    // the detail page.
    static QVariantMap rowOf(const SocialUpdate& update, const QString& rowKey);

signals:
    void filtersChanged();
    void summaryChanged();
    void openUpdate(const QString& location, const QString& updateJson);

private:
    Fetch _fetch;
    int _platform = 0;
    QDate _date;
    PaginatedListController* _pages;
};
