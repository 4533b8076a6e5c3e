#include "services/menu_counts_bus.h"

#include "services/auth_service.h"
#include "services/console_log_service.h"
#include "services/dio_client.h"
#include "services/service_locator.h"
#include "state/entity_refresh_bus.h"

#include <QPointer>

MenuCountsBus& MenuCountsBus::instance()
{
    static MenuCountsBus* bus = new MenuCountsBus();
    return *bus;
}

MenuCountsBus::MenuCountsBus()
{
    connect(&EntityRefreshBus::instance(), &EntityRefreshBus::changed, this, &MenuCountsBus::_onEntitiesChanged);
    // Every kind of record counts somewhere in the menus (a plan archived, a check-in approved in
    // a conversation): once the menus have their counts, each announced change reads them again.
    // The three kinds the refresh bus counts arrive through it as well, and start one fetch
    // between them.
    connect(&EntityChanges::instance(), &EntityChanges::changed, this, [this] {
        if (_loaded)
            refresh();
    });
    connect(&ServiceLocator::instance().authService(), &AuthService::signedOut, this, &MenuCountsBus::clear);
}

void MenuCountsBus::_onEntitiesChanged()
{
    const int sum = EntityRefreshBus::instance().sum();
    if (sum == _lastSeenRevisionSum)
        return;
    _lastSeenRevisionSum = sum;
    refresh();
}

void MenuCountsBus::ensureLoaded()
{
    if (_loaded || _inFlight)
        return;
    refresh();
}

void MenuCountsBus::clear()
{
    ++_generation;
    _inFlight = false;
    const bool hadAny = _loaded || !(_counts == MenuCounts{});
    _counts = {};
    _loaded = false;
    if (hadAny)
        emit changed();
}

QCoro::Task<void> MenuCountsBus::refresh()
{
    if (_inFlight)
        co_return;
    _inFlight = true;
    const int generation = _generation;
    try {
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/dashboard/menu-counts"));
        if (generation != _generation)
            co_return;
        const ordered_json body = response.json();
        const auto* status = Json::field(body, "status");
        const auto* data = Json::field(body, "data");
        if (status && status->is_string() && status->get<std::string>() == "ok" && data && data->is_object()) {
            _counts = MenuCounts::fromJson(*data);
            _loaded = true;
            emit changed();
        }
    } catch (const std::exception& e) {
        if (generation != _generation)
            co_return;
        debugPrint(QStringLiteral("[MenuCountsBus] fetch failed: ") + QString::fromUtf8(e.what()));
        if (!_loaded) {
            _loaded = true;
            emit changed();
        }
    }
    _inFlight = false;
}
