// The dashboard's module data as the server sends it: every module provider (the dedicated ones and
// a generic list) builds its widget over the value, and the widget's metadata is read back by each
// preview reader the tiles use; with the dashboard layout, module updates, action queues and the
// widget cache's entries read from the same value. Any of them may refuse the value (an exception
// or none); none may crash, read out of bounds or overflow.
#include "fuzz_input.h"
#include "models/dashboard_config.h"
#include "models/dashboard_module_update.h"
#include "models/home_widget.h"
#include "models/menu_counts.h"
#include "models/widget_action_queue.h"
#include "models/widget_preview.h"
#include "providers/widget_providers.h"
#include "services/widget_cache_service.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {
using FuzzInput::attempt;

const std::vector<std::unique_ptr<ModuleWidgetProvider>>& providers()
{
    static const auto all = [] {
        std::vector<std::unique_ptr<ModuleWidgetProvider>> p;
        p.push_back(std::make_unique<TaskWidgetProvider>());
        p.push_back(std::make_unique<CalendarWidgetProvider>());
        p.push_back(std::make_unique<CalendarQueueWidgetProvider>());
        p.push_back(std::make_unique<InboxQueueWidgetProvider>());
        p.push_back(std::make_unique<TodayBriefingWidgetProvider>());
        p.push_back(std::make_unique<AnalyticsWidgetProvider>());
        p.push_back(std::make_unique<ConversationsWidgetProvider>());
        p.push_back(std::make_unique<DecisionActionExecutionsWidgetProvider>());
        p.push_back(std::make_unique<GoalsWidgetProvider>());
        p.push_back(std::make_unique<StrategiesWidgetProvider>());
        p.push_back(std::make_unique<CompetitorsWidgetProvider>());
        p.push_back(std::make_unique<MentionsDossierWidgetProvider>());
        p.push_back(std::make_unique<ConstituencyHeatMapWidgetProvider>());
        p.push_back(std::make_unique<EngagementQueueWidgetProvider>());
        p.push_back(std::make_unique<MessagingQueueWidgetProvider>());
        p.push_back(std::make_unique<ReviewsWidgetProvider>());
        p.push_back(std::make_unique<InvoicesWidgetProvider>());
        p.push_back(std::make_unique<CashPositionWidgetProvider>());
        p.push_back(std::make_unique<SmActivityWidgetProvider>());
        p.push_back(std::make_unique<VendorHealthWidgetProvider>());
        p.push_back(std::make_unique<GenericListWidgetProvider>(QStringLiteral("fuzz-list"), 50, QStringLiteral("List"), 0xe8ef,
                                                                QStringLiteral("items")));
        return p;
    }();
    return all;
}

void readWidget(const HomeWidget& w)
{
    attempt([&] { (void)HomeWidgetPreview::previewItems(w); });
    attempt([&] { (void)HomeWidgetPreview::previewRemainder(w); });
    attempt([&] { (void)HomeWidgetPreview::pendingMemoryCaptures(w); });
    attempt([&] { (void)HomeWidgetPreview::trackingHealth(w); });
    attempt([&] { (void)HomeWidgetPreview::supportedSizes(w); });
    attempt([&] { (void)HomeWidgetPreview::previewVisual(w); });
    attempt([&] { (void)HomeWidgetPreview::suggestedActions(w); });
    attempt([&] { (void)HomeWidgetPreview::actionQueue(w); });
    attempt([&] { (void)HomeWidgetPreview::playbar(w); });
    attempt([&] { (void)HomeWidgetPreview::analysis(w); });
    attempt([&] { (void)w.supportsResync(); });
    attempt([&] { (void)w.shapeId(); });
    attempt([&] { (void)w.toVariantMap(); });
}
}  // namespace

// The providers' console lines, one per refused value, would make the fuzzer crawl.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzInput::quietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ordered_json j = FuzzInput::json(data, size);
    if (j.is_discarded())
        return 0;
    for (const auto& provider : providers()) {
        attempt([&] {
            if (!provider->hasWidgetFor(&j))
                return;
            if (const auto widget = provider->buildWidget(&j))
                readWidget(*widget);
        });
    }
    // The same value as a widget's metadata, whatever provider made it.
    HomeWidget widget;
    widget.id = QStringLiteral("fuzz-list-1");
    widget.metadata = j;
    readWidget(widget);

    attempt([&] { (void)DashboardConfig::fromJson(j); });
    attempt([&] { (void)WidgetCustomization::fromJson(j); });
    attempt([&] { (void)CatalogEntry::fromJson(j); });
    attempt([&] { (void)DashboardModuleUpdate::fromJson(j); });
    attempt([&] { (void)MenuCounts::fromJson(j); });
    attempt([&] { (void)ActionQueue::fromJson(j); });
    attempt([&] { (void)ActionItem::fromJson(j); });
    attempt([&] { (void)BulkOperator::fromJson(j); });
    attempt([&] { (void)HomeWidgetPreviewItem::fromJson(j); });
    attempt([&] { (void)HomeWidgetStat::fromJson(j); });
    attempt([&] { (void)HomeWidgetStreamOverlayMetric::fromJson(j); });
    attempt([&] { (void)HomeWidgetMultiSeries::fromJson(j); });
    attempt([&] { (void)HomeWidgetPreviewVisual::fromJson(j); });
    attempt([&] { (void)HomeWidgetAnalysis::fromJson(j); });
    attempt([&] { (void)HomeWidgetPlaybar::fromJson(j); });
    attempt([&] { (void)SuggestedAction::fromJson(j); });
    attempt([&] { (void)WidgetItemExpansion::fromJson(j); });
    attempt([&] { (void)WidgetDetailRow::fromJson(j); });
    attempt([&] { (void)WidgetItemMarker::fromJson(j); });
    attempt([&] { (void)PreviewItemTrailing::fromJson(j); });
    attempt([&] { (void)CacheEntry::fromJson(j); });
    return 0;
}
