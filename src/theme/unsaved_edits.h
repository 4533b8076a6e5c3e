#pragma once
// The question an edited form asks before it is left, answered once for every editor: Discard
// lets it go, Save saves and lets it go only when the save went through, and Cancel, a dialog
// closed another way or an editor gone while the question was open keep it. Kept, the page has
// the keys back in the text last typed in on it (see TypingPlaces).
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <functional>

class AsyncViewModel;
class EditorLeaveGuard;

QCoro::Task<bool> settleUnsavedEdits(const QObject* editor, QString message, std::function<QCoro::Task<bool>()> save);

// The same question asked by an editor's own back control, as its view model's question
// (`ask(question.call, question.then)`, so nothing else runs while it is open): Discard runs
// `discard`; Save runs `save` from the event loop, once the action has ended, since an editor
// runs one action at a time; Cancel or a dialog closed another way keeps the page.
struct BackQuestion {
    std::function<QCoro::Task<void>()> call;
    std::function<void()> then;
};
BackQuestion askOnBack(QObject* editor, QString message, std::function<void()> discard, std::function<void()> save);

// Ends once the action `editor` runs now has ended, its answer placed (at once when none runs),
// or the editor has gone: a Save chosen on the question while the editor's own save is still on
// its way waits for that save instead of being refused as a second one.
QCoro::Task<void> untilActionEnds(AsyncViewModel* editor);

// The leave guard of an editor: leaving it another way with something unsaved (`hasUnsaved`) asks
// `message`; Save runs `save` and lets the page go once it answers true. Armed on the page being
// shown; owned by `editor`.
EditorLeaveGuard* guardUnsavedEdits(QObject* editor, std::function<bool()> hasUnsaved, QString message,
                                    std::function<QCoro::Task<bool>()> save);

// The leave guard of a page whose Save is its own "Continue": leaving it with something unsaved
// asks `message`; Save runs `goOn`, which sends what was typed and moves the page on by itself, so
// a navigation asked for is not followed. A way out of the pages (closing the window, signing out)
// is, once what was typed went through (`editor`, an AsyncViewModel, has ended its action without
// a failure and holds nothing unsent, or its page has gone). Armed on the page being shown; owned
// by `editor`.
EditorLeaveGuard* guardSavedByGoingOn(QObject* editor, std::function<bool()> hasUnsaved, QString message,
                                      std::function<void()> goOn);
