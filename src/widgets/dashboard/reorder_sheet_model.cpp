/*
 * Keeps a private draft of the visible shape ids, which drops and keyboard steps rearrange until
 * the save hands it to the layout as a whole. Both kinds of move go through moved(), and the busy
 * flag freezes the draft while a save runs.
 */
#include "widgets/dashboard/reorder_sheet_model.h"

#include "state/app_scope.h"
#include "view_models/dashboard_config_view_model.h"

ReorderSheetModel::ReorderSheetModel(QObject* parent) : AsyncViewModel(parent), _config(AppScope::instance().dashboardConfig()) {}

void ReorderSheetModel::open(const QVariantList& titles)
{
    _titles.clear();
    for (const auto& entry : titles) {
        const QVariantMap m = entry.toMap();
        _titles.insert(m.value(QStringLiteral("shapeId")).toString(), m.value(QStringLiteral("title")));
    }
    _draft.clear();
    if (_config)
        for (const auto& c : _config->visibleCustomizations())
            _draft << c.shapeId;
    emit draftChanged();
}

// `to` counts slots with the row still in place, so a downward move loses one after the removal:
// [a, b, c] from 0 to 2 gives [b, a, c].
QStringList ReorderSheetModel::moved(QStringList draft, int from, int to)
{
    if (from < 0 || from >= draft.size() || to < 0 || to > draft.size())
        return draft;
    const QString item = draft.takeAt(from);
    draft.insert(from < to ? to - 1 : to, item);
    return draft;
}

void ReorderSheetModel::move(int from, int to)
{
    if (busy())
        return;
    const QStringList next = moved(_draft, from, to);
    if (next == _draft)
        return;
    _draft = next;
    emit draftChanged();
}

// Slot index + 1 is the row's own lower edge and would change nothing, hence + 2. At either end
// the target falls out of range and moved() ignores it.
void ReorderSheetModel::step(int index, int delta)
{
    if (delta < 0)
        move(index, index - 1);
    else if (delta > 0)
        move(index, index + 2);
}

QVariantList ReorderSheetModel::rows() const
{
    QVariantList out;
    for (const auto& shape : _draft) {
        const QString title = _titles.value(shape).toString();
        out << QVariantMap{{QStringLiteral("shapeId"), shape}, {QStringLiteral("title"), title.isEmpty() ? shape : title}};
    }
    return out;
}

QCoro::Task<void> ReorderSheetModel::saveDraft()
{
    if (busy() || !_config)
        co_return;
    // Taken before the await, because the sheet may be destroyed during the save. After it, no
    // member may be touched until `alive` is tested.
    const Alive alive = lifetime();
    setBusy(true);
    DashboardConfigViewModel* config = _config;
    const bool ok = co_await config->reorderVisible(_draft);
    if (!alive)
        co_return;
    setBusy(false);
    QString message;
    if (!ok) {
        message = config->errorText();
        if (message.isEmpty())
            message = QStringLiteral("Couldn't save order");
    }
    emit finished(ok, message);
}
