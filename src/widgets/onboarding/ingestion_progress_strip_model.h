#pragma once
// What the service is learning from each connected source while the walker runs. It asks the
// walker's ingestion status as soon as it is active, and again every interval (4 s) for as long
// as some source is queued or learning; an empty answer (every failure gives one) or an answer in
// which every source has settled ends the polling for the life of the strip. One poll chain: the
// next request is scheduled only once the previous answer is in.
//
// The rows sit in a list model keyed by connector: an answer with the same sources in the same
// order changes only the rows whose state moved (a spinner keeps turning); any other answer lays
// the list out afresh.
#include "core/qml_properties.h"
#include "models/onboarding/walker_models.h"
#include "view_models/record_list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class IngestionProgressStripModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(bool, active, setActive, activeChanged, _active)
    WRITE_PROPERTY(int, intervalMs, setIntervalMs, intervalMsChanged, _intervalMs)
    // [{connector, name, state, active, done, icon}] in reply order.
    COMPUTED_PROPERTY(QVariantList, statuses, statusesChanged)
    // The same rows, one record each, for the view: {key, connector, name, state, active, done,
    // icon, first}.
    Q_PROPERTY(RecordListModel* rows READ rows CONSTANT)
    READ_PROPERTY(bool, polling, pollingChanged, _timer.isActive())
    READ_PROPERTY(int, requests, statusesChanged, _requests)
public:
    using Fetch = std::function<QCoro::Task<QList<IngestionConnectorStatus>>()>;
    explicit IngestionProgressStripModel(QObject* parent = nullptr);
    IngestionProgressStripModel(Fetch fetch, QObject* parent);

    // The first activation starts the polling; deactivating stops a pending poll for good.
    void setActive(bool active);
    void setIntervalMs(int ms);
    RecordListModel* rows() { return &_rows; }
    const QList<IngestionConnectorStatus>& current() const { return _statuses; }

    // Settled: not empty, and no source queued or learning.
    static bool allSettled(const QList<IngestionConnectorStatus>& statuses);

signals:
    void activeChanged();
    void intervalMsChanged();
    void statusesChanged();
    void pollingChanged();

private:
    void _poll();
    void _showRows();
    Fetch _fetch;
    RecordListModel _rows;
    QTimer _timer;
    QList<IngestionConnectorStatus> _statuses;
    bool _active = false;
    bool _started = false;
    bool _stopped = false;
    int _intervalMs = 4000;
    int _requests = 0;
};
