#pragma once
// "/unified-home" in a narrow window: obtains the session context (the one held, else one read
// from the service) and, for a member whose team context has no current team yet, restores the
// last team used, before the mobile home shows. No context, or a failure, is the page's error.
#include "core/qml_properties.h"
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
    READ_PROPERTY(bool, ready, contextChanged, _context.has_value() && errorMessage().isEmpty() && !loading())
    READ_PROPERTY(bool, hasTeamMemberships, contextChanged, _context && !_context->teamMemberships.isEmpty())
public:
    explicit UnifiedHomeViewModel(QObject* parent = nullptr);

    struct Dependencies {
        std::function<std::optional<SessionContext>()> heldContext;
        std::function<QCoro::Task<std::optional<SessionContext>>()> fetchContext;  // none: refused or failed
        std::function<TeamContextViewModel*()> teamContext;
    };
    void setDependencies(Dependencies deps) { _deps = std::move(deps); }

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
