#include "theme/unsaved_edits.h"

#include "theme/dialog_service.h"

#include <QPointer>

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
