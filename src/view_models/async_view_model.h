#pragma once
// The one base of page and sheet view models. It owns what every such page does with the service
// and would otherwise write again: the standard state a page shows (`loading`, `busy`,
// `errorMessage`, `empty`, drawn by theme/ui/PageStates.qml), loads that overlap (each load takes
// a generation; an answer that is no longer the latest, or that comes after the view model is
// gone, is dropped without touching anything), and actions that answer with a toast.
//
//   load(fetch, apply)  `fetch` gets the data, `apply` stores it on the view model. `fetch` must
//                       not touch the view model after its first co_await (capture values);
//                       `apply` runs only for the latest load of a view model still alive. A
//                       failure shows one fixed text, or with LoadFailure::ownMessage its own;
//                       with LoadFailure::orRefusal a refusal (a 403, or LoadRefused thrown by a
//                       fetch that knows the member may not read it) shows as one (`refused`).
//                       A load the service never answered (out of reach) is tried again by
//                       itself on the lists' schedule (2 s, doubling up to 64 s) until it is
//                       answered, what the page shows (the error, or what was loaded before)
//                       staying meanwhile; a newer load or the view model's end stops it. So
//                       `fetch` and `apply` are kept for later: they capture values, never
//                       references to the caller's locals.
//   requery(fetch, apply, dropShown)
//                       a load for another query (another filter, search, tab or scope): the page
//                       says it is loading, then what it showed goes (`dropShown`), and a failure
//                       shows the error, never the former query's content under the notice.
//   act(call, outcome)  runs `call` under the busy flag, then shows the outcome's toast, chosen
//                       by the failure's status, and reloads after a success or a 409 that means
//                       the record changed (reloadAfterAction()), or any failure when the
//                       outcome says reloadOnFailure. A failure after the view model's end is
//                       told when the outcome says toldAfterGone, and always for an editor's
//                       (a view model holding an EditorLeaveGuard): what the user typed and left
//                       behind never fails without a word. An editor's success after its end
//                       still shows its success toast: the user left believing it not saved.
//                       actWentThrough() is act() answering whether the call went through even
//                       then (a leave waiting on the save that closed its editor).
//   followList(list)    a list page holds a PaginatedListController with its page source; this
//                       keeps the standard state in step with it.
//   actOnRow(list, id, call, outcome[, toRow])
//                       one action on one row of a RecordListModel: the row is busy meanwhile (a
//                       second press on it does nothing), its answer becomes the row (upserted,
//                       or dropped), the outcome's toast is shown, the busy flag clears.
//   actOnRowInTurn(list, id, prepare, outcome[, toRow])
//                       the same, for a change the user makes while the row is busy: it waits for
//                       the row's action on its way (and those waiting before it) to answer, then
//                       goes, made by `prepare` from what the view model holds by then. A page left
//                       meanwhile still sends it, as `prepare` made it when it was picked, and
//                       tells its failure in a toast. Behind an action that deleted the record
//                       (Outcome::deletesRecord), or was answered that it is gone, it is dropped.
//   confirmThenAct(question, call, outcome), confirmThenActOnRow(question, list, id, ...)
//                       asks the question first and acts only when the user confirms; on a row
//                       with a change on its way, what was confirmed goes in its turn.
//   ask(question, then) a question of the page's own (an editor's "save before leaving?") that
//                       holds other actions off while it is open without showing as busy.
//   followChanges(kind, list[, rowsShowing]) / followChanges(kind, id, reload)
//                       keeps a list's rows (each row showing the record, when one record shows
//                       on several), or a detail page, in step with records of `kind` that
//                       change elsewhere (EntityChanges::changed).
//   step(call, then[, failed])
//                       one awaited step of a coroutine of the page's own that is neither a load
//                       nor an action (a session read, a tile moved or resized, a question): no
//                       busy flag, no toast, and a second step runs beside the first (two moves
//                       saved at once both go). `call` must not touch the view model after its
//                       first co_await, as a load's fetch; `then` gets its answer, or `failed`
//                       what it threw, only while the view model still exists. `then` may be a
//                       coroutine, whose own awaits go through step() again.
//   run(action, failureText[, goneTitle])
//                       the error an action gives shows as the page's error; an editor's that
//                       comes once its page is gone is told in a toast (goneTitle, or
//                       notSavedTitle).
// Each of them checks once, after every await, that the view model still exists: a page never
// guards an action by hand.
//
// Call a coroutine of this class as `auto task = load(...); co_await std::move(task);`, never
// `co_await load(...)`: GCC 12 releases lambdas passed as temporaries inside a co_await operand
// once too often, which frees strings they captured while the call still uses them.
#include "services/connection_failure.h"
#include "services/session_access.h"
#include "services/user_feedback.h"
#include "services/user_questions.h"
#include "view_models/record_list_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

class PaginatedListController;

class AsyncViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base of the view models")
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
    Q_PROPERTY(QString refreshNotice READ refreshNotice NOTIFY refreshNoticeChanged)
    // The shown error is a refusal: the member may not read this, or the service turned the
    // action down for a reason it gave. PageStates says so under `refusalTitle` (none over an
    // action's refusal: its words say why), with no "Try Again" (the same request would be refused
    // again).
    Q_PROPERTY(bool refused READ refused NOTIFY errorMessageChanged)
    Q_PROPERTY(QString refusalTitle READ refusalTitle NOTIFY errorMessageChanged)
public:
    explicit AsyncViewModel(QObject* parent = nullptr) : QObject(parent) {}
    bool loading() const { return _loading; }
    bool busy() const { return _busy; }
    QString errorMessage() const { return _error; }
    bool empty() const { return _empty; }
    bool refused() const { return _refused && !_error.isEmpty(); }
    // The error translation's heading of a refusal.
    static inline const QString refusedTitle = QStringLiteral("You don't have access to this");
    QString refusalTitle() const { return _actionRefused ? QString() : refusedTitle; }
    // A load that fails while the page shows what an earlier load gave (the service is out of
    // reach) leaves that on screen instead of the error view; this then says once that the page
    // could not refresh (empty otherwise, and again after a load that succeeds). A view model
    // that reads its page in parts says here too that some part did not come (setRefreshNotice).
    QString refreshNotice() const { return _refreshNotice; }
    static inline const QString refreshFailedNotice = QStringLiteral("Couldn't refresh. Showing what was loaded earlier.");

    // Whether the view model still exists; a coroutine checks it after each co_await of its own.
    using Alive = QPointer<QObject>;
    // One action: its error text when it failed in a way the page reports (empty: none).
    using Action = std::function<QCoro::Task<QString>(const Alive& alive)>;
    // The error text of an action that threw.
    using FailureText = std::function<QString(const std::exception& error)>;
    // A call to the service that act() runs; it throws on failure.
    using Call = std::function<QCoro::Task<void>()>;

    // How an action's answer reads to the user: its success toast, its failure toast, the console
    // line of a 501 (a 501 is told apart only when set), the toast of a 409 that means the data
    // changed (none when empty), the "outcome" code of a 409 that means someone else already
    // handled it (none when empty), and the success toast's message.
    // Every member has its default, so a caller names only the fields it needs.
    struct Outcome {
        QString successTitle{};
        ToastVariant successVariant = ToastVariant::success;
        QString failTitle{};
        QString failText{};
        const char* notReadyLog = nullptr;
        QString conflictTitle{};
        QString conflictText{};
        QString handledCode{};
        // The success toast's message under its title (none when empty).
        QString successText{};
        // Whether a failure reloads too: a call of several steps may have done some before it
        // failed, and the page then shows what the service holds.
        bool reloadOnFailure = false;
        // Whether a failure shows as the view model's errorMessage (a sheet that says it under
        // its buttons) instead of a toast: `failText`, or what `failTextOf` makes of the failure
        // (called only while the view model exists; an empty text shows nothing). The error
        // clears when the action starts.
        bool failAsError = false;
        // With failAsError: whether the failure is the service refusing this very request, which
        // trying it again cannot mend (a pledge it will never take): the error shows as a refusal.
        std::function<bool(const std::exception& error)> refusedWhen{};
        // The failure's text from what was thrown (e.g. its friendly message), used instead of
        // `failText` as the failure toast's message or, with failAsError, as the error. A call
        // that answers "failed" without throwing keeps `failText`.
        FailureText failTextOf{};
        // Whether a failure that comes once the view model has gone (its page left while the
        // call ran) is still told, by the same toast through the app-wide queue: what the user
        // typed and sent would otherwise be lost without a word. `failTextOf` then must not touch
        // the view model. Without it nothing is said after the view model's end, but by an
        // editor: its failure is told then with `failTitle` (or notSavedTitle) over the service's
        // reason where it gave one, else `failText` (`failTextOf` is not asked).
        bool toldAfterGone = false;
        // Whether the call, once it went through, has deleted the row's record: a change of that
        // row still waiting its turn is then dropped, neither sent nor told, also once the page is
        // gone (it would only be refused, and tell a failure of what was done).
        bool deletesRecord = false;
    };

    static inline const QString defaultLoadFailure = QStringLiteral("Something went wrong");
    // The title of an editor's failure told after its page was left.
    static inline const QString notSavedTitle = QStringLiteral("Your changes were not saved");

    // A yes-or-no question before an action (its title, confirm label, body, cancel label).
    using Question = UserQuestion;
    // The `toRow` of a row action whose success takes the row out of the list (approved, archived,
    // deleted): the row is dropped.
    static QVariant dropRow() { return {}; }

    // What a failed load shows. By default one text for every failure (a plain QString converts);
    // `ownMessage` shows the failure's own message instead, for a page whose error view tells what
    // went wrong, with `text` only when the failure carries none.
    struct LoadFailure {
        LoadFailure(QString text = defaultLoadFailure) : text(std::move(text)) {}
        static LoadFailure ownMessage(QString fallback)
        {
            LoadFailure failure(std::move(fallback));
            failure.own = true;
            return failure;
        }
        // `text` for a failure, but a refusal says it is one, in the service's words when it
        // gave any: a failed read never reads as an empty one.
        static LoadFailure orRefusal(QString text)
        {
            LoadFailure failure(std::move(text));
            failure.refusal = true;
            return failure;
        }
        // `text` for a failure, as `words` puts what was thrown in the page's own words (`text`
        // when they give none, or for something that is no std::exception).
        static LoadFailure wordedBy(FailureText words, QString text)
        {
            LoadFailure failure(std::move(text));
            failure.words = std::move(words);
            return failure;
        }
        // A load that shows nothing of itself: a page reading again in the background what it
        // holds. It takes a load's generation (an older answer still out is dropped, and this one
        // when a newer load starts), but it neither says it is loading nor touches the error,
        // and its failure is dropped (shown nowhere, not tried again). Once it has its answer, a
        // load it took over from no longer shows as loading.
        static LoadFailure quiet()
        {
            LoadFailure failure;
            failure.unseen = true;
            return failure;
        }
        // The error text for what a load's fetch threw (null: something that is no std::exception).
        QString textFor(const std::exception* error) const;
        // Whether `error` is a refusal this failure tells apart.
        bool refuses(const std::exception* error) const;
        QString text;
        bool own = false;
        bool refusal = false;
        FailureText words{};
        bool unseen = false;
    };
    // What a refused action (a 403) tells the user, in the words a refused load shows: the
    // service's own message, or the plain refusal when it only names the missing right by its
    // key. None for any other failure, which keeps the action's own text (a "try again" would
    // only be refused again). For an outcome's `failTextOf`.
    static std::optional<QString> refusalText(const std::exception& error);
    // Thrown by a fetch that knows without asking that the member may not read what it would:
    // the service would answer as for an account with no records, which is not the truth.
    struct LoadRefused : std::runtime_error {
        explicit LoadRefused(const QString& message = {}) : std::runtime_error(message.toStdString()) {}
    };

