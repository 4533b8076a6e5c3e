#include "pages/memory/rule_editor_model.h"

#include "core/permission_utils.h"
#include "services/error_translator.h"
#include "services/memory_api.h"
#include "state/entity_refresh_bus.h"

RuleEditorModel::RuleEditorModel(QObject* parent)
    : AsyncViewModel(parent), _save([](QString id, QString title, QString content) {
          return MemoryApi().updatePlaybook(std::move(id), std::move(title), std::move(content));
      }),
      _forget([](QString id) { return MemoryApi().deleteNote(std::move(id)); })
{
    _canEdit = PermissionUtils::hasPermission(QStringLiteral("notes_management"));
}

namespace {
// The words under the fields when a call failed: a refusal's own, else `text`.
AsyncViewModel::FailureText failureOr(QString text)
{
    return [text](const std::exception& e) { return AsyncViewModel::refusalText(e).value_or(text); };
}

// The same for a save, where the service may also refuse what was sent (a title longer than it
// takes): its reason then, which trying again would not change.
AsyncViewModel::FailureText saveFailureOr(QString text)
{
    return [text](const std::exception& e) { return refusedInputText(e, AsyncViewModel::refusalText(e).value_or(text)); };
}
}  // namespace

void RuleEditorModel::succeeded()
{
    // A rule is a note: an open notes list reads its notes again.
    EntityRefreshBus::instance().notifyNotesChanged();
    emit done();
}

bool RuleEditorModel::hasUnsavedEdit(const QString& title, const QString& content) const
{
    return _canEdit && (title.trimmed() != _title.trimmed() || content.trimmed() != _content.trimmed());
}

void RuleEditorModel::save(const QString& title, const QString& content)
{
    if (!canSave(content))
        return;
    act([call = _save, id = _id, title = title.trimmed(), content = content.trimmed()]() { return call(id, title, content); },
        Outcome{.failText = saveFailure, .failAsError = true, .failTextOf = saveFailureOr(saveFailure)}, [this] { succeeded(); });
}

void RuleEditorModel::forget()
{
    if (busy() || !_canEdit)
        return;
    confirmThenAct(
        {QStringLiteral("Forget this rule?"), QStringLiteral("Forget it"),
         QStringLiteral("I'll stop following it. You can add it again later if you change your mind."), QStringLiteral("Cancel")},
        [call = _forget, id = _id]() { return call(id); },
        Outcome{.failText = forgetFailure, .failAsError = true, .failTextOf = failureOr(forgetFailure)}, [this] { succeeded(); });
}
