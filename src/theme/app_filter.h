#pragma once
// An event filter on the whole application, made and installed once: a later call finds it among
// the application's children and does nothing.
#include <QCoreApplication>

template <class Filter>
void installAppFilterOnce()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<Filter*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new Filter(app));
}
