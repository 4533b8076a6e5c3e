#pragma once
// What the benches of the home's widgets share: modules' data in the widget cache, as a session
// left it, and an orchestrator with a list provider for each module.
#include "models/json_reader.h"
#include "providers/widget_providers.h"
#include "services/service_locator.h"
#include "services/widget_cache_service.h"
#include "services/widget_orchestrator.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <memory>
#include <string>

namespace bench {

// `count` modules named `prefix` and their number in two digits, each with `rows` preview rows
// (then `remainder` more, when above 0), an analysis and one suggested action (two with
// `twoActions`).
struct CachedModules {
    const char* prefix;
    int count;
    int rows;
    int remainder;
    bool twoActions;

    QString id(int i) const { return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i, 2, 10, QLatin1Char('0')); }

    ordered_json data(int i) const
    {
        ordered_json items = ordered_json::array();
        for (int k = 0; k < rows; ++k)
            items.push_back({{"id", "row" + std::to_string(k)},
                             {"title", "Row " + std::to_string(k) + " of module " + std::to_string(i)},
                             {"subtitle", "Updated " + std::to_string(k + 1) + "h ago"},
                             {"trailing", {{"kind", "badge"}, {"value", std::to_string(k * 7 + i)}, {"tone", "info"}}}});
        ordered_json module{{"shapeId", Json::sstr(id(i))}, {"previewItems", items}};
        if (remainder > 0)
            module["previewRemainder"] = remainder;
        module["analysis"] = {{"headline", "Module " + std::to_string(i) + " moved this week"},
                              {"bullets", {"Up on last week", "Two new sources"}}};
        ordered_json actions = ordered_json::array({{{"title", "Look at the new rows"}, {"tone", "info"}, {"route", "/tasks"}}});
        if (twoActions)
            actions.push_back({{"title", "Share the summary"}, {"tone", "neutral"}, {"route", "/team"}});
        module["suggestedActions"] = actions;
        module["supportedSizes"] = {"small", "medium", "large"};
        return module;
    }

    // Every module's data in the widget cache, fetched now.
    void cache() const
    {
        WidgetCacheService cache;
        for (int i = 0; i < count; ++i)
            QCoro::waitFor(cache.saveModuleData(id(i), data(i), QDateTime::currentDateTime(), QStringLiteral("h%1").arg(i)));
    }

    // An orchestrator started on the cache with a list provider for each module, registered with
    // the service locator (the caller unregisters it).
    std::unique_ptr<WidgetOrchestrator> orchestrator() const
    {
        auto orchestrator = std::make_unique<WidgetOrchestrator>();
        QCoro::waitFor(orchestrator->initialize());
        for (int i = 0; i < count; ++i)
            orchestrator->registerProvider(std::make_unique<GenericListWidgetProvider>(
                id(i), 10, QStringLiteral("Module %1").arg(i), 57548, QStringLiteral("rows")));
        ServiceLocator::instance().registerWidgetOrchestrator(orchestrator.get());
        return orchestrator;
    }
};

}  // namespace bench
