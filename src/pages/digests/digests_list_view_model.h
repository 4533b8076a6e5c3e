#pragma once
// The brief history: every brief, 20 a page as the end of the list comes within 200 pixels,
// grouped under their calendar date ("Today", "Yesterday", "Mar 7"; a date of another year with
// its year). A failed first page shows the error with Retry; a failed further page keeps its
// number and is asked again on the next scroll.
#include "core/qml_properties.h"
#include "models/digest.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class DigestsListViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    // [{"key": "2026-03-07", "label": "Mar 7", "digests": [row, ...]}, ...] in order of first
    // appearance.
    READ_PROPERTY(QVariantList, groups, groupsChanged, _groups)
public:
    static constexpr double nextPageDistance = 200;
    static inline const QString loadFailedText = QStringLiteral("Couldn't load your digests.");

    explicit DigestsListViewModel(QObject* parent = nullptr);

    using Fetch = std::function<QCoro::Task<DigestListResponse>(int page)>;
    void setFetchForTesting(Fetch fetch) { _fetch = std::move(fetch); }
    void setTodayForTesting(std::function<QDate()> today) { _today = std::move(today); }

    Q_INVOKABLE void start() { _pages->reload(); }
    Q_INVOKABLE void refresh() { _pages->reload(); }
    Q_INVOKABLE void onScroll(double position, double maxExtent);
    // The route of a digest's detail page.
    Q_INVOKABLE QString routeOf(const QString& digestId) const;

    // A card: id, name, time, preview, hasAudio, and the group it goes under.
    static QVariantMap rowOf(const Digest& digest, const QDate& today);
    static QString groupLabel(const Digest& digest, const QDate& today);

signals:
    void groupsChanged();

private:
    void regroup();

    Fetch _fetch;
    std::function<QDate()> _today;
    QVariantList _groups;
    PaginatedListController* _pages;
};
