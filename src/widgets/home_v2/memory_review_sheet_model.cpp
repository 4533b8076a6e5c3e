/*
 * Carries one captured memory from the sheet's buttons to the service and back. Save first asks
 * saveChoice what the editor's text amounts to, then it and Discard both hand a call to decide,
 * which runs it through act and emits the result. Three flags gate the way: busy while a decision
 * is out, _closed once the sheet is decided or dismissed, and _canDecide, read once at
 * construction.
 */
#include "widgets/home_v2/memory_review_sheet_model.h"

#include "core/permission_utils.h"
#include "services/error_translator.h"
#include "services/pending_action_api.h"

namespace MemoryReview {

QString caption(const QString& subjectName)
{
    const QString from = QStringLiteral("From our chats");
    // The name is only tested trimmed; a name that isn't blank is shown with its spaces as given.
    return subjectName.trimmed().isEmpty() ? from : subjectName + QStringLiteral(" \u00B7 ") + from;
}

SaveChoice saveChoice(bool editing, const QString& editorText, const QString& capturedText)
{
    if (!editing)
        return {};
    const QString edit = editorText.trimmed();
    if (edit.isEmpty())
        return {SaveChoice::refused, {}};
    // Both sides are trimmed, so added outer spaces or line breaks alone don't count as an edit.
    if (edit == capturedText.trimmed())
        return {};
    return {SaveChoice::edited, edit};
}

}  // namespace MemoryReview

MemoryReviewSheetModel::MemoryReviewSheetModel(QObject* parent)
    : AsyncViewModel(parent), _canDecide(PermissionUtils::hasPermission(QStringLiteral("memory_management")))
{
    _approveCall = [](QString id, std::optional<QString> edited) -> QCoro::Task<void> {
        auto task = MemoryReviewApi::approve(std::move(id), std::move(edited));
        co_await std::move(task);
    };
    _rejectCall = [](QString id) -> QCoro::Task<void> {
        auto task = MemoryReviewApi::reject(std::move(id));
        co_await std::move(task);
    };
}

void MemoryReviewSheetModel::toggleEditing()
{
    if (busy() || !_canDecide)
        return;
    _editing = !_editing;
    emit stateChanged();
}

bool MemoryReviewSheetModel::hasUnsavedEdit(const QString& editorText) const
{
    return _editing && _canDecide && !_closed && editorText.trimmed() != _captured.trimmed();
}

QCoro::Task<void> MemoryReviewSheetModel::onSave(QString editorText)
{
    if (busy() || _closed || !_canDecide)
        co_return;
    const auto choice = MemoryReview::saveChoice(_editing, editorText, _captured);
    if (choice.kind == MemoryReview::SaveChoice::refused) {
        setError(QStringLiteral("There's nothing left to keep \u2014 type what I should remember, or choose Discard."));
        co_return;
    }
    // No value stands for approving the text as captured; an edit is sent already trimmed.
    const std::optional<QString> edit = choice.kind == MemoryReview::SaveChoice::edited ? std::optional<QString>(choice.text)
                                                                                        : std::nullopt;
    // The id, the edit and the call are copied into the lambda, so a change of pendingActionId
    // while the request runs doesn't reach it.
    auto task = decide([approve = _approveCall, id = _id, edit]() { return approve(id, edit); },
                       QStringLiteral("Could not save \u2014 try again?"), QStringLiteral("approved"));
    co_await std::move(task);
}

QCoro::Task<void> MemoryReviewSheetModel::onDiscard()
{
    if (busy() || _closed || !_canDecide)
        co_return;
    auto task = decide([reject = _rejectCall, id = _id]() { return reject(id); },
                       QStringLiteral("Could not discard \u2014 try again?"), QStringLiteral("rejected"));
    co_await std::move(task);
}

QCoro::Task<void> MemoryReviewSheetModel::decide(Call call, QString failText, QString result)
{
    // A sheet that went away meanwhile hears nothing of the answer, a failure included. A refused
    // member reads why, and so does the writer of an edit the service refuses as it stands (one
    // too long): trying again would be refused again.
    const auto failTextOf = [this, failText](const std::exception& e) {
        // Evaluated when the failure arrives, so a dismissal during the request counts. The
        // refusal's own text comes first, and failText is only handed on as the fallback for the
        // rest.
        return _closed ? QString() : refusalText(e).value_or(refusedInputText(e, failText));
    };
    auto task = act(std::move(call), Outcome{.failAsError = true, .failTextOf = failTextOf}, [this, result] {
        if (_closed)
            return;
        // Set before the signal, so a handler that calls save or discard again returns at once and
        // hasUnsavedEdit already answers false.
        _closed = true;
        emit decided(result);
    });
    co_await std::move(task);
}
