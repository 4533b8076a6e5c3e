#pragma once
// Keeps an editor's unsaved edits from being lost by leaving it some other way than its own back
// control: the rail, a menu column, the drawer, a shortcut. While the editor's page shows and
// `hasUnsaved` says there is something to lose, a navigation away from the page's path waits for
// `settle`, the editor's own question (save, discard, cancel); it goes on when `settle` answers
// true (saved or discarded) and is dropped otherwise. The guard sits in the router's leave guards
// from arm() until it is released or destroyed (with its editor).
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class AppRouter;

class EditorLeaveGuard : public QObject {
    Q_OBJECT
public:
    using Settle = std::function<QCoro::Task<bool>()>;
    EditorLeaveGuard(std::function<bool()> hasUnsaved, Settle settle, QObject* parent = nullptr);
    ~EditorLeaveGuard() override;

    // Guards the path of the page now being shown (the editor's, when its page is being made).
    void arm();
    // Lets every navigation go: the editor settled its edits itself (its back control asked).
    void release();
    bool armed() const { return !_router.isNull(); }
    QString guardedPath() const { return _path; }

    // The router's question: true when the navigation from `fromPath` waits for the editor.
    bool holdLeave(const QString& fromPath, const QString& toPath, std::function<void()> proceed);

    // Where the keys go when the user answers the question by staying on the page. The views
    // know where the user was typing and install it; it is called with the editor as the question
    // comes up, and the function it gives (if any) runs once the answer was to stay.
    using KeysOnStaying = std::function<std::function<void()>(const QObject* editor)>;
    static void setKeysOnStaying(KeysOnStaying keys);

private:
    std::function<bool()> _hasUnsaved;
    Settle _settle;
    QPointer<AppRouter> _router;
    QString _path;
};
