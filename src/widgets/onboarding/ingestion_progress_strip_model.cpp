#include "widgets/onboarding/ingestion_progress_strip_model.h"

#include "services/onboarding/onboarding_walker_api.h"
#include "theme/provider_icons.h"

#include <QPointer>

IngestionProgressStripModel::IngestionProgressStripModel(QObject* parent)
    : IngestionProgressStripModel(
          []() -> QCoro::Task<QList<IngestionConnectorStatus>> {
              OnboardingWalkerApi api;
              co_return co_await api.getIngestionStatus();
          },
          parent)
{}

IngestionProgressStripModel::IngestionProgressStripModel(Fetch fetch, QObject* parent)
    : QObject(parent), _fetch(std::move(fetch)),
      _rows(QStringLiteral("key"),
            {QStringLiteral("key"), QStringLiteral("connector"), QStringLiteral("name"), QStringLiteral("state"),
             QStringLiteral("active"), QStringLiteral("done"), QStringLiteral("icon"), QStringLiteral("first")})
{
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, [this] {
        emit pollingChanged();
        _poll();
    });
}

void IngestionProgressStripModel::setActive(bool active)
{
    if (active == _active)
        return;
    _active = active;
    emit activeChanged();
    if (!active) {
        _stopped = true;
        _timer.stop();
        emit pollingChanged();
        return;
    }
    if (!_started && !_stopped) {
        _started = true;
        _poll();
    }
}

void IngestionProgressStripModel::setIntervalMs(int ms)
{
    if (ms == _intervalMs || ms <= 0)
        return;
    _intervalMs = ms;
    emit intervalMsChanged();
}

bool IngestionProgressStripModel::allSettled(const QList<IngestionConnectorStatus>& statuses)
{
    if (statuses.isEmpty())
        return false;
    for (const auto& s : statuses)
        if (s.isActive())
            return false;
    return true;
}

void IngestionProgressStripModel::_poll()
{
    ++_requests;
    [](QPointer<IngestionProgressStripModel> self, Fetch fetch) -> QCoro::Task<void> {
        auto task = fetch();
        QList<IngestionConnectorStatus> answer = co_await std::move(task);
        if (!self || self->_stopped)
            co_return;  // the strip went away, or was switched off, meanwhile
        self->_statuses = std::move(answer);
        self->_showRows();
        self->_timer.stop();
        if (!self->_statuses.isEmpty() && !allSettled(self->_statuses))
            self->_timer.start(self->_intervalMs);
        emit self->statusesChanged();
        emit self->pollingChanged();
    }(this, _fetch);
}

QVariantList IngestionProgressStripModel::statuses() const
{
    QVariantList out;
    for (const auto& s : _statuses)
        out << QVariantMap{{"connector", s.connector}, {"name", s.label.isEmpty() ? s.connector : s.label},
                           {"state", s.state},         {"active", s.isActive()},
                           {"done", s.isDone()},       {"icon", providerIconAsset(s.connector)}};
    return out;
}

void IngestionProgressStripModel::_showRows()
{
    const QVariantList next = statuses();
    QVariantList rows;
    for (int i = 0; i < next.size(); ++i) {
        QVariantMap row = next.at(i).toMap();
        // The place in the answer keeps two rows of one connector apart.
        row.insert(QStringLiteral("key"),
                   row.value(QStringLiteral("connector")).toString() + QLatin1Char('#') + QString::number(i));
        row.insert(QStringLiteral("first"), i == 0);
        rows << row;
    }
    _rows.sync(rows);
}
