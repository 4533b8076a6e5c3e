#pragma once
// Owns the dashboard widget providers. The module cache and the dashboard stream arrive with the
// home widget framework; until then it holds the providers and the scope.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// What the orchestrator needs of a dashboard widget provider (the providers live in providers/).
class WidgetProvider {
public:
    virtual ~WidgetProvider() = default;
    virtual QString moduleId() const = 0;
    virtual int priority() const = 0;  // larger comes first
};

class WidgetOrchestrator : public QObject {
    Q_OBJECT
public:
    QCoro::Task<void> initialize();
    bool isInitialized() const { return _initialized; }

    // Ignores a provider whose module id is already held; keeps providers sorted by priority, highest first.
    void registerProvider(std::unique_ptr<WidgetProvider> provider);
    int providerCount() const { return int(_providers.size()); }
    const std::vector<std::unique_ptr<WidgetProvider>>& providers() const { return _providers; }

    QCoro::Task<void> refreshModule(const QString& moduleKey);
    QCoro::Task<void> resetForTeamSwitch();
    QCoro::Task<void> setScope(std::optional<QString> subjectId);
    std::optional<QString> currentSubject() const { return _subject; }
    int generation() const { return _generation; }

signals:
    void updated();

private:
    std::vector<std::unique_ptr<WidgetProvider>> _providers;
    std::optional<QString> _subject;
    bool _initialized = false;
    int _generation = 0;
};
