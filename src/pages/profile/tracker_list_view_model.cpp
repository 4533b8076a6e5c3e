#include "pages/profile/tracker_list_view_model.h"

#include "core/permission_utils.h"
#include "pages/profile/social_profile.h"
#include "pages/profile/tracker_rules.h"
#include "services/tracking_service.h"
#include "theme/provider_icons.h"
#include "services/error_translator.h"

#include <QPointer>

TrackerListViewModel::TrackerListViewModel(QObject* parent)
    : AsyncViewModel(parent), _pages(new PaginatedListController(this)),
      _canManage(PermissionUtils::hasPermission(QStringLiteral("social_media_management")))
{
    _pages->setPageSize(20);
    _pages->setScrollThreshold(0.8);
    _pages->setFetcher([this](int page, int limit) -> QCoro::Task<ListPage> {
        const QString type = _type;
        auto task = TrackingService::getTrackedItems(PaginationParams(page, limit), type);
        const auto answer = co_await std::move(task);
        ListPage out;
        for (const auto& item : answer.items) {
            QVariantMap row = item;
            // The rows are keyed by the tracker's id ("id", else "_id").
            row.insert(QStringLiteral("trackerId"), TrackingService::idOf(item));
            out.items << row;
        }
        out.page = answer.pagination.page;
        out.limit = answer.pagination.limit;
        out.total = answer.pagination.total;
        out.hasNext = answer.pagination.hasNext;
        co_return out;
    });
    _pages->setIdKey(QStringLiteral("trackerId"));
    followList(_pages);
}

QString TrackerListViewModel::title() const { return TrackerRules::listTitle(_type); }
QString TrackerListViewModel::addTip() const { return TrackerRules::addTip(_type); }
QString TrackerListViewModel::emptyTitle() const { return TrackerRules::emptyTitle(_type); }
QString TrackerListViewModel::loadMoreFailedText() const { return TrackerRules::loadMoreFailedText(_type); }
QString TrackerListViewModel::emptyLine() const { return TrackerRules::emptyLine(_type); }
QString TrackerListViewModel::card() const { return TrackerRules::cardOf(_type); }
QString TrackerListViewModel::platform() const { return SocialProfile::platformOf(_type); }
bool TrackerListViewModel::opensDetail() const { return TrackerRules::opensDetail(_type); }
QString TrackerListViewModel::emptyIcon() const { return providerIconAsset(_type); }

void TrackerListViewModel::remove(const QString& id) { auto task = removeTask(id); }

QCoro::Task<bool> TrackerListViewModel::removeTask(QString id)
{
    if (!_canManage)
        co_return false;
    const QVariantMap item = _pages->rows()->record(id).toMap();
    const QString name = QLatin1Char('"') + TrackerRules::nameOf(item) + QLatin1Char('"');
    const QString trackerId = TrackingService::idOf(item);
    const QString type = _type;
    Question question{QStringLiteral("Remove tracker"), QStringLiteral("Remove"),
                      QStringLiteral("Remove ") + name + QStringLiteral(" from tracking?")};
    Outcome outcome;
    outcome.successTitle = QStringLiteral("Removed ") + name + QStringLiteral(" from tracking");
    outcome.failTitle = QStringLiteral("Failed to remove ") + name;
    outcome.failTextOf = [](const std::exception& e) { return refusalText(e).value_or(friendlyErrorMessage(e)); };
    QPointer<PaginatedListController> pages(_pages);
    auto task = confirmThenAct(
        question,
        [trackerId, type]() -> QCoro::Task<void> {
            auto call = TrackingService::deleteTrackedItem(trackerId, type);
            co_await std::move(call);
        },
        outcome,
        [pages] {
            if (pages)
                pages->reload();
        });
    co_return co_await std::move(task);
}
