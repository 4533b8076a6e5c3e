/*
 * Turns the carousel's page index, widget count and load flags into the header text, the chevron
 * states and a row cap. Nothing is stored: each result follows from the arguments alone. The label
 * and both chevron rules go through position, so the number shown and the chevrons that work
 * agree.
 */
#include "widgets/home_v2/carousel_rules.h"

#include <QQmlEngine>
#include <algorithm>
#include <cmath>

CarouselRules* CarouselRules::create(QQmlEngine*, QJSEngine*) { return new CarouselRules(); }

int CarouselRules::position(int currentPage, int count)
{
    if (count <= 0)
        return 0;
    return std::clamp(currentPage + 1, 1, count);
}

QString CarouselRules::label(int currentPage, int count, bool loading, bool streaming)
{
    if (compiling(count, loading))
        return QStringLiteral("COMPILING INSIGHTS  \u2026");
    const QString counts = QString::number(position(currentPage, count)) + QStringLiteral(" / ") + QString::number(count);
    if (streaming && count > 0)
        return QStringLiteral("REFRESHING  \u00B7  ") + counts;
    return QStringLiteral("INSIGHTS  \u00B7  ") + counts;
}

bool CarouselRules::previousEnabled(int currentPage, int count) { return count >= 2 && position(currentPage, count) >= 2; }

bool CarouselRules::nextEnabled(int currentPage, int count) { return count >= 2 && position(currentPage, count) < count; }

int CarouselRules::clampedPage(int currentPage, int count)
{
    if (count <= 0)
        return 0;
    return currentPage >= count ? count - 1 : std::max(0, currentPage);
}

int CarouselRules::capForHeight(double height, bool hasVisual, bool hasActions)
{
    const double reserved = 100 + (hasVisual ? 240 : 0) + (hasActions ? 116 : 0) + 44;
    const double available = height - reserved;
    // Negated so that a NaN height also ends at the minimum of 2.
    if (!(available > 0))
        return 2;
    // With a visual and actions 500 is reserved: a height of 760 leaves 260, and 260 / 76 rounds
    // down to 3 rows.
    return std::clamp(int(std::floor(available / 76)), 2, 8);
}
