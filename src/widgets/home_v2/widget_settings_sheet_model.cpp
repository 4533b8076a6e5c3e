/*
 * Keeps the form's starting values and works out what a save has to send. setSettings() fills both
 * the starting state and the current subject, clearSubject() changes only the current one, and
 * onSave() sends the difference as a PATCH or closes when there is none. Once _closed is set,
 * further saves are refused and a pending one ends silently.
 */
#include "widgets/home_v2/widget_settings_sheet_model.h"

#include "services/dio_client.h"
#include "services/user_feedback.h"

namespace WidgetSettings {

std::optional<QString> normalized(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

namespace {
// An explicit null clears a setting, while a key left out of the patch leaves it unchanged.
ordered_json textOrNull(const std::optional<QString>& v) { return v ? ordered_json(Json::sstr(*v)) : ordered_json(nullptr); }
}  // namespace

ordered_json buildPatch(const Values& initial, const QString& focusText, const QString& policyText,
                        const std::optional<QString>& subjectId)
{
    ordered_json body = ordered_json::object();
    const auto focus = normalized(focusText);
    // Both sides are normalized, so spacing alone is no change: "sales" against " sales " adds no
    // key, while "sales" against an empty field adds a null.
    if (focus != normalized(initial.synthesisFocus.value_or(QString())))
        body["synthesisFocus"] = textOrNull(focus);
    const auto policy = normalized(policyText);
    if (policy != normalized(initial.actionPolicy.value_or(QString())))
        body["actionPolicy"] = textOrNull(policy);
    if (subjectId != initial.subjectId)
        body["subjectId"] = textOrNull(subjectId);
    return body;
}

QString failureMessage(const DioException& e)
{
    if (e.response) {
        const ordered_json body = e.response->json();
        // A value that is not text is passed over: {"message": 5, "error": "Busy"} shows "Busy".
        if (body.is_object())
            for (const char* key : {"message", "error"})
                if (const auto* v = Json::field(body, key); v && v->is_string())
                    return Json::qstr(v->get_ref<const std::string&>());
    }
    return e.message.isEmpty() ? QStringLiteral("Couldn't save just now \u2014 try again") : e.message;
}

}  // namespace WidgetSettings

namespace {
std::optional<QString> textIn(const QVariantMap& m, const char* key)
{
    const QVariant v = m.value(QString::fromLatin1(key));
    // toString() would turn a number into text and a missing key into an empty one; the type check
    // makes both count as no value.
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}
}  // namespace

WidgetSettingsSheetModel::WidgetSettingsSheetModel(QObject* parent) : AsyncViewModel(parent)
{
    _patch = [](QString path, ordered_json body) -> QCoro::Task<DioResponse> {
        co_return co_await DioClient::instance().patch(path, std::move(body));
    };
}

void WidgetSettingsSheetModel::setSettings(const QVariantMap& settings)
{
    _settings = settings;
    _instanceId = settings.value(QStringLiteral("widgetInstanceId")).toString();
    _initial.synthesisFocus = textIn(settings, "synthesisFocus");
    _initial.actionPolicy = textIn(settings, "actionPolicy");
    _initial.subjectId.reset();
    _subjectName.reset();
    const QVariantMap subject = settings.value(QStringLiteral("subject")).toMap();
    const auto id = textIn(subject, "id");
    const auto name = textIn(subject, "name");
    // A subject without a name is treated as absent in the starting state too, so a save sends no
    // subjectId and does not clear it by accident.
    if (id && !id->isEmpty() && name) {
        _initial.subjectId = id;
        _subjectName = name;
    }
    _subjectId = _initial.subjectId;
    // Both signals wait until every field is set, so a handler of either reads one consistent
    // state.
    emit settingsChanged();
    emit stateChanged();
}

void WidgetSettingsSheetModel::clearSubject()
{
    // The patch of a running save is already built, so clearing now would show something that was
    // not sent.
    if (busy())
        return;
    // _initial keeps the old id; that difference is what makes buildPatch() write a null
    // subjectId.
    _subjectId.reset();
    _subjectName.reset();
    emit stateChanged();
}

// The texts are taken by value because the coroutine can outlive the references save() was given.
QCoro::Task<void> WidgetSettingsSheetModel::onSave(QString focusText, QString policyText)
{
    if (busy() || _closed)
        co_return;
    ordered_json body = WidgetSettings::buildPatch(_initial, focusText, policyText, _subjectId);
    if (body.empty()) {
        _closed = true;
        emit closeRequested(false);
        co_return;
    }
    const QString path = DioClient::path({QStringLiteral("dashboard"), QStringLiteral("widget-instance"), _instanceId});
    // Every status the client lets through is a 2xx (201 and 204 included): a success.
    auto save = [patch = _patch, path, body]() -> QCoro::Task<void> {
        auto task = patch(path, body);
        co_await std::move(task);
    };
    // A form closed meanwhile says nothing of the answer, a failure included.
    const auto failTextOf = [this](const std::exception& e) {
        if (_closed)
            return QString();
        // Only a DioException carries an answer to quote; other failures get the fixed sentence.
        const auto* request = dynamic_cast<const DioException*>(&e);
        return request ? WidgetSettings::failureMessage(*request) : QStringLiteral("Couldn't save just now \u2014 try again");
    };
    auto task = act(save, Outcome{.failAsError = true, .failTextOf = failTextOf}, [this] {
        if (_closed)
            return;
        _closed = true;
        emit closeRequested(true);
        notifyUser(QStringLiteral("Saved."));
    });
    co_await std::move(task);
}
