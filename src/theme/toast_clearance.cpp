#include "theme/toast_clearance.h"

#include "state/floating_composer_metrics.h"

#include <algorithm>

ToastClearance::ToastClearance()
{
    connect(&FloatingComposerMetrics::instance(), &FloatingComposerMetrics::windowRectChanged, this,
            &ToastClearance::areasChanged);
}

ToastClearance& ToastClearance::instance()
{
    static ToastClearance* clearance = new ToastClearance();
    return *clearance;
}

ToastClearance* ToastClearance::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QVariantList ToastClearance::areas() const
{
    QVariantList out;
    if (const QRectF composer = FloatingComposerMetrics::instance().windowRect(); !composer.isEmpty())
        out << composer;
    for (auto at = _areas.cbegin(); at != _areas.cend(); ++at)
        if (!_beside.contains(at.key()))
            out << at.value();
    return out;
}

QVariantList ToastClearance::besideAreas() const
{
    QVariantList out;
    for (auto at = _areas.cbegin(); at != _areas.cend(); ++at)
        if (_beside.contains(at.key()))
            out << at.value();
    return out;
}

void ToastClearance::keepClear(QObject* owner, const QRectF& windowRect, bool beside)
{
    if (!owner)
        return;
    if (windowRect.isEmpty()) {
        _beside.remove(owner);
        if (_areas.remove(owner))
            emit areasChanged();
        return;
    }
    const auto at = _areas.constFind(owner);
    if (at != _areas.constEnd() && *at == windowRect && _beside.contains(owner) == beside)
        return;
    if (beside)
        _beside.insert(owner);
    else
        _beside.remove(owner);
    if (!_watched.contains(owner)) {
        _watched.insert(owner);
        connect(owner, &QObject::destroyed, this, [this, owner] {
            _watched.remove(owner);
            _beside.remove(owner);
            if (_areas.remove(owner))
                emit areasChanged();
        });
    }
    _areas.insert(owner, windowRect);
    emit areasChanged();
}

double ToastClearance::bottomMargin(const QVariantList& areas, double hostHeight, double left, double right, double columnHeight,
                                    double base, double gap)
{
    double margin = base;
    if (columnHeight <= 0)
        return margin;
    // Each pass rises above at least one more area, so there are at most as many as areas.
    for (qsizetype pass = 0; pass <= areas.size(); ++pass) {
        const double bottom = hostHeight - margin;
        const double top = bottom - columnHeight;
        double needed = margin;
        for (const QVariant& value : areas) {
            const QRectF area = value.toRectF();
            if (area.isEmpty() || area.left() >= right || area.right() <= left)
                continue;
            if (area.top() < bottom && area.bottom() > top)
                needed = std::max(needed, hostHeight - area.top() + gap);
        }
        if (needed == margin)
            break;
        margin = needed;
    }
    return margin;
}

double ToastClearance::columnRight(const QVariantList& areas, double right, double width, double leftLimit, double gap)
{
    double edge = right;
    // Each pass moves left of at least one more area, so there are at most as many as areas.
    for (qsizetype pass = 0; pass <= areas.size(); ++pass) {
        double needed = edge;
        for (const QVariant& value : areas) {
            const QRectF area = value.toRectF();
            if (!area.isEmpty() && area.left() < edge && area.right() > edge - width)
                needed = std::min(needed, area.left() - gap);
        }
        if (needed == edge)
            break;
        edge = needed;
    }
    return edge - width >= leftLimit ? edge : right;
}