signals:
    void loadingChanged();
    void busyChanged();
    void errorMessageChanged();
    void emptyChanged();
    void refreshNoticeChanged();

protected:
    void setLoading(bool value);
    void setBusy(bool value);
    void setError(const QString& text);
    void setEmpty(bool value);
    // The notice over what the page shows (refreshNotice), for a view model that tells itself of a
    // part that did not come (empty: none); a load clears it as it ends.
    void setRefreshNotice(const QString& notice);
    // A lifetime token for a coroutine of the view model that is neither a load nor an action.
    Alive lifetime() { return Alive(this); }
    // What the page shows no longer answers what it is asked (another range, another filter): a
    // load that fails from now on shows its error instead of keeping that on screen, until a load
    // succeeds again.
    void forgetShown() { _applied = false; }

    // One load: raises the generation, sets `loading` and clears the error, awaits `fetch()`; then,
    // when this is still the latest load of a view model that still exists, gives its result to
    // `apply` (or shows the text `failure` gives for what it threw) and clears `loading`. True when
    // applied.
    template <typename Fetch, typename Apply>
    QCoro::Task<bool> load(Fetch fetch, Apply apply, LoadFailure failure = {});
    // load() for another query than what the page shows answers (another filter, search, tab or
    // scope): `loading` is set first, then `dropShown` takes what the page shows away, and a
    // failure shows its error (that content answered the former query, and would read as this
    // one's under the refresh notice). A refresh, a retry or a reload after an action of the
    // same query goes through load(), which keeps it.
    template <typename Fetch, typename Apply>
    QCoro::Task<bool> requery(Fetch fetch, Apply apply, std::function<void()> dropShown, LoadFailure failure = {});
    // Answers still out are dropped when they come (the view model shows something else now).
    void dropPendingLoads() { ++_generation; }

    // Runs `call` under the busy flag (nothing while another action runs), then the outcome's
    // toast: on success `onSuccess` and the success toast; on failure the toast its status
    // chooses. Reloads through reloadAfterAction() after a success or a 409 that means the data
    // changed, before the busy flag clears. True when the call succeeded.
    QCoro::Task<bool> act(Call call, Outcome outcome, std::function<void()> onSuccess = {});
    // The same, but true whenever the call succeeded, even when the view model has gone by its
    // answer: a leave waiting on an editor's save goes on once the save went through, though the
    // save closed the editor meanwhile. The caller uses only what its own frame holds on a true.
    QCoro::Task<bool> actWentThrough(Call call, Outcome outcome, std::function<void()> onSuccess = {});
    // Whether this view model is an editor: it holds an EditorLeaveGuard (its failures are
    // told after its page has gone).
    bool isEditor() const;
    // What act() reloads; nothing unless a view model says.
    virtual QCoro::Task<void> reloadAfterAction();
    // Asks the user through `question` (a dialog it awaits), then runs `then`. No action starts
    // while it is open and a second question is refused, as with an action; but nothing is being
    // done meanwhile, so the busy flag stays down (a Save behind the question does not show as
    // saving) and nothing is reloaded after it. Refused while an action runs. True when asked.
    QCoro::Task<bool> ask(Call question, std::function<void()> then);

    // Keeps `loading`, `errorMessage` (then `failure`'s text) and `empty` in step with a list; with
    // LoadFailure::orRefusal a first page that was refused shows as a refusal (`refused`).
    void followList(PaginatedListController* list, const LoadFailure& failure = LoadFailure());

    // One action on the row `id` of `list`. Nothing while that row is busy; else the row is busy
    // until the end. `call` throws on failure (a DioException's status picks the toast, as in
    // act()), or answers bool (false: failed), a record, or std::optional of one (none: failed).
    // After a success the row becomes:
    //   toRow(record)  when the call answers a record and `toRow` takes it (a row map; a null
    //                  QVariant, such as dropRow(), drops the row); with no `toRow` the record
    //                  itself (a call that answers the row's map);
    //   toRow()        when `toRow` takes nothing (the row's next state, or dropRow);
    //   fetchRow()     otherwise, the row read again alone (reloadAfterAction() when the view
    //                  model cannot read one row).
    // A 409 that means the record changed reads the row again the same way. Then the outcome's
    // toast, then the busy flag clears. `toRow` runs only while the view model exists, so it may
    // read it. True when the call succeeded.
    template <typename RowCall, typename ToRow = std::nullptr_t>
    QCoro::Task<bool> actOnRow(RecordListModel* list, QString id, RowCall call, Outcome outcome, ToRow toRow = nullptr);
    // One change of the row `id` of `list` that waits its turn: while the row is busy it waits for
    // that action, and for every one that waited before it, to end (whatever they answered), then
    // acts as actOnRow(). `prepare` makes the call when the turn comes, from what the view model
    // holds then (a pick already the row's state by then, or made moot, need not go): a
    // std::function, empty when nothing is left to send. Nothing is sent when the row is gone by
    // its turn, nor when a change before it deleted the record (its outcome's deletesRecord) or was
    // answered that the record is gone (a 404), the page left or not. A change that waits is also
    // made once as it is picked: should the view model be gone by its turn (the page left), that
    // call still goes in its turn, with no toast but its failure's (the outcome's failTitle, or
    // notSavedTitle, over the service's reason, else failText; `failTextOf` is not asked), and
    // nothing when the user has signed out or moved to another account or team meanwhile. So `prepare` only reads the view model, and the call it
    // makes captures values. True when the call went and succeeded.
    template <typename Prepare, typename ToRow = std::nullptr_t>
    QCoro::Task<bool> actOnRowInTurn(RecordListModel* list, QString id, Prepare prepare, Outcome outcome, ToRow toRow = nullptr);
    // Whether a change of the row `id` of `list` waits its turn (actOnRowInTurn).
    bool rowChangeWaits(const RecordListModel* list, const QString& id) const { return _rowTurns->waiting.contains({list, id}); }
    // Asks `question`; acts (as act()) only when the user confirms. False when not confirmed.
    QCoro::Task<bool> confirmThenAct(Question question, Call call, Outcome outcome, std::function<void()> onSuccess = {});
    // Asks `question`, also while the row is busy; acts on the row only when the user confirms and
    // the row is still there. Confirmed while another change of the row is on its way, it goes in
    // its turn (as actOnRowInTurn(), with `call` as the change, made when confirmed): the page left
    // meanwhile, it still goes but not for another account or team, and tells only its failure;
    // the row gone by its turn, nothing is sent. True when the call went and succeeded.
    template <typename RowCall, typename ToRow = std::nullptr_t>
    QCoro::Task<bool> confirmThenActOnRow(Question question, RecordListModel* list, QString id, RowCall call, Outcome outcome,
                                          ToRow toRow = nullptr);
    // The row `id` of `list` as the service has it now: a row, a null QVariant when the record is
    // gone (the row is dropped), or none when this view model cannot read one row (the default).
    // Like a load's fetch, it must not touch the view model after its first co_await; a 404 it
    // throws drops the row.
    virtual QCoro::Task<std::optional<QVariant>> fetchRow(RecordListModel* list, QString id);

    // Records of `kind` changed elsewhere (EntityChanges::changed): a row of `list` with an
    // announced id is read again (fetchRow()) and upserted or dropped; an id the list does not
    // hold, or none, reloads the page (reloadAfterAction()) when `reloadForOthers` says so.
    // While an action of this view model runs (busy, or that row busy) the change is its own:
    // that action places it.
    void followChanges(const QString& kind, RecordListModel* list, bool reloadForOthers = true);
    // The same for a list where one record may show on several rows (a task listed on its own and
    // again as a step of another): `rowsShowing(id)` names every row of `list` that shows the
    // record `id`, none when the list does not show it; each of them is read again.
    void followChanges(const QString& kind, RecordListModel* list, std::function<QStringList(const QString& id)> rowsShowing,
                       bool reloadForOthers = true);
    // Records of `kind` changed elsewhere: `reload` runs when the announced id is `currentId()`
    // (or the announcement names no id), for a detail page that shows one record.
    void followChanges(const QString& kind, std::function<QString()> currentId, std::function<void()> reload);
    // Reads the row `id` of `list` again and places it (a change announced from elsewhere), as
    // fetchRow() reads it, with no loading state: what the page shows stays in place meanwhile.
    QCoro::Task<void> refreshRow(QPointer<RecordListModel> list, QString id);

    // One step of a coroutine of the view model's own: awaits `call()`, then, when the view model
    // still exists, gives its answer to `then` (nothing for a call that answers void), or what it
    // threw to `failed` (with none, a failure is dropped). No busy flag, no toast, no refusal
    // while other steps or actions run. `then` may answer a QCoro::Task<void>, which is awaited.
    // True when the call answered and the view model still exists at the end (after `then`):
    // the caller may go on. `then` and `failed` run before the step ends, so they may fill the
    // caller's own locals.
    template <typename StepCall, typename Then, typename Failed = std::nullptr_t>
    QCoro::Task<bool> step(StepCall call, Then then, Failed failed = nullptr);

    // Sets the busy flag and clears the error, awaits `action`, then shows the error text it gave
    // or the one `failureText` makes of what it threw, and clears the busy flag. When the view
    // model is gone by then, nothing more happens but an editor's error told in a toast, under
    // `goneTitle` (notSavedTitle when empty).
    QCoro::Task<void> run(Action action, FailureText failureText, QString goneTitle = {});

