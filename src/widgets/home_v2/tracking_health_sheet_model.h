#pragma once
// The "Tracker check-in" sheet of one input stream that went quiet or keeps failing: the user
// says the silence is expected (nothing is sent), pauses the tracker, or reports it as broken.
// The severity "broken" (exactly) gives the broken wording and button order; anything else the
// quiet one. The calls go through the page kit (AsyncViewModel::act): `busy` while one is out,
// its failure shown under the buttons (`error`), and nothing once the model or the sheet is gone.
// Pausing and reporting change the account's connected tracker: a team member without the right
// to manage its social accounts has those two buttons off (the service refuses them), and a
// refusal all the same says so instead of asking to try again.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace TrackingHealth {
enum class Action { acknowledge, pause, reportBroken };
struct Variant {
    QString heading;
    QString body;
    QString labels[3];  // the primary button, the first and the second text button
    Action actions[3];
};
Variant variantFor(const QString& severity);
// The decision a successful action closes the sheet with.
QString decisionName(Action action);
}  // namespace TrackingHealth

class TrackingHealthSheetModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString inputStreamId MEMBER _id NOTIFY trackerChanged)
    Q_PROPERTY(QString title MEMBER _title NOTIFY trackerChanged)
    Q_PROPERTY(QString subtitle MEMBER _subtitle NOTIFY trackerChanged)
    Q_PROPERTY(QString severity MEMBER _severity NOTIFY trackerChanged)
    Q_PROPERTY(QString lastError MEMBER _lastError NOTIFY trackerChanged)
    READ_PROPERTY(bool, broken, trackerChanged, _severity == QStringLiteral("broken"))
    READ_PROPERTY(QString, heading, trackerChanged, TrackingHealth::variantFor(_severity).heading)
    READ_PROPERTY(QString, body, trackerChanged, TrackingHealth::variantFor(_severity).body)
    READ_PROPERTY(QString, primaryLabel, trackerChanged, TrackingHealth::variantFor(_severity).labels[0])
    READ_PROPERTY(QString, firstLabel, trackerChanged, TrackingHealth::variantFor(_severity).labels[1])
    READ_PROPERTY(QString, secondLabel, trackerChanged, TrackingHealth::variantFor(_severity).labels[2])
    READ_PROPERTY(bool, showsLastError, trackerChanged, !_lastError.trimmed().isEmpty())
    // Whether each button may be pressed, in the order shown: the expected silence always, a
    // pause or a report only with the right to change the tracker.
    READ_PROPERTY(bool, primaryAllowed, trackerChanged, allows(0))
    READ_PROPERTY(bool, firstAllowed, trackerChanged, allows(1))
    READ_PROPERTY(bool, secondAllowed, trackerChanged, allows(2))
    Q_PROPERTY(QString error READ errorText NOTIFY errorMessageChanged)
public:
    explicit TrackingHealthSheetModel(QObject* parent = nullptr);

    using TrackerCall = std::function<QCoro::Task<void>(QString inputStreamId)>;
    // Tests hand in the calls; the defaults are the service's.
    void setCalls(TrackerCall pause, TrackerCall reportBroken)
    {
        _pauseCall = std::move(pause);
        _reportCall = std::move(reportBroken);
    }

    QString errorText() const { return errorMessage(); }
    bool allows(int button) const;

    // 0: the primary button, 1 and 2: the text buttons, in the order shown.
    Q_INVOKABLE void press(int button);
    Q_INVOKABLE void dismiss() { _closed = true; }
    QCoro::Task<void> run(TrackingHealth::Action action);

signals:
    void trackerChanged();
    // "acknowledged", "paused" or "reportedBroken": the sheet closes with it.
    void decided(const QString& decision);

private:
    QString _id, _title, _subtitle, _severity = QStringLiteral("quiet"), _lastError;
    bool _closed = false;
    bool _mayChange = false;  // the right to pause or report the account's trackers
    TrackerCall _pauseCall;
    TrackerCall _reportCall;
};
