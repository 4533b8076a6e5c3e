#pragma once
// The briefing view as a plain map for its QML: the hero card, the two rails with their module
// colours, the goals band, and whether it shows none of them ("empty").
#include "models/home_widget.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>

namespace BriefingPresenter {
QVariantMap present(const QList<HomeWidget>& widgets, const QDateTime& now);
}
