#pragma once
// "/pipeline": the sales prospects the assistant tracks, read-only, by next follow-up; an overdue
// follow-up is marked. A failed read shows the page's error ("I couldn't load your pipeline").
#include "models/pipeline_prospect.h"
#include "view_models/async_view_model.h"
#include "utils/app_clock.h"
#include "core/qml_properties.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class PipelinePageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    COMPUTED_PROPERTY(QVariantList, rows, changed)
public:
    using Fetch = std::function<QCoro::Task<PipelineData>()>;
    explicit PipelinePageViewModel(QObject* parent = nullptr);
    void setFetchForTesting(Fetch fetch) { _fetch = std::move(fetch); }
    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    // One prospect as its card shows it: name, chips, the meta line and "Next: …".
    static QVariantMap row(const PipelineProspect& prospect, const QDateTime& now);

    // At start, pull to refresh and "Try again".
    Q_INVOKABLE void load();
    QCoro::Task<void> reload();

signals:
    void changed();

private:
    QDateTime now() const { return _clock ? _clock() : AppClock::now(); }
    Fetch _fetch;
    std::function<QDateTime()> _clock;
    PipelineData _data;
};
