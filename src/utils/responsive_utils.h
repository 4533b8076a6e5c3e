#pragma once
// The responsive rule every page lays out by: a width of at least 840 logical pixels is expanded
// (the desktop shell), 600 to 839 medium, below 600 compact.
#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QWindow;

enum class LayoutBreakpoint { compact, medium, expanded };

class ResponsiveUtils {
public:
    static constexpr double expandedMinWidth = 840;
    static constexpr double mediumMinWidth = 600;

    // From the width the view is laid out at (the context's media width).
    static LayoutBreakpoint getBreakpoint(double width);
    static bool isExpanded(double width) { return getBreakpoint(width) == LayoutBreakpoint::expanded; }
    // A context is an item of the view tree: its window's logical width.
    static LayoutBreakpoint getBreakpoint(const QQuickItem* context);
    static bool isExpanded(const QQuickItem* context);

    // The width of the window itself in logical pixels (physical width over device pixel ratio),
    // not the layout width of the view tree; 0 without a window.
    static double windowWidth(const QWindow* window);
    static double windowWidth(const QQuickItem* context);
    static bool isWindowExpanded(const QWindow* window) { return windowWidth(window) >= expandedMinWidth; }
    static bool isWindowExpanded(const QQuickItem* context);
};

// The same rule for QML: pages choose their layout by width.
//   ResponsiveUtils.getBreakpoint(width) === ResponsiveUtils.expanded
//   ResponsiveUtils.isExpanded(width)
class ResponsiveUtilsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ResponsiveUtils)
    QML_SINGLETON
    Q_PROPERTY(int compact READ compact CONSTANT)
    Q_PROPERTY(int medium READ medium CONSTANT)
    Q_PROPERTY(int expanded READ expanded CONSTANT)
    Q_PROPERTY(double expandedMinWidth READ expandedMinWidth CONSTANT)
    Q_PROPERTY(double mediumMinWidth READ mediumMinWidth CONSTANT)
public:
    explicit ResponsiveUtilsQml(QObject* parent = nullptr) : QObject(parent) {}
    int compact() const { return int(LayoutBreakpoint::compact); }
    int medium() const { return int(LayoutBreakpoint::medium); }
    int expanded() const { return int(LayoutBreakpoint::expanded); }
    double expandedMinWidth() const { return ResponsiveUtils::expandedMinWidth; }
    double mediumMinWidth() const { return ResponsiveUtils::mediumMinWidth; }

    Q_INVOKABLE int getBreakpoint(double width) const { return int(ResponsiveUtils::getBreakpoint(width)); }
    Q_INVOKABLE QString breakpointName(double width) const;
    Q_INVOKABLE bool isExpanded(double width) const { return ResponsiveUtils::isExpanded(width); }
    Q_INVOKABLE bool isMedium(double width) const { return ResponsiveUtils::getBreakpoint(width) == LayoutBreakpoint::medium; }
    Q_INVOKABLE bool isCompact(double width) const { return ResponsiveUtils::getBreakpoint(width) == LayoutBreakpoint::compact; }
    Q_INVOKABLE double windowWidth(QQuickItem* context) const { return ResponsiveUtils::windowWidth(context); }
    Q_INVOKABLE bool isWindowExpanded(QQuickItem* context) const { return ResponsiveUtils::isWindowExpanded(context); }
};