private:
    // What one load does, kept for its tries again.
    template <typename Fetch, typename Apply>
    struct LoadSteps {
        Fetch fetch;
        Apply apply;
        LoadFailure failure;
    };
    // One try of load `generation`: awaits the fetch, then (when still wanted) applies its answer
    // or shows its failure, and after a failure with no answer from the service starts the wait
    // before the next try. `keepShown`: the page kept what it showed when the load began.
    template <typename Fetch, typename Apply>
    QCoro::Task<bool> tryLoad(std::shared_ptr<LoadSteps<Fetch, Apply>> steps, int generation, bool keepShown);
    // Runs `again` after the next wait of the schedule, when load `generation` is still the
    // latest of this view model by then.
    void retryLater(int generation, std::function<void()> again);

    // The toast of a row action that threw (`error`) or answered "failed" (null); true when the
    // row is to be read again (the record changed meanwhile).
    static bool reportRowFailure(const std::exception_ptr& error, const Outcome& outcome);
    // Asks `question`: true when the user confirms and this view model is still there for the
    // answer (false, touching nothing of it, when it went meanwhile).
    QCoro::Task<bool> userConfirms(Question question);
    // What fetchRow() answered, or what a failure of it means for the row.
    QCoro::Task<std::optional<QVariant>> refetchRow(RecordListModel* list, QString id);
    // Puts a row action's result in the list: a row upserted, a null one dropped.
    static void placeRow(RecordListModel* list, const QString& id, const std::optional<QVariant>& row);
    // What a change waiting for its row's turn is told when its turn comes.
    enum class RowTurnAnswer { go, rowGone, ownerGone };
    // A change waiting for its row's turn: the suspended actOnRowInTurn, and where it is told
    // what its turn brings.
    struct RowWaiter {
        std::coroutine_handle<> resume;
        RowTurnAnswer* answer = nullptr;
    };
    using RowKey = std::pair<const RecordListModel*, QString>;
    // The changes waiting for their row's turn, by row, oldest first. Shared with the row actions
    // on their way, which pass the turn on even once the view model has gone.
    struct RowTurns {
        QHash<RowKey, QList<RowWaiter>> waiting;
        // The oldest change waiting for `row`, taken from its queue (none waiting: none).
        std::optional<RowWaiter> takeNext(const RowKey& row);
    };
    // co_await'ed by actOnRowInTurn: suspends it at the end of its row's queue.
    struct RowTurn {
        std::shared_ptr<RowTurns> turns;
        RowKey row;
        RowTurnAnswer answer = RowTurnAnswer::rowGone;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) { turns->waiting[row].append({waiting, &answer}); }
        RowTurnAnswer await_resume() const noexcept { return answer; }
    };
    // The row's action ended: the changes waiting for it go in the order they were made, each
    // making the row busy again for the next (a list gone, or `recordGone`: each is told its row
    // is gone).
    void passRowTurn(const RecordListModel* key, const QPointer<RecordListModel>& list, const QString& id,
                     bool recordGone = false);
    // The same once the view model has gone: the oldest change waiting goes, and passes the turn
    // on when it has answered; `recordGone`: none goes.
    static void passRowTurnAfterGone(const std::shared_ptr<RowTurns>& turns, const RowKey& row, bool recordGone);
    // Whether a row action's answer leaves no record to act on: it went through and deleted it, or
    // it failed as the record is gone (`error` null: no failure thrown).
    static bool recordGoneAfter(bool succeeded, const Outcome& outcome, const std::exception* error);
    static bool recordGoneAfter(bool succeeded, const Outcome& outcome, const std::exception_ptr& error);
    // Sends a change that waited for its turn after the view model had gone, and tells its failure.
    // True when no record is left for the changes behind it (recordGoneAfter()).
    template <typename RowCall>
    static QCoro::Task<bool> sendAfterGone(RowCall call, Outcome outcome, SessionAccess::Acting acting);
    // The toast of a change that failed after the view model had gone (`error` null: the call
    // answered "failed").
    static void tellRowChangeNotSent(const Outcome& outcome, const std::exception* error);
    int beginLoad();
    // Whether an answer of load `generation` is still wanted: its view model exists and has not
    // started a newer load since.
    static bool answerWanted(const Alive& alive, int generation);
    // `keptShown`: the load failed and the page kept what it showed.
    void finishLoad(const QString& error, bool keptShown = false);
    void finishRefused(const QString& message);
    // The last load was applied and nothing has shown an error since.
    bool showsLoaded() const { return _applied && _error.isEmpty(); }

    bool _loading = false;
    bool _busy = false;
    bool _asking = false;  // a question of ask() is open
    bool _empty = false;
    bool _refused = false;
    bool _actionRefused = false;  // the refusal shown is an action's, not a load's
    QString _error;
    QString _refreshNotice;
    bool _applied = false;
    int _generation = 0;
    int _retries = 0;  // tries again unasked since a load last succeeded
    // Changes waiting for their row's turn. A view model that ends leaves them to the row's action
    // on its way, which sends them in turn as they were made when picked.
    std::shared_ptr<RowTurns> _rowTurns = std::make_shared<RowTurns>();
};

