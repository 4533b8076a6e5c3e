#include "theme/unsaved_edits.h"

#include "core/app_router.h"
#include "state/app_scope.h"
#include "state/editor_leave_guard.h"
#include "theme/dialog_service.h"
#include "theme/typing_places.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroSignal>
#include <QMetaObject>
#include <QPointer>
#include <memory>

QCoro::Task<bool> settleUnsavedEdits(const QObject* editor, QString message, std::function<QCoro::Task<bool>()> save)
{
    const QPointer<const QObject> alive(editor);
    // Noted before the question takes the keys: where the user was typing on the page.
    const std::function<void()> stay = TypingPlaces::onStaying(editor);
    const auto choice = co_await DialogService::instance().unsavedChanges(message);
    if (!alive)
        co_return false;
    if (choice == UnsavedChangesChoice::discard)
        co_return true;
    if (choice != UnsavedChangesChoice::save || !save) {
        if (stay)
            stay();
        co_return false;
    }
    auto task = save();
    co_return co_await std::move(task);
}

BackQuestion askOnBack(QObject* editor, QString message, std::function<void()> discard, std::function<void()> save)
{
    auto choice = std::make_shared<std::optional<UnsavedChangesChoice>>();
    auto stay = std::make_shared<std::function<void()>>();
    auto call = [editor, choice, stay, message]() -> QCoro::Task<void> {
        // Noted before the question takes the keys: where the user was typing on the page.
        *stay = TypingPlaces::onStaying(editor);
        auto ask = DialogService::instance().unsavedChanges(message);
        *choice = co_await std::move(ask);
    };
    auto then = [editor, choice, stay, discard = std::move(discard), save = std::move(save)] {
        if (*choice == UnsavedChangesChoice::discard)
            discard();
        else if (*choice == UnsavedChangesChoice::save)
            QMetaObject::invokeMethod(editor, save, Qt::QueuedConnection);
        else if (*stay)
            (*stay)();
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

namespace {

// Tells, from the event loop, that an editor's action has ended or that the editor has gone.
class ActionEnd : public QObject {
    Q_OBJECT
public:
    explicit ActionEnd(AsyncViewModel* editor)
    {
        const auto tell = [this] { QMetaObject::invokeMethod(this, &ActionEnd::ended, Qt::QueuedConnection); };
        connect(editor, &AsyncViewModel::busyChanged, this, [editor, tell] {
            if (!editor->busy())
                tell();
        });
        connect(editor, &QObject::destroyed, this, tell);
    }
signals:
    void ended();
};

// Whether the words a Save sent by going on went through: the page has moved on (its editor is
// gone, or another page shows), or it still shows with nothing left unsent and no failure told.
QCoro::Task<bool> wentThrough(QPointer<QObject> editor, QString guardedPath, std::function<bool()> hasUnsaved)
{
    // A save of several steps (the research page's sections) runs one action after another: the
    // next one is under way by the time the end of the last is told.
    for (auto* running = qobject_cast<AsyncViewModel*>(editor.data()); running && running->busy();
         running = qobject_cast<AsyncViewModel*>(editor.data())) {
        ActionEnd end(running);
        co_await qCoro(&end, &ActionEnd::ended);
    }
    if (!editor)
        co_return true;
    if (const AppRouter* router = AppScope::instance().router(); router && router->path() != guardedPath)
        co_return true;
    const auto* shown = qobject_cast<const AsyncViewModel*>(editor.data());
    co_return !hasUnsaved() && (!shown || shown->errorMessage().isEmpty());
}

}  // namespace

QCoro::Task<void> untilActionEnds(AsyncViewModel* editor)
{
    if (!editor || !editor->busy())
        co_return;
    ActionEnd end(editor);
    co_await qCoro(&end, &ActionEnd::ended);
}

EditorLeaveGuard* guardSavedByGoingOn(QObject* editor, std::function<bool()> hasUnsaved, QString message,
                                      std::function<void()> goOn)
{
    auto guardedPath = std::make_shared<QString>();
    auto* guard = new EditorLeaveGuard(
        hasUnsaved,
        [editor, message, hasUnsaved, goOn, guardedPath]() -> QCoro::Task<bool> {
            // Read as the question comes up. Between pages the walk moves on by itself and the
            // navigation asked for is not followed; closing the window or signing out is, once
            // what was typed went through, as it is for any other editor.
            const AppRouter* router = AppScope::instance().router();
            const bool leavingThePages = router && router->leavingThePages();
            const QPointer<QObject> alive(editor);
            const QString path = *guardedPath;
            auto save = [goOn, leavingThePages, alive, path, hasUnsaved]() -> QCoro::Task<bool> {
                goOn();
                if (!leavingThePages)
                    co_return false;
                auto check = wentThrough(alive, path, hasUnsaved);
                co_return co_await std::move(check);
            };
            auto ask = settleUnsavedEdits(editor, message, save);
            co_return co_await std::move(ask);
        },
        editor);
    guard->arm();
    *guardedPath = guard->guardedPath();
    return guard;
}

#include "unsaved_edits.moc"
