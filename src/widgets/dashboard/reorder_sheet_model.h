#pragma once
// The reorder sheet's draft: the visible layout entries when the sheet opened, moved by drops,
// saved in one step. Later layout changes do not reach an open sheet.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class DashboardConfigViewModel;

class ReorderSheetModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // {shapeId, title} in draft order.
    COMPUTED_PROPERTY(QVariantList, rows, draftChanged)
    Q_PROPERTY(bool saving READ busy NOTIFY busyChanged)
public:
    explicit ReorderSheetModel(QObject* parent = nullptr);
    // The layout the sheet edits; the app's own unless a test hands in another.
    void setConfig(DashboardConfigViewModel* config) { _config = config; }

    // Takes the draft from the layout, naming each shape by `titles` ({shapeId, title} entries),
    // or by its shape id when they do not know it.
    Q_INVOKABLE void open(const QVariantList& titles);
    // A drop reported as old index `from`, new index `to` (the slot before which it lands).
    Q_INVOKABLE void move(int from, int to);
    // Moves a row one place up (-1) or down (+1), for the keyboard.
    Q_INVOKABLE void step(int index, int delta);
    Q_INVOKABLE void save() { auto task = saveDraft(); }
    QCoro::Task<void> saveDraft();

    QStringList draft() const { return _draft; }
    // The draft after a drop from `from` to `to` (out-of-range indices change nothing).
    static QStringList moved(QStringList draft, int from, int to);

signals:
    void draftChanged();
    // The save ended: `saved`, and the snack bar's text when it failed.
    void finished(bool saved, const QString& message);

private:
    DashboardConfigViewModel* _config = nullptr;
    QStringList _draft;
    QVariantMap _titles;
};