template <typename Fetch, typename Apply>
QCoro::Task<bool> AsyncViewModel::load(Fetch fetch, Apply apply, LoadFailure failure)
{
    const bool keepShown = showsLoaded();
    // A quiet load takes the generation without showing that it loads.
    const int generation = failure.unseen ? ++_generation : beginLoad();
    auto steps = std::make_shared<LoadSteps<Fetch, Apply>>(
        LoadSteps<Fetch, Apply>{std::move(fetch), std::move(apply), std::move(failure)});
    auto task = tryLoad(std::move(steps), generation, keepShown);
    co_return co_await std::move(task);
}

template <typename Fetch, typename Apply>
QCoro::Task<bool> AsyncViewModel::requery(Fetch fetch, Apply apply, std::function<void()> dropShown, LoadFailure failure)
{
    // Loading first, then the content goes: a view still showing it would otherwise find itself
    // empty with nothing on its way.
    const int generation = beginLoad();
    forgetShown();
    setRefreshNotice({});
    if (dropShown)
        dropShown();
    auto steps = std::make_shared<LoadSteps<Fetch, Apply>>(
        LoadSteps<Fetch, Apply>{std::move(fetch), std::move(apply), std::move(failure)});
    auto task = tryLoad(std::move(steps), generation, false);
    co_return co_await std::move(task);
}

