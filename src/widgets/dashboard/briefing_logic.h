#pragma once
// The briefing view's choices as pure functions: a widget's module id, the palette hash and the
// module colours, the hero pick, the rail entries, the hero card's wording and the goals band's
// status and time left.
#include "models/home_widget.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace BriefingLogic {

QString moduleIdOf(const HomeWidget& widget);
quint32 paletteHash(const QString& text);
quint32 paletteColor(int index);
QHash<QString, quint32> assignModuleColors(const QList<HomeWidget>& widgets);
quint32 colorForModule(const QString& moduleId, const QHash<QString, quint32>& colors);

// Index into `widgets`, or -1.
int pickHero(const QList<HomeWidget>& widgets);

bool isNeedsYouModule(const QString& moduleId);
std::optional<QString> railCaption(const QString& moduleId);

struct RailEntry {
    int widgetIndex = -1;
    int count = 0;
    QString label;
    std::optional<QString> subtitle;
    bool isHero = false;
};
std::optional<RailEntry> railEntry(const HomeWidget& widget);

// Hero card wording.
QString heroTitle(const HomeWidget& hero);
PreviewTone heroTone(const HomeWidget& hero);
quint32 heroToneColor(PreviewTone tone);
QStringList heroSeeingBullets(const HomeWidget& hero);
std::optional<QString> heroDoingNextLine(const HomeWidget& hero);

// Goals band.
QString goalStatus(const HomeWidgetPreviewItem& goal);
std::optional<QString> goalStatusLabel(const QString& status);
// ARGB; 0 means the theme's tertiary text colour.
quint32 goalStatusColor(const QString& status);
std::optional<QString> daysToHorizonLabel(const HomeWidgetPreviewItem& goal, const QDateTime& now);

}  // namespace BriefingLogic
