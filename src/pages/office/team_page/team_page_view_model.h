#pragma once
// "/team": the members of the workspace's team, 20 a page, the next page asked for once the end
// of the list comes within 200 px; statistics of the members loaded so far; each card opens the
// member's page. A failed read shows the error view ("Failed to load team members"), never the
// empty one. The pages come through a PaginatedListController, so a refresh drops the late
// answer of an older page; the cards are its row model (`rows`, keyed by the member's user id), so
// a page that arrives adds its cards without the view making the others again.
#include "core/qml_properties.h"
#include "models/pagination/pagination_models.h"
#include "models/team_member.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QColor>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class TeamPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    CONSTANT_PROPERTY(RecordListModel*, rows, _pages->rows())
    READ_PROPERTY(QVariantList, members, changed, _pages->rows()->rows())
    // Total, Admins, Members, and Viewers only when a loaded member is a viewer.
    COMPUTED_PROPERTY(QVariantList, stats, changed)
    READ_PROPERTY(bool, hasMore, changed, !_pages->hasReachedEnd() && _pages->count() > 0)
    READ_PROPERTY(bool, loadingMore, changed, _pages->isLoadingMore())
public:
    static constexpr int pageSize = 20;
    static inline const QString loadFailedText = QStringLiteral("Failed to load team members");
    using Fetch = std::function<QCoro::Task<PaginatedResponse<TeamMember>>(int page, int limit)>;

    explicit TeamPageViewModel(QObject* parent = nullptr);
    void setFetchForTesting(Fetch fetch) { _fetch = std::move(fetch); }

    // The colour of a role's ring, initial and tag: exact upper-case texts only.
    static QColor roleColor(const QString& role, const QColor& fallback);
    // One member as its card shows it.
    static QVariantMap card(const TeamMember& member);

    Q_INVOKABLE void start();
    Q_INVOKABLE void refresh();
    // The list was scrolled: the next page once the end is within 200 px.
    Q_INVOKABLE void scrolled(double contentY, double viewHeight, double contentHeight);
    Q_INVOKABLE void open(const QString& userId);

signals:
    void changed();
    void pushRoute(const QString& location);

protected:
    // A member changed elsewhere: page 1 again.
    QCoro::Task<void> reloadAfterAction() override;

private:
    Fetch _fetch;
    PaginatedListController* _pages;
};