template <typename Fetch, typename Apply>
QCoro::Task<bool> AsyncViewModel::tryLoad(std::shared_ptr<LoadSteps<Fetch, Apply>> steps, int generation, bool keepShown)
{
    using Result = typename std::invoke_result_t<Fetch&>::value_type;
    const Alive alive(this);
    std::optional<Result> result;
    QString failureText;
    bool unanswered = false;
    bool refused = false;
    try {
        auto task = steps->fetch();
        result.emplace(co_await std::move(task));
    } catch (const std::exception& e) {
        failureText = steps->failure.textFor(&e);
        unanswered = isConnectionFailure(e);
        refused = steps->failure.refuses(&e);
    } catch (...) {
        failureText = steps->failure.textFor(nullptr);
    }
    if (!answerWanted(alive, generation))
        co_return false;
    if (steps->failure.unseen) {
        if (result)
            steps->apply(std::move(*result));
        setLoading(false);
        co_return result.has_value();
    }
    if (!result) {
        // A refusal replaces what was shown: the member may no longer read it.
        if (refused) {
            finishRefused(failureText);
            co_return false;
        }
        finishLoad(keepShown ? QString() : failureText, keepShown);
        // Out of reach: once the service is back the page fills without a press. An answer
        // that refused is left for the user's own "Try again".
        if (unanswered)
            retryLater(generation, [this, steps, generation, keepShown] { tryLoad(steps, generation, keepShown); });
        co_return false;
    }
    _retries = 0;
    steps->apply(std::move(*result));
    finishLoad({});
    co_return true;
}

