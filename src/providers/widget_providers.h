/*
 * Declares the providers that each turn one module's JSON into an optional home card. The
 * dedicated classes get their module id, priority and log tag as constants from a macro, which
 * also declares buildWidget, so their bodies add at most a hasWidgetFor override. The generic
 * class takes its id, priority and wording through the constructor instead, so one class can serve
 * many modules. Either way a provider's identity stays fixed for its lifetime.
 */
#pragma once
// The dashboard module providers: twenty dedicated ones, each reading its module's own keys, and
// the configurable generic list provider that serves the modules carrying only preview content.
#include "providers/module_widget_provider.h"

// Writes the overrides that differ between dedicated providers by constants alone. Id and Tag must
// be string literals, because QStringLiteral needs them at compile time. The closing "public:"
// matters: without it a hasWidgetFor declared after the macro would end up protected, behind
// logTag. A class that uses the macro must define buildWidget in a source file.
#define APP_MODULE_PROVIDER_IDENTITY(Id, Priority, Tag)                             \
public:                                                                             \
    QString moduleId() const override { return QStringLiteral(Id); }                \
    int priority() const override { return Priority; }                              \
    std::optional<HomeWidget> buildWidget(const ordered_json* data) const override; \
                                                                                    \
protected:                                                                          \
    QString logTag() const override { return QStringLiteral(Tag); }                 \
                                                                                    \
public:

// The 12 here ranks the module and is separate from the WidgetPriority of the card, which
// buildWidget picks anew from the task counts.
class TaskWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("tasks", 12, "[TaskProvider]")
};
// Priority 9 is also used by conversations, mentions_dossier and sm_activity, so a priority does
// not identify a module; the module id does.
class CalendarWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("calendar", 9, "[CalendarProvider]")
};
// Calendar queue, inbox queue and today's briefing: a headline of the analysis, else a count.
class CalendarQueueWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("calendar_queue", 12, "[CalendarQueueProvider]")
    bool hasWidgetFor(const ordered_json* data) const override;
};
class InboxQueueWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("inbox_queue", 33, "[InboxQueueProvider]")
    bool hasWidgetFor(const ordered_json* data) const override;
};
// Its priority, 11, is shared with mandate_executions, strategies and competitors.
class TodayBriefingWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("today_briefing", 11, "[TodayBriefingProvider]")
    bool hasWidgetFor(const ordered_json* data) const override;
};
class AnalyticsWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("analytics", 10, "[AnalyticsProvider]")
};
class ConversationsWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("conversations", 9, "[ConversationsProvider]")
};
// The module id is "mandate_executions" and does not follow the class name; look the module up by
// the id, not by the name.
class DecisionActionExecutionsWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("mandate_executions", 11, "[DecisionActionExecutionsProvider]")
};
class GoalsWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("goals", 10, "[GoalsProvider]")
};
class StrategiesWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("strategies", 11, "[StrategiesProvider]")
};
class CompetitorsWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("competitors", 11, "[CompetitorsProvider]")
};
class MentionsDossierWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("mentions_dossier", 9, "[MentionsDossierProvider]")
    bool hasWidgetFor(const ordered_json* data) const override;
};
// The id carries a "party_" prefix that the class name lacks.
class ConstituencyHeatMapWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("party_constituency_heat_map", 15, "[ConstituencyHeatMapProvider]")
    bool hasWidgetFor(const ordered_json* data) const override;
};
// Public comments, direct messages and reviews: a count of drafted replies.
class EngagementQueueWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("engagement_queue", 30, "[EngagementQueueProvider]")
    bool hasWidgetFor(const ordered_json* data) const override;
};
class MessagingQueueWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("messaging_queue", 31, "[MessagingQueueProvider]")
    bool hasWidgetFor(const ordered_json* data) const override;
};
// Unlike the engagement and messaging providers, it has no hasWidgetFor of its own, so the
// inherited one applies and buildWidget can still answer with no card.
class ReviewsWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("reviews_queue", 32, "[ReviewsWidgetProvider]")
};
class InvoicesWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("invoices", 34, "[InvoicesWidgetProvider]")
};
class CashPositionWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("cash_position", 12, "[CashPositionWidgetProvider]")
};
// Its buildWidget gives a card even for null data, so an account with no activity is told so.
class SmActivityWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("sm_activity", 9, "[SmActivityProvider]")
};
// It overrides hasWidgetFor because its card needs a stat grid in the preview; buildWidget repeats
// that check, so calling it directly on other data gives no card.
class VendorHealthWidgetProvider : public ModuleWidgetProvider {
    APP_MODULE_PROVIDER_IDENTITY("vendor_health", 7, "[VendorHealthWidgetProvider]")
    bool hasWidgetFor(const ordered_json* data) const override;
};

#undef APP_MODULE_PROVIDER_IDENTITY

// A module that carries only preview content (rows, a stat grid, an analysis), configured with its
// module id, priority, title, icon code point and the plural noun of its items. Its taps and
// dismissals write nothing.
class GenericListWidgetProvider : public ModuleWidgetProvider {
public:
    // The strings are taken by value and moved into the fields, which saves a copy when the caller
    // passes temporaries. The initialisers stand in the order in which the fields are declared,
    // which is the order C++ runs them in.
    GenericListWidgetProvider(QString moduleId, int priority, QString title, int icon, QString noun)
        : _moduleId(std::move(moduleId)), _priority(priority), _title(std::move(title)), _icon(icon), _noun(std::move(noun))
    {}
    QString moduleId() const override { return _moduleId; }
    int priority() const override { return _priority; }
    QString title() const { return _title; }
    int icon() const { return _icon; }
    QString noun() const { return _noun; }
    bool hasWidgetFor(const ordered_json* data) const override;
    std::optional<HomeWidget> buildWidget(const ordered_json* data) const override;
    // The bare co_return makes this a coroutine that finishes without waiting for anything, so a
    // caller can await it like any other provider's handler.
    QCoro::Task<void> onWidgetTapped(QString) override { co_return; }
    QCoro::Task<void> onWidgetDismissed(QString) override { co_return; }
    // Maps a module's number to a card priority. It is static because the result depends on the
    // argument and not on an instance.
    static WidgetPriority widgetPriorityFor(int priority);

protected:
    // Empty, where the dedicated providers each return a fixed tag in brackets.
    QString logTag() const override { return {}; }

private:
    QString _moduleId;
    // The module's rank as a plain number, not the WidgetPriority shown on a card.
    int _priority;
    QString _title;
    int _icon;
    QString _noun;
};
