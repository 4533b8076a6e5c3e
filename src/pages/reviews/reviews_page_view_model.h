#pragma once
// The reviews list: the customer reviews of the current operated subject, filtered by state
// (drafted first), provider and rating, paged by the service's cursor as the end of the list
// comes within 200 pixels. A filter change, a reload or a switch of the operated subject loads
// page 1 again, and only the latest query's answer is shown (the list controller drops the older
// ones). A failed first page shows the error view with Retry; a failed next page keeps its cursor
// and asks again on the next scroll.
#include "core/qml_properties.h"
#include "models/review/review.h"
#include "services/reviews_service.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <map>
#include <memory>

class ReviewsPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    READ_PROPERTY(QString, stateFilter, filtersChanged, _state)
    COMPUTED_PROPERTY(QString, stateLabel, filtersChanged)
    COMPUTED_PROPERTY(QString, providerLabel, filtersChanged)
    READ_PROPERTY(bool, providerActive, filtersChanged, !_provider.isEmpty())
    COMPUTED_PROPERTY(QString, ratingLabel, filtersChanged)
    READ_PROPERTY(bool, ratingActive, filtersChanged, _rating > 0)
    COMPUTED_PROPERTY(QVariantList, stateEntries, filtersChanged)
    COMPUTED_PROPERTY(QVariantList, providerEntries, filtersChanged)
    COMPUTED_PROPERTY(QVariantList, ratingEntries, filtersChanged)
    COMPUTED_PROPERTY(QString, emptyTitle, filtersChanged)
    COMPUTED_PROPERTY(QString, emptyText, filtersChanged)
    COMPUTED_PROPERTY(QString, summary, summaryChanged)
    // The loaded reviews as the "reviews.list" screen context tells them, in list order.
    COMPUTED_PROPERTY(QVariantList, snapshotItems, summaryChanged)
public:
    static constexpr double nextPageDistance = 200;
    static inline const QString loadFailedText = QStringLiteral("Couldn't load reviews.");

    explicit ReviewsPageViewModel(QObject* parent = nullptr);

    using List = std::function<QCoro::Task<std::optional<ReviewsService::ReviewList>>(ReviewsService::ListQuery)>;
    void setListForTesting(List list) { _listCall = std::move(list); }
    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }
    // The operated subject the list is for; by default the app's current one, followed as it changes.
    void setSubjectSourceForTesting(std::function<QString()> current) { _currentSubject = std::move(current); }

    QString subjectId() const { return _subject; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void setStateFilter(const QString& state);
    Q_INVOKABLE void setProviderFilter(const QString& provider);  // "" for every provider
    Q_INVOKABLE void setRatingFilter(int rating);                 // 0 for any rating
    // The list's scroll position and its largest one: the next page once fewer than 200 px remain.
    Q_INVOKABLE void onScroll(double position, double maxExtent);
    Q_INVOKABLE void open(int row);
    // The operated subject may have changed elsewhere.
    Q_INVOKABLE void subjectChanged();

signals:
    void filtersChanged();
    void summaryChanged();
    void pushRoute(const QString& location);

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    ReviewsService::ListQuery query() const;

    List _listCall;
    std::function<QDateTime()> _clock;
    std::function<QString()> _currentSubject;
    QString _state = QStringLiteral("drafted");
    QString _provider;
    int _rating = 0;
    QString _subject;
    bool _started = false;
    // The cursor each page is asked with, written by the answer of the page before; a new map
    // for every first page, so a superseded load writes only into its own.
    std::shared_ptr<std::map<int, QString>> _cursors;
    PaginatedListController* _pages;
};