template <typename StepCall, typename Then, typename Failed>
QCoro::Task<bool> AsyncViewModel::step(StepCall call, Then then, Failed failed)
{
    using Answer = typename std::invoke_result_t<StepCall&>::value_type;
    const Alive alive(this);
    std::optional<std::conditional_t<std::is_void_v<Answer>, bool, Answer>> answer;
    std::exception_ptr error;
    try {
        auto task = call();
        if constexpr (std::is_void_v<Answer>) {
            co_await std::move(task);
            answer.emplace(true);
        } else {
            answer.emplace(co_await std::move(task));
        }
    } catch (const std::exception&) {
        error = std::current_exception();
    }
    if (!alive)
        co_return false;
    if (!answer) {
        if constexpr (!std::is_null_pointer_v<Failed>) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                failed(e);
            }
        }
        co_return false;
    }
    using Next = std::conditional_t<std::is_void_v<Answer>, std::invoke_result<Then&>, std::invoke_result<Then&, Answer>>;
    if constexpr (std::is_void_v<typename Next::type>) {
        if constexpr (std::is_void_v<Answer>)
            then();
        else
            then(std::move(*answer));
    } else {
        auto next = [&] {
            if constexpr (std::is_void_v<Answer>)
                return then();
            else
                return then(std::move(*answer));
        }();
        co_await std::move(next);
    }
    co_return bool(alive);
}

namespace AsyncViewModelDetail {
template <typename T>
struct Optional : std::false_type {};
template <typename T>
struct Optional<std::optional<T>> : std::true_type {
    using Value = T;
};
// What a row action's call answers: whether it carries a record, and the record's type.
template <typename Answer>
struct RowAnswer {
    static constexpr bool hasRecord = true;
    using Record = Answer;
};
template <>
struct RowAnswer<void> {
    static constexpr bool hasRecord = false;
    using Record = bool;
};
template <>
struct RowAnswer<bool> {
    static constexpr bool hasRecord = false;
    using Record = bool;
};
template <typename T>
struct RowAnswer<std::optional<T>> {
    static constexpr bool hasRecord = true;
    using Record = T;
};
template <typename T>
QVariant asRow(T&& value)
{
    if constexpr (std::is_convertible_v<T, QVariant>)
        return QVariant(std::forward<T>(value));
    else
        return QVariant::fromValue(std::forward<T>(value));
}
}  // namespace AsyncViewModelDetail

template <typename RowCall, typename ToRow>
QCoro::Task<bool> AsyncViewModel::actOnRow(RecordListModel* list, QString id, RowCall call, Outcome outcome, ToRow toRow)
{
    using Answer = typename std::invoke_result_t<RowCall&>::value_type;
    using Traits = AsyncViewModelDetail::RowAnswer<Answer>;
    using Record = typename Traits::Record;
    if (!list || id.isEmpty() || list->isBusy(id))
        co_return false;
    const Alive alive(this);
    const QPointer<RecordListModel> rows(list);
    // The changes waiting for this row go on even if this view model does not.
    const std::shared_ptr<RowTurns> turns = _rowTurns;
    rows->setBusy(id, true);
    bool succeeded = false;
    std::optional<Record> record;
    std::exception_ptr error;
    try {
        auto task = call();
        if constexpr (std::is_void_v<Answer>) {
            co_await std::move(task);
            succeeded = true;
        } else if constexpr (std::is_same_v<Answer, bool>) {
            succeeded = co_await std::move(task);
        } else if constexpr (AsyncViewModelDetail::Optional<Answer>::value) {
            auto answer = co_await std::move(task);
            if (answer) {
                record.emplace(std::move(*answer));
                succeeded = true;
            }
        } else {
            record.emplace(co_await std::move(task));
            succeeded = true;
        }
    } catch (...) {
        error = std::current_exception();
    }
    // Whether this answer leaves the changes waiting behind it no record to change.
    const bool recordGone = recordGoneAfter(succeeded, outcome, error);
    // Gone by the answer: nothing is touched, nothing is said, but the changes picked meanwhile go.
    if (!alive) {
        passRowTurnAfterGone(turns, {list, id}, recordGone);
        co_return false;
    }
    if (!rows) {
        passRowTurn(list, rows, id);
        co_return false;
    }
    std::optional<QVariant> next;  // none: the row stays as it is
    bool readAgain = false;
    if (succeeded) {
        if constexpr (Traits::hasRecord && std::is_invocable_v<ToRow&, Record>)
            next = AsyncViewModelDetail::asRow(toRow(std::move(*record)));
        else if constexpr (std::is_invocable_v<ToRow&>)
            next = AsyncViewModelDetail::asRow(toRow());
        else if constexpr (Traits::hasRecord)
            next = AsyncViewModelDetail::asRow(std::move(*record));
        else
            readAgain = true;
    } else {
        readAgain = reportRowFailure(error, outcome);
    }
    if (readAgain) {
        auto task = refetchRow(rows, id);
        next = co_await std::move(task);
        if (!alive) {
            passRowTurnAfterGone(turns, {list, id}, recordGone || (next && next->isNull()));
            co_return false;
        }
        if (!rows) {
            passRowTurn(list, rows, id);
            co_return false;
        }
    }
    placeRow(rows, id, next);
    if (succeeded && !outcome.successTitle.isEmpty())
        notifyUser(outcome.successTitle, outcome.successText, outcome.successVariant);
    rows->setBusy(id, false);
    passRowTurn(list, rows, id, recordGone);
    co_return succeeded;
}

