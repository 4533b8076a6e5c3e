#pragma once
// "/unified-home" in a narrow window: obtains the session context (the one held, else one read
// from the service) and, for a member whose team context has no current team yet, restores the
// last team used, before the mobile home shows. No context, or a failure, is the page's error.
#include "models/session_context.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class TeamContextViewModel;

class UnifiedHomeViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ready READ ready NOTIFY contextChanged)
    Q_PROPERTY(bool hasTeamMemberships READ hasTeamMemberships NOTIFY contextChanged)
public:
    explicit UnifiedHomeViewModel(QObject* parent = nullptr);

    struct Dependencies {
        std::function<std::optional<SessionContext>()> heldContext;
        std::function<QCoro::Task<std::optional<SessionContext>>()> fetchContext;  // none: refused or failed
        std::function<TeamContextViewModel*()> teamContext;
    };
    void setDependencies(Dependencies deps) { _deps = std::move(deps); }

    bool ready() const { return _context.has_value() && errorMessage().isEmpty() && !loading(); }
    bool hasTeamMemberships() const { return _context && !_context->teamMemberships.isEmpty(); }
    const std::optional<SessionContext>& context() const { return _context; }

    Q_INVOKABLE void start() { auto task = loadContext(); }
    Q_INVOKABLE void retry() { auto task = loadContext(); }
    QCoro::Task<void> loadContext();

signals:
    void contextChanged();

private:
    Dependencies _deps;
    std::optional<SessionContext> _context;
};
