#include "theme/unsaved_edits.h"

#include "state/editor_leave_guard.h"
#include "theme/dialog_service.h"

#include <QMetaObject>
#include <QPointer>
#include <memory>

QCoro::Task<bool> settleUnsavedEdits(const QObject* editor, QString message, std::function<QCoro::Task<bool>()> save)
{
    const QPointer<const QObject> alive(editor);
    const auto choice = co_await DialogService::instance().unsavedChanges(message);
    if (!alive || !choice)
        co_return false;
    if (*choice == UnsavedChangesChoice::discard)
        co_return true;
    if (*choice != UnsavedChangesChoice::save || !save)
        co_return false;
    auto task = save();
    co_return co_await std::move(task);
}

BackQuestion askOnBack(QObject* editor, QString message, std::function<void()> discard, std::function<void()> save)
{
    auto choice = std::make_shared<std::optional<UnsavedChangesChoice>>();
    auto call = [choice, message]() -> QCoro::Task<void> {
        auto ask = DialogService::instance().unsavedChanges(message);
        *choice = co_await std::move(ask);
    };
    auto then = [editor, choice, discard = std::move(discard), save = std::move(save)] {
        if (*choice == UnsavedChangesChoice::discard)
            discard();
        else if (*choice == UnsavedChangesChoice::save)
            QMetaObject::invokeMethod(editor, save, Qt::QueuedConnection);
    };
    return {std::move(call), std::move(then)};
}

EditorLeaveGuard* guardUnsavedEdits(QObject* editor, std::function<bool()> hasUnsaved, QString message,
                                    std::function<QCoro::Task<bool>()> save)
{
    auto* guard = new EditorLeaveGuard(
        std::move(hasUnsaved), [editor, message, save] { return settleUnsavedEdits(editor, message, save); }, editor);
    guard->arm();
    return guard;
}

EditorLeaveGuard* guardSavedByGoingOn(QObject* editor, std::function<bool()> hasUnsaved, QString message,
                                      std::function<void()> goOn)
{
    return guardUnsavedEdits(editor, std::move(hasUnsaved), std::move(message), [goOn]() -> QCoro::Task<bool> {
        goOn();
        co_return false;
    });
}