template <typename Prepare, typename ToRow>
QCoro::Task<bool> AsyncViewModel::actOnRowInTurn(RecordListModel* list, QString id, Prepare prepare, Outcome outcome, ToRow toRow)
{
    if (!list || id.isEmpty())
        co_return false;
    // Behind the row's action on its way, and behind every change already waiting for it. This
    // view model resumes the wait while it exists; once it is gone, the change before this one does.
    if (list->isBusy(id) || rowChangeWaits(list, id)) {
        // What goes should the page be left before the turn comes: the pick as it stands now.
        auto picked = prepare();
        const SessionAccess::Acting acting = SessionAccess::actingNow();
        const std::shared_ptr<RowTurns> turns = _rowTurns;
        const RowKey row{list, id};
        RowTurn turn{turns, row};
        const RowTurnAnswer answer = co_await turn;
        if (answer == RowTurnAnswer::ownerGone) {
            // Only what this frame holds is used from here: the view model is gone.
            bool recordGone = false;
            if (picked) {
                auto sending = sendAfterGone(std::move(picked), std::move(outcome), acting);
                recordGone = co_await std::move(sending);
            }
            passRowTurnAfterGone(turns, row, recordGone);
            co_return false;
        }
        if (answer == RowTurnAnswer::rowGone)
            co_return false;
    }
    auto call = prepare();
    if (!call)
        co_return false;
    auto task = actOnRow(list, std::move(id), std::move(call), std::move(outcome), std::move(toRow));
    co_return co_await std::move(task);
}

template <typename RowCall>
QCoro::Task<bool> AsyncViewModel::sendAfterGone(RowCall call, Outcome outcome, SessionAccess::Acting acting)
{
    using Answer = typename std::invoke_result_t<RowCall&>::value_type;
    // Signed out, or acting for another account or team: it would land there.
    if (!SessionAccess::stillActing(acting))
        co_return false;
    bool succeeded = true;
    try {
        auto task = call();
        if constexpr (std::is_void_v<Answer>)
            co_await std::move(task);
        else if constexpr (std::is_same_v<Answer, bool>)
            succeeded = co_await std::move(task);
        else if constexpr (AsyncViewModelDetail::Optional<Answer>::value) {
            const auto answer = co_await std::move(task);
            succeeded = answer.has_value();
        } else {
            co_await std::move(task);
        }
    } catch (const SessionAccess::MovedOn&) {
        co_return false;
    } catch (const std::exception& e) {
        tellRowChangeNotSent(outcome, &e);
        co_return recordGoneAfter(false, outcome, &e);
    } catch (...) {
        succeeded = false;
    }
    if (!succeeded)
        tellRowChangeNotSent(outcome, nullptr);
    co_return recordGoneAfter(succeeded, outcome, nullptr);
}

template <typename RowCall, typename ToRow>
QCoro::Task<bool> AsyncViewModel::confirmThenActOnRow(Question question, RecordListModel* list, QString id, RowCall call,
                                                      Outcome outcome, ToRow toRow)
{
    if (!list || id.isEmpty())
        co_return false;
    const QPointer<RecordListModel> rows(list);
    auto ask = userConfirms(std::move(question));
    if (!co_await std::move(ask))
        co_return false;
    // Gone while the question was open (removed, or read again without it): nothing is left to act on.
    if (!rows || !rows->contains(id))
        co_return false;
    // What the user confirmed goes in its turn behind the row's change on its way, as a change
    // made now: it is neither dropped nor sent across that change.
    using Send = std::function<std::invoke_result_t<RowCall&>()>;
    Send send(std::move(call));
    auto task = actOnRowInTurn(
        list, std::move(id), [send] { return send; }, std::move(outcome), std::move(toRow));
    co_return co_await std::move(task);
}
