#pragma once
// The contract of a dashboard module provider: it turns the data of its one module into home
// widgets. The orchestrator owns the providers, asks them in priority order (higher first), and
// routes taps and dismissals back to them. Every widget id begins with the provider's module id.
#include "models/home_widget.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

class WidgetProvider {
public:
    virtual ~WidgetProvider() = default;
    virtual QString moduleId() const = 0;
    virtual int priority() const = 0;  // ordering only, not the widgets' WidgetPriority
    virtual QCoro::Task<bool> hasWidgets() = 0;
    virtual QCoro::Task<QList<HomeWidget>> getWidgets() = 0;
    virtual QCoro::Task<void> onWidgetTapped(QString widgetId) = 0;
    virtual QCoro::Task<void> onWidgetDismissed(QString widgetId) = 0;
};

// The preview keys of the module data, each copied only when it has its JSON type; none when the
// data is none or holds none of them. Counts and lists outside the preview never reach a widget.
std::optional<ordered_json> buildWidgetMetadata(const ordered_json* moduleData);
