#include "services/widget_orchestrator.h"

#include "utils/debug_print.h"

#include <algorithm>

QCoro::Task<void> WidgetOrchestrator::initialize()
{
    _initialized = true;
    co_return;
}

void WidgetOrchestrator::registerProvider(std::unique_ptr<WidgetProvider> provider)
{
    for (const auto& held : _providers)
        if (held->moduleId() == provider->moduleId())
            return;
    _providers.push_back(std::move(provider));
    std::stable_sort(_providers.begin(), _providers.end(),
                     [](const auto& a, const auto& b) { return a->priority() > b->priority(); });
}

QCoro::Task<void> WidgetOrchestrator::refreshModule(const QString& moduleKey)
{
    Q_UNUSED(moduleKey);
    co_return;
}

QCoro::Task<void> WidgetOrchestrator::resetForTeamSwitch()
{
    ++_generation;
    _initialized = false;
    _subject.reset();
    debugPrint(QStringLiteral("[WidgetOrchestrator] Reset for team switch"));
    co_return;
}

QCoro::Task<void> WidgetOrchestrator::setScope(std::optional<QString> subjectId)
{
    if (subjectId == _subject)
        co_return;
    debugPrint(QStringLiteral("[WidgetOrchestrator] Scope change: ") + _subject.value_or(QStringLiteral("null")) +
               QStringLiteral(" → ") + subjectId.value_or(QStringLiteral("null")));
    _subject = subjectId;
    ++_generation;
    emit updated();
    co_return;
}
