#include "core/app_modules.h"

#include "providers/widget_providers.h"
#include "utils/debug_print.h"
#include "services/service_locator.h"
#include "services/widget_orchestrator.h"

namespace {
std::unique_ptr<WidgetProvider> generic(const char* id, const QString& title, int priority, int icon, const char* noun)
{
    return std::make_unique<GenericListWidgetProvider>(QString::fromUtf8(id), priority, title, icon, QString::fromUtf8(noun));
}
}  // namespace

QCoro::Task<void> AppModules::initialize()
{
    if (_initialized) {
        debugPrint(QStringLiteral("[AppModules] Already initialized, skipping"));
        co_return;
    }
    debugPrint(QStringLiteral("[AppModules] Initializing app modules..."));
    debugPrint(QStringLiteral("[AppModules] Creating WidgetOrchestrator..."));
    auto* orchestrator = new WidgetOrchestrator();  // lives as long as the process
    co_await orchestrator->initialize();
    ServiceLocator::instance().registerWidgetOrchestrator(orchestrator);
    debugPrint(QStringLiteral("[AppModules] ✅ WidgetOrchestrator created and registered"));
    co_await _registerProviders(ServiceLocator::instance().widgetOrchestrator());
    _initialized = true;
    debugPrint(QStringLiteral("[AppModules] ✅ App modules initialized successfully"));
}

QCoro::Task<void> AppModules::_registerProviders(WidgetOrchestrator& o)
{
    debugPrint(QStringLiteral("[AppModules] Registering widget providers..."));
    const QString restaurant = QString::fromUtf8(demoRestaurantName);
    const QString mall = QString::fromUtf8(demoMallName);
    o.registerProvider(std::make_unique<TaskWidgetProvider>());
    o.registerProvider(std::make_unique<CalendarWidgetProvider>());
    o.registerProvider(std::make_unique<CalendarQueueWidgetProvider>());
    o.registerProvider(std::make_unique<TodayBriefingWidgetProvider>());
    o.registerProvider(std::make_unique<AnalyticsWidgetProvider>());
    o.registerProvider(std::make_unique<ConversationsWidgetProvider>());
    o.registerProvider(std::make_unique<DecisionActionExecutionsWidgetProvider>());
    o.registerProvider(std::make_unique<GoalsWidgetProvider>());
    o.registerProvider(std::make_unique<StrategiesWidgetProvider>());
    o.registerProvider(std::make_unique<CompetitorsWidgetProvider>());
    o.registerProvider(std::make_unique<MentionsDossierWidgetProvider>());
    o.registerProvider(std::make_unique<ConstituencyHeatMapWidgetProvider>());
    o.registerProvider(
        generic("party_voter_concerns_inbox", QStringLiteral("Voter Concerns Inbox"), 14, 57591, "issue categories"));
    o.registerProvider(generic("party_issue_pulse", QStringLiteral("Issue Pulse by Constituency"), 13, 57554, "constituencies"));
    o.registerProvider(generic("party_press_coverage", QStringLiteral("Important Developments"), 12, 57548, "developments"));
    o.registerProvider(generic("party_leader_spotlight", QStringLiteral("Leader Spotlight"), 14, 57759, "leaders"));
    o.registerProvider(generic("marketing_signal", QStringLiteral("Marketing Signal"), 13, 57909, "campaigns"));
    o.registerProvider(generic("news_watch", QStringLiteral("Stories to watch"), 9, 57548, "stories"));
    o.registerProvider(std::make_unique<EngagementQueueWidgetProvider>());
    o.registerProvider(std::make_unique<MessagingQueueWidgetProvider>());
    o.registerProvider(std::make_unique<ReviewsWidgetProvider>());
    o.registerProvider(std::make_unique<InboxQueueWidgetProvider>());
    o.registerProvider(std::make_unique<InvoicesWidgetProvider>());
    o.registerProvider(std::make_unique<CashPositionWidgetProvider>());
    o.registerProvider(std::make_unique<SmActivityWidgetProvider>());
    o.registerProvider(std::make_unique<VendorHealthWidgetProvider>());
    o.registerProvider(generic("poultry_shed_pulse", QStringLiteral("What's happening on the Farm"), 16, 57765, "sheds"));
    o.registerProvider(generic("poultry_production", QStringLiteral("Today's Production"), 14, 57949, "updates"));
    o.registerProvider(generic("poultry_mortality", QStringLiteral("Mortality & Health"), 14, 58097, "updates"));
    o.registerProvider(generic("poultry_pending_actions", QStringLiteral("Pending Farm Actions"), 13, 57808, "actions"));
    o.registerProvider(generic("poultry_inventory", QStringLiteral("Feed & Raw Materials"), 12, 57641, "items"));
    o.registerProvider(
        generic("restaurant_floor_pulse", QStringLiteral("What's happening at ") + restaurant, 16, 57765, "cameras"));
    o.registerProvider(generic("restaurant_reservations", QStringLiteral("Reservations Ahead"), 14, 58048, "reservations"));
    o.registerProvider(generic("restaurant_staff", QStringLiteral("Kitchen & Service Staff"), 13, 58028, "staff"));
    o.registerProvider(generic("restaurant_inventory", QStringLiteral("Inventory & Wastage"), 12, 58235, "items"));
    o.registerProvider(generic("restaurant_revenue", QStringLiteral("Revenue Today"), 13, 57514, "updates"));
    o.registerProvider(generic("retail_floor_pulse", QStringLiteral("What's happening at ") + mall, 16, 57765, "cameras"));
    o.registerProvider(generic("retail_footfall", QStringLiteral("Live Footfall Pulse"), 15, 58297, "segments"));
    o.registerProvider(generic("retail_bills", QStringLiteral("Today's Bills & Avg Ticket"), 14, 57548, "metrics"));
    o.registerProvider(generic("retail_inventory", QStringLiteral("Inventory Health"), 12, 58342, "items"));
    o.registerProvider(generic("retail_attendance", QStringLiteral("Staff Attendance"), 11, 58903, "updates"));
    debugPrint(QStringLiteral("[AppModules] ✅ Registered ") + QString::number(o.providerCount()) +
               QStringLiteral(" widget providers"));
    co_return;
}
