#include "utils/responsive_utils.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>

LayoutBreakpoint ResponsiveUtils::getBreakpoint(double width)
{
    if (width >= expandedMinWidth)
        return LayoutBreakpoint::expanded;
    if (width >= mediumMinWidth)
        return LayoutBreakpoint::medium;
    return LayoutBreakpoint::compact;
}

LayoutBreakpoint ResponsiveUtils::getBreakpoint(const QQuickItem* context)
{
    const QQuickWindow* window = context ? context->window() : nullptr;
    return getBreakpoint(window ? double(window->width()) : 0.0);
}

bool ResponsiveUtils::isExpanded(const QQuickItem* context) { return getBreakpoint(context) == LayoutBreakpoint::expanded; }

double ResponsiveUtils::windowWidth(const QWindow* window)
{
    if (!window)
        return 0;
    const double ratio = window->devicePixelRatio();
    const double physical = std::round(window->width() * ratio);
    return ratio > 0 ? physical / ratio : double(window->width());
}

double ResponsiveUtils::windowWidth(const QQuickItem* context) { return windowWidth(context ? context->window() : nullptr); }

bool ResponsiveUtils::isWindowExpanded(const QQuickItem* context) { return windowWidth(context) >= expandedMinWidth; }

QString ResponsiveUtilsQml::breakpointName(double width) const
{
    switch (ResponsiveUtils::getBreakpoint(width)) {
    case LayoutBreakpoint::expanded: return QStringLiteral("expanded");
    case LayoutBreakpoint::medium: return QStringLiteral("medium");
    case LayoutBreakpoint::compact: break;
    }
    return QStringLiteral("compact");
}
