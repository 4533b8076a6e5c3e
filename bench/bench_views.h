#pragma once
// The app's QML modules a bench of its pages loads (core, theme and the views), linked in
// statically: included by the bench's one source, whose target links appcoreplugin, appthemeplugin
// and appviews.
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)
