#include "services/event_service.h"

#include "repositories/calendar_event_repository.h"
#include "utils/debug_print.h"

CalendarEventRepository& EventService::_repository()
{
    static CalendarEventRepository* repository = new CalendarEventRepository();
    return *repository;
}

QCoro::Task<std::optional<QList<TrackedEvent>>> EventService::getActiveEvents()
{
    debugPrint(QStringLiteral("🗓️ [EventService] getActiveEvents called with forceRefresh: true"));
    try {
        const auto page = co_await _repository().getEvents();
        debugPrint(QStringLiteral("🗓️ [EventService] Repository returned ") + QString::number(page.items.size()) +
                   QStringLiteral(" events"));
        co_return page.items;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("🗓️ [EventService] Failed to fetch active events: ") + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}
