#pragma once
// The "Tune this widget" form of one widget instance: what it watches for, how the assistant
// should help, and the subject it watches (which the form can clear, not choose). Saving sends
// one PATCH with only the settings that changed; any 2xx answer is a success. A failure keeps the
// typed texts and shows the service's message; a form closed while its save is under way shows
// nothing. The save goes through the page kit (AsyncViewModel::act).
#include "core/qml_properties.h"
#include "models/widget_json.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class DioException;
struct DioResponse;

namespace WidgetSettings {
struct Values {
    std::optional<QString> synthesisFocus;
    std::optional<QString> actionPolicy;
    std::optional<QString> subjectId;
};
// Trimmed, or none when nothing is left.
std::optional<QString> normalized(const QString& text);
// Only the keys whose value changed; a cleared text or subject is sent as null.
ordered_json buildPatch(const Values& initial, const QString& focusText, const QString& policyText,
                        const std::optional<QString>& subjectId);
// What a failed save shows: the body's "message", else its "error", else the client's message.
QString failureMessage(const DioException& e);
inline constexpr int maxLength = 500;
}  // namespace WidgetSettings

class WidgetSettingsSheetModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The tile's settings map: widgetInstanceId, synthesisFocus, actionPolicy, subject {id, name}.
    WRITE_PROPERTY(QVariantMap, settings, setSettings, settingsChanged, _settings)
    READ_PROPERTY(QString, initialFocus, settingsChanged, _initial.synthesisFocus.value_or(QString()))
    READ_PROPERTY(QString, initialPolicy, settingsChanged, _initial.actionPolicy.value_or(QString()))
    READ_PROPERTY(QString, subjectName, stateChanged, _subjectName.value_or(QString()))
    READ_PROPERTY(bool, hasSubject, stateChanged, _subjectId.has_value())
    READ_PROPERTY(bool, saving, busyChanged, busy())
    Q_PROPERTY(QString error READ errorText NOTIFY errorMessageChanged)
    CONSTANT_PROPERTY(int, maxLength, WidgetSettings::maxLength)
public:
    explicit WidgetSettingsSheetModel(QObject* parent = nullptr);

    // Tests hand in the request; the default one is the shared HTTP client's PATCH.
    using Patch = std::function<QCoro::Task<DioResponse>(QString path, ordered_json body)>;
    void setPatch(Patch patch) { _patch = std::move(patch); }

    void setSettings(const QVariantMap& settings);
    QString errorText() const { return errorMessage(); }

    Q_INVOKABLE void clearSubject();
    Q_INVOKABLE void save(const QString& focusText, const QString& policyText) { onSave(focusText, policyText); }
    // Closed without saving (Cancel, the barrier, the sheet dragged down): a save under way says nothing.
    Q_INVOKABLE void dismiss() { _closed = true; }
    QCoro::Task<void> onSave(QString focusText, QString policyText);

signals:
    void settingsChanged();
    void stateChanged();
    // The form closes; `saved` when it closes after a save.
    void closeRequested(bool saved);

private:
    QVariantMap _settings;
    QString _instanceId;
    WidgetSettings::Values _initial;
    std::optional<QString> _subjectId;
    std::optional<QString> _subjectName;
    bool _closed = false;
    Patch _patch;
};
