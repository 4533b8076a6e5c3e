#pragma once
// A router for a Quick case that leaves a page the way a user does (the rail, a menu column, the
// back control): made on demand at a location, with the user counted as signed in, "/dashboard" as
// the home and every route allowed, and the app's router until the case stops it. A suite's hooks
// hand one to QML ("testRouter").
#include "core/app_router.h"

#include <QObject>
#include <QString>
#include <memory>

namespace apptest {

class QuickRouterDriver : public QObject {
    Q_OBJECT
public:
    ~QuickRouterDriver() override;
    Q_INVOKABLE void start(const QString& location);
    Q_INVOKABLE void stop();

private:
    std::unique_ptr<AppRouter> _router;
    bool _wasSignedIn = false;
};

}  // namespace apptest
