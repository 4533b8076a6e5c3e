#pragma once
// Dashboard widget providers: each turns one server dashboard module into home widgets.
// Only their identity (module id, priority) exists until the home widget framework lands.
#include "services/widget_orchestrator.h"

#include <QString>
#include <memory>

#define APP_DECLARE_WIDGET_PROVIDER(ClassName, Id, Priority)             \
    class ClassName : public WidgetProvider {                            \
    public:                                                              \
        QString moduleId() const override { return QStringLiteral(Id); } \
        int priority() const override { return Priority; }               \
    };

APP_DECLARE_WIDGET_PROVIDER(TaskWidgetProvider, "tasks", 20)
APP_DECLARE_WIDGET_PROVIDER(CalendarWidgetProvider, "calendar", 19)
APP_DECLARE_WIDGET_PROVIDER(CalendarQueueWidgetProvider, "calendar_queue", 18)
APP_DECLARE_WIDGET_PROVIDER(TodayBriefingWidgetProvider, "today_briefing", 11)
APP_DECLARE_WIDGET_PROVIDER(AnalyticsWidgetProvider, "analytics", 8)
APP_DECLARE_WIDGET_PROVIDER(ConversationsWidgetProvider, "conversations", 17)
APP_DECLARE_WIDGET_PROVIDER(DecisionActionExecutionsWidgetProvider, "mandate_executions", 6)
APP_DECLARE_WIDGET_PROVIDER(GoalsWidgetProvider, "goals", 10)
APP_DECLARE_WIDGET_PROVIDER(StrategiesWidgetProvider, "strategies", 9)
APP_DECLARE_WIDGET_PROVIDER(CompetitorsWidgetProvider, "competitors", 5)
APP_DECLARE_WIDGET_PROVIDER(MentionsDossierWidgetProvider, "mentions_dossier", 5)
APP_DECLARE_WIDGET_PROVIDER(ConstituencyHeatMapWidgetProvider, "party_constituency_heat_map", 15)
APP_DECLARE_WIDGET_PROVIDER(EngagementQueueWidgetProvider, "engagement_queue", 30)
APP_DECLARE_WIDGET_PROVIDER(MessagingQueueWidgetProvider, "messaging_queue", 31)
APP_DECLARE_WIDGET_PROVIDER(ReviewsWidgetProvider, "reviews_queue", 32)
APP_DECLARE_WIDGET_PROVIDER(InboxQueueWidgetProvider, "inbox_queue", 33)
APP_DECLARE_WIDGET_PROVIDER(InvoicesWidgetProvider, "invoices", 12)
APP_DECLARE_WIDGET_PROVIDER(CashPositionWidgetProvider, "cash_position", 12)
APP_DECLARE_WIDGET_PROVIDER(SmActivityWidgetProvider, "sm_activity", 9)
APP_DECLARE_WIDGET_PROVIDER(VendorHealthWidgetProvider, "vendor_health", 7)

#undef APP_DECLARE_WIDGET_PROVIDER

// A configurable list module: module id, priority, title, icon code point and the noun that counts items.
class GenericListWidgetProvider : public WidgetProvider {
public:
    GenericListWidgetProvider(QString moduleId, int priority, QString title, int icon, QString itemNoun)
        : _moduleId(std::move(moduleId)), _priority(priority), _title(std::move(title)), _icon(icon),
          _itemNoun(std::move(itemNoun))
    {}
    QString moduleId() const override { return _moduleId; }
    int priority() const override { return _priority; }
    QString title() const { return _title; }
    int icon() const { return _icon; }
    QString itemNoun() const { return _itemNoun; }

private:
    QString _moduleId;
    int _priority;
    QString _title;
    int _icon;
    QString _itemNoun;
};
