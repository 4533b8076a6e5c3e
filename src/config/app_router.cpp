#include "config/app_router.h"

namespace {
QPointer<AppRouter> g_current;
}

AppRouter::AppRouter(QObject* parent) : QObject(parent) {}

AppRouter* AppRouter::createRouter(QObject* parent)
{
    auto* router = new AppRouter(parent);
    g_current = router;
    return router;
}

AppRouter* AppRouter::current() { return g_current.data(); }

void AppRouter::go(const QString& location, const QVariant&)
{
    if (location == _location)
        return;
    _location = location;
    emit locationChanged();
}

void AppRouter::push(const QString& location, const QVariant& extra) { go(location, extra); }
