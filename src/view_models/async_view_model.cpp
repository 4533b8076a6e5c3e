#include "view_models/async_view_model.h"

#include "models/json_reader.h"
#include "services/dio_client.h"
#include "services/entity_changes.h"
#include "services/error_translator.h"
#include "services/session_access.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QDebug>
#include <algorithm>

namespace {

// A 409 whose "outcome" says the data was handled elsewhere meanwhile.
bool handledElsewhere(const DioException& e, const QString& code)
{
    if (code.isEmpty() || e.statusCode() != 409 || !e.response)
        return false;
    return Json::string(e.response->json(), "outcome") == code;
}

// The message of a failure toast: the outcome's fixed text, or what `failTextOf` makes of the
// failure (a page that tells the user why, e.g. the error's friendly message).
QString failureToastText(const AsyncViewModel::Outcome& outcome, const std::exception& e)
{
    return outcome.failTextOf ? outcome.failTextOf(e) : outcome.failText;
}

const QString kAlreadyHandled = QStringLiteral("Already handled");

// The toast of an action that failed after its view model had gone. A `failTextOf` that raised
// its own toast and gave no text (with no title either) has told it already. One the service
// turned away because it was handled elsewhere says so, as on the page, without the page's
// "Showing the latest state." (nothing shows it now): it is no failure to try again.
void tellFailureAfterGone(const AsyncViewModel::Outcome& outcome, const std::exception& e)
{
    if (const auto* request = dynamic_cast<const DioException*>(&e); request && handledElsewhere(*request, outcome.handledCode)) {
        notifyUser(kAlreadyHandled, {}, ToastVariant::info);
        return;
    }
    const QString text = failureToastText(outcome, e);
    if (!outcome.failTitle.isEmpty() || !text.isEmpty())
        notifyUser(outcome.failTitle, text, ToastVariant::error);
}

// The toast of an editor's action that failed after its page had gone, when the outcome did not
// say how to tell it: the action's failure title (or that the changes were not saved) over the
// service's reason where it gave one. `failTextOf` is not asked: it may read the view model.
void tellUnsavedAfterGone(const AsyncViewModel::Outcome& outcome, const std::exception& e)
{
    const QString reason = requestFailureText(e);
    notifyUser(outcome.failTitle.isEmpty() ? AsyncViewModel::notSavedTitle : outcome.failTitle,
               reason.isEmpty() ? outcome.failText : reason, ToastVariant::error);
}

// The toast of a failed action; true when the page is to reload (its data changed meanwhile).
bool reportFailure(const DioException& e, const AsyncViewModel::Outcome& outcome)
{
    if (handledElsewhere(e, outcome.handledCode)) {
        notifyUser(kAlreadyHandled, QStringLiteral("Showing the latest state."), ToastVariant::info);
        return true;
    }
    if (!outcome.conflictTitle.isEmpty() && e.statusCode() == 409) {
        notifyUser(outcome.conflictTitle, outcome.conflictText, ToastVariant::warning);
        return true;
    }
    if (outcome.notReadyLog && e.statusCode() == 501) {
        qDebug().noquote() << QString::fromUtf8(outcome.notReadyLog) +
                                  (e.response ? QString::fromUtf8(e.response->body) : QString());
        notifyUser(QStringLiteral("Not ready to send yet"), QStringLiteral("We are still wiring this up. Your draft is saved."),
                   ToastVariant::warning);
        return false;
    }
    notifyUser(outcome.failTitle, failureToastText(outcome, e), ToastVariant::error);
    return false;
}

// The kinds of a request's failure in which the service never answered.
bool reachedNoService(DioExceptionType type)
{
    switch (type) {
    case DioExceptionType::connectionTimeout:
    case DioExceptionType::sendTimeout:
    case DioExceptionType::receiveTimeout:
    case DioExceptionType::connectionError:
    case DioExceptionType::badCertificate: return true;
    default: return false;
    }
}

}  // namespace

bool AsyncViewModel::LoadFailure::refuses(const std::exception* error) const
{
    if (!refusal || !error)
        return false;
    if (dynamic_cast<const LoadRefused*>(error))
        return true;
    const auto* request = dynamic_cast<const DioException*>(error);
    return request && request->response && request->statusCode() == 403;
}

QString AsyncViewModel::LoadFailure::textFor(const std::exception* error) const
{
    if (refuses(error)) {
        // Refused without asking: the words the service's refusal would get without a message.
        const auto plainRefusal = [] {
            DioResponse refusal;
            refusal.statusCode = 403;
            return translateError(DioException(DioExceptionType::badResponse, {}, refusal)).message;
        };
        // The translation's words for a refusal: the service's own message, else its default.
        // A refusal that names the missing right by its key ("permission") words its message
        // around that key, for the client: the member reads the plain refusal instead.
        if (const auto* request = dynamic_cast<const DioException*>(error)) {
            const ordered_json body = request->response->json();
            return body.is_object() && body.contains("permission") ? plainRefusal() : translateError(*error).message;
        }
        const QString own = QString::fromUtf8(error->what()).trimmed();
        return own.isEmpty() ? plainRefusal() : own;
    }
    if (words && error) {
        const QString worded = words(*error);
        if (!worded.isEmpty())
            return worded;
    }
    if (own && error) {
        // A request's failure carries its message; anything else thrown, its own text. A request
        // that got no answer (out of reach, timed out) carries only the transport's words
        // ("Connection refused"): the app's plain words for it instead.
        const auto* request = dynamic_cast<const DioException*>(error);
        if (request && reachedNoService(request->type))
            return translateError(*error).message;
        const QString message = (request ? request->message : QString::fromUtf8(error->what())).trimmed();
        if (!message.isEmpty())
            return message;
    }
    return text.isEmpty() ? defaultLoadFailure : text;
}

std::optional<QString> AsyncViewModel::refusalText(const std::exception& error)
{
    const LoadFailure refusal = LoadFailure::orRefusal({});
    if (!refusal.refuses(&error))
        return std::nullopt;
    return refusal.textFor(&error);
}

void AsyncViewModel::setLoading(bool value)
{
    if (value == _loading)
        return;
    _loading = value;
    emit loadingChanged();
}

void AsyncViewModel::setBusy(bool value)
{
    if (value == _busy)
        return;
    _busy = value;
    emit busyChanged();
}

void AsyncViewModel::setError(const QString& text)
{
    if (text == _error)
        return;
    _error = text;
    emit errorMessageChanged();
}

void AsyncViewModel::setEmpty(bool value)
{
    if (value == _empty)
        return;
    _empty = value;
    emit emptyChanged();
}

int AsyncViewModel::beginLoad()
{
    const int generation = ++_generation;
    // Loading first: the page never shows its content between the error and the skeleton.
    setLoading(true);
    _refused = false;
    _actionRefused = false;
    setError({});
    return generation;
}

void AsyncViewModel::retryLater(int generation, std::function<void()> again)
{
    const int waitMs = PaginatedListController::retryWaitMs(_retries++);
    // The wait belongs to this view model: it ends with it, and a newer load takes over from it.
    auto fire = [alive = Alive(this), generation, again = std::move(again)] {
        if (answerWanted(alive, generation))
            again();
    };
    PaginatedListController::startRetryWait(waitMs, this, std::move(fire));
}

bool AsyncViewModel::answerWanted(const Alive& alive, int generation)
{
    return alive && static_cast<const AsyncViewModel*>(alive.data())->_generation == generation;
}

void AsyncViewModel::finishLoad(const QString& error, bool keptShown)
{
    setError(error);
    if (error.isEmpty() && !keptShown)
        _applied = true;
    setRefreshNotice(keptShown ? refreshFailedNotice : QString());
    setLoading(false);
}

void AsyncViewModel::finishRefused(const QString& message)
{
    _refused = true;
    _actionRefused = false;
    _applied = false;
    const QString text = message.isEmpty() ? defaultLoadFailure : message;
    if (text == _error)
        emit errorMessageChanged();  // `refused` changed under the same words
    setError(text);
    setRefreshNotice({});
    setLoading(false);
}

void AsyncViewModel::setRefreshNotice(const QString& notice)
{
    if (notice == _refreshNotice)
        return;
    _refreshNotice = notice;
    emit refreshNoticeChanged();
}

QCoro::Task<void> AsyncViewModel::reloadAfterAction() { co_return; }

bool AsyncViewModel::isEditor() const
{
    // By its class name: the guard's header reaches the app scope, which includes view models.
    const auto& kids = children();
    return std::any_of(kids.begin(), kids.end(), [](const QObject* kid) { return kid->inherits("EditorLeaveGuard"); });
}

QCoro::Task<bool> AsyncViewModel::act(Call call, Outcome outcome, std::function<void()> onSuccess)
{
    const Alive alive(this);
    auto task = actWentThrough(std::move(call), std::move(outcome), std::move(onSuccess));
    const bool succeeded = co_await std::move(task);
    co_return succeeded&& alive;
}

QCoro::Task<bool> AsyncViewModel::actWentThrough(Call call, Outcome outcome, std::function<void()> onSuccess)
{
    if (_busy || _asking)
        co_return false;
    const Alive alive(this);
    const bool editor = isEditor();
    setBusy(true);
    if (outcome.failAsError) {
        _refused = false;
        _actionRefused = false;
        setError({});
    }
    bool succeeded = false;
    bool reload = false;
    bool movedOn = false;
    QString errorShown;  // with failAsError
    bool refusedShown = false;
    const auto shownError = [&outcome](const std::exception& e) {
        return outcome.failTextOf ? outcome.failTextOf(e) : outcome.failText;
    };
    try {
        auto task = call();
        co_await std::move(task);
        succeeded = true;
    } catch (const SessionAccess::MovedOn& e) {
        // The user signed out or moved to another account or team before the call's next step:
        // its end is no news to tell them there, and a reload would read as the new session.
        qWarning() << "[AsyncViewModel] action stopped:" << e.what();
        movedOn = true;
    } catch (const DioException& e) {
        if (alive && outcome.failAsError) {
            errorShown = shownError(e);
            refusedShown = outcome.refusedWhen && outcome.refusedWhen(e);
        } else if (alive)
            reload = reportFailure(e, outcome);
        else if (outcome.toldAfterGone)
            tellFailureAfterGone(outcome, e);
        else if (editor)
            tellUnsavedAfterGone(outcome, e);
    } catch (const std::exception& e) {
        qWarning() << "[AsyncViewModel] action failed:" << e.what();
        if (alive && outcome.failAsError)
            errorShown = shownError(e);
        else if (alive)
            notifyUser(outcome.failTitle, failureToastText(outcome, e), ToastVariant::error);
        else if (outcome.toldAfterGone)
            tellFailureAfterGone(outcome, e);
        else if (editor)
            tellUnsavedAfterGone(outcome, e);
    }
    if (!alive) {
        // An editor left while its save was out (by Discard, say) is gone, but what the user
        // believed thrown away was saved: its own success toast says so.
        if (succeeded && editor && !outcome.successTitle.isEmpty())
            notifyUser(outcome.successTitle, outcome.successText, outcome.successVariant);
        co_return succeeded;
    }
    if (!succeeded && outcome.failAsError) {
        _refused = _actionRefused = refusedShown && !errorShown.isEmpty();
        setError(errorShown);
    }
    if (!succeeded && outcome.reloadOnFailure && !movedOn)
        reload = true;
    if (succeeded) {
        if (onSuccess)
            onSuccess();
        if (!outcome.successTitle.isEmpty())  // an action that ends by leaving the page may say nothing
            notifyUser(outcome.successTitle, outcome.successText, outcome.successVariant);
        reload = true;
    }
    // The reload follows the answer that landed, so what was decided never shows as open again.
    if (reload) {
        auto task = reloadAfterAction();
        co_await std::move(task);
        if (!alive)
            co_return succeeded;
    }
    setBusy(false);
    co_return succeeded;
}

void AsyncViewModel::followList(PaginatedListController* list, const LoadFailure& failure)
{
    const auto follow = [this, list, failure] {
        using State = PaginatedListController::State;
        const State state = list->state();
        const bool loading = state == State::initial || state == State::loading;
        // As in a load: loading is raised first and cleared last.
        if (loading)
            setLoading(true);
        QString error = state == State::error ? failure.text : QString();
        bool refused = false;
        if (state == State::error && failure.refusal && list->failure()) {
            try {
                std::rethrow_exception(list->failure());
            } catch (const std::exception& e) {
                refused = failure.refuses(&e);
                if (refused)
                    error = failure.textFor(&e);
            } catch (...) {
            }
        }
        if (refused != _refused) {
            _refused = refused;
            if (error == _error)
                emit errorMessageChanged();  // `refused` changed under the same words
        }
        setError(error);
        setEmpty(state == State::loaded && list->count() == 0);
        // A refresh that failed over rows kept on screen: the notice, not the error.
        setRefreshNotice(list->refreshFailed() ? refreshFailedNotice : QString());
        if (!loading)
            setLoading(false);
    };
    connect(list, &PaginatedListController::stateChanged, this, follow);
    connect(list, &PaginatedListController::itemsChanged, this, follow);
    follow();
}

QCoro::Task<void> AsyncViewModel::run(Action action, FailureText failureText, QString goneTitle)
{
    const Alive alive(this);
    const bool editor = isEditor();
    setBusy(true);
    setError({});
    QString error;
    bool movedOn = false;
    try {
        error = co_await action(alive);
    } catch (const std::exception& e) {
        // Signed out or moved to another account or team meanwhile: no news to tell there.
        movedOn = dynamic_cast<const SessionAccess::MovedOn*>(&e) != nullptr;
        error = failureText ? failureText(e) : QString::fromUtf8(e.what());
    }
    if (!alive) {
        // The error would have shown under the editor's form; with the form gone it is told.
        if (editor && !movedOn && !error.isEmpty())
            notifyUser(goneTitle.isEmpty() ? notSavedTitle : goneTitle, error, ToastVariant::error);
        co_return;
    }
    setError(error);
    setBusy(false);
}

std::optional<AsyncViewModel::RowWaiter> AsyncViewModel::RowTurns::takeNext(const RowKey& row)
{
    const auto queue = waiting.find(row);
    if (queue == waiting.end())
        return std::nullopt;
    const RowWaiter next = queue->takeFirst();
    if (queue->isEmpty())
        waiting.erase(queue);
    return next;
}

void AsyncViewModel::passRowTurnAfterGone(const std::shared_ptr<RowTurns>& turns, const RowKey& row, bool recordGone)
{
    // No record left: every change waiting for it ends unsent, as on a page still shown.
    if (recordGone) {
        while (const std::optional<RowWaiter> next = turns->takeNext(row)) {
            *next->answer = RowTurnAnswer::rowGone;
            next->resume.resume();
        }
        return;
    }
    // One at a time, in the order they were picked: each passes the turn on once it has answered.
    const std::optional<RowWaiter> next = turns->takeNext(row);
    if (!next)
        return;
    *next->answer = RowTurnAnswer::ownerGone;
    next->resume.resume();
}

bool AsyncViewModel::recordGoneAfter(bool succeeded, const Outcome& outcome, const std::exception* error)
{
    if (succeeded)
        return outcome.deletesRecord;
    const auto* failure = dynamic_cast<const DioException*>(error);
    return failure && failure->statusCode() == 404;
}

bool AsyncViewModel::recordGoneAfter(bool succeeded, const Outcome& outcome, const std::exception_ptr& error)
{
    if (succeeded || !error)
        return succeeded && outcome.deletesRecord;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return recordGoneAfter(false, outcome, &e);
    } catch (...) {
        return false;
    }
}

void AsyncViewModel::tellRowChangeNotSent(const Outcome& outcome, const std::exception* error)
{
    if (error) {
        tellUnsavedAfterGone(outcome, *error);
        return;
    }
    notifyUser(outcome.failTitle.isEmpty() ? notSavedTitle : outcome.failTitle, outcome.failText, ToastVariant::error);
}

void AsyncViewModel::passRowTurn(const RecordListModel* key, const QPointer<RecordListModel>& list, const QString& id,
                                 bool recordGone)
{
    // Each change resumed makes the row busy again before it awaits anything, and the next one
    // waits for that change in turn; one with nothing left to send passes the turn on at once.
    const Alive alive(this);
    const RowKey row{key, id};
    const std::shared_ptr<RowTurns> turns = _rowTurns;
    while (alive && !(list && list->isBusy(id))) {
        const std::optional<RowWaiter> next = turns->takeNext(row);
        if (!next)
            return;
        *next->answer = !recordGone && list && list->contains(id) ? RowTurnAnswer::go : RowTurnAnswer::rowGone;
        next->resume.resume();
    }
}

bool AsyncViewModel::reportRowFailure(const std::exception_ptr& error, const Outcome& outcome)
{
    if (!error) {
        // The call answered "failed" without saying why.
        notifyUser(outcome.failTitle, outcome.failText, ToastVariant::error);
        return false;
    }
    try {
        std::rethrow_exception(error);
    } catch (const SessionAccess::MovedOn& e) {
        qWarning() << "[AsyncViewModel] row action stopped:" << e.what();
        return false;
    } catch (const DioException& e) {
        return reportFailure(e, outcome);
    } catch (const std::exception& e) {
        qWarning() << "[AsyncViewModel] row action failed:" << e.what();
        notifyUser(outcome.failTitle, failureToastText(outcome, e), ToastVariant::error);
        return false;
    } catch (...) {
        qWarning() << "[AsyncViewModel] row action failed";
    }
    notifyUser(outcome.failTitle, outcome.failText, ToastVariant::error);
    return false;
}

QCoro::Task<std::optional<QVariant>> AsyncViewModel::fetchRow(RecordListModel*, QString) { co_return std::nullopt; }

QCoro::Task<std::optional<QVariant>> AsyncViewModel::refetchRow(RecordListModel* list, QString id)
{
    const Alive alive(this);
    std::optional<QVariant> row;
    try {
        auto task = fetchRow(list, id);
        row = co_await std::move(task);
        if (!row) {
            // This view model reads no single row: the page reads what it shows again.
            if (!alive)
                co_return std::nullopt;
            auto reload = reloadAfterAction();
            co_await std::move(reload);
        }
    } catch (const DioException& e) {
        if (e.statusCode() == 404)
            row = QVariant();  // the record is gone
        else
            qWarning() << "[AsyncViewModel] reading one row again failed:" << e.message;
    } catch (const std::exception& e) {
        qWarning() << "[AsyncViewModel] reading one row again failed:" << e.what();
    }
    co_return row;
}

void AsyncViewModel::placeRow(RecordListModel* list, const QString& id, const std::optional<QVariant>& row)
{
    if (!row)
        return;
    if (row->isNull())
        list->remove(id);
    else
        list->upsert(id, *row);
}

QCoro::Task<bool> AsyncViewModel::userConfirms(Question question)
{
    const Alive alive(this);
    auto ask = UserQuestions::ask(std::move(question));
    const bool confirmed = co_await std::move(ask);
    if (!alive)
        co_return false;
    co_return confirmed;
}

QCoro::Task<bool> AsyncViewModel::ask(Call question, std::function<void()> then)
{
    if (_busy || _asking)
        co_return false;
    const Alive alive(this);
    _asking = true;
    bool asked = true;
    try {
        auto task = question();
        co_await std::move(task);
    } catch (const std::exception& e) {
        qWarning() << "[AsyncViewModel] question failed:" << e.what();
        asked = false;
    }
    if (!alive)
        co_return false;
    _asking = false;
    if (asked && then)
        then();
    co_return asked;
}

QCoro::Task<bool> AsyncViewModel::confirmThenAct(Question question, Call call, Outcome outcome, std::function<void()> onSuccess)
{
    if (_busy || _asking)
        co_return false;
    auto confirm = userConfirms(std::move(question));
    if (!co_await std::move(confirm))
        co_return false;
    auto task = act(std::move(call), std::move(outcome), std::move(onSuccess));
    co_return co_await std::move(task);
}

void AsyncViewModel::followChanges(const QString& kind, RecordListModel* list, bool reloadForOthers)
{
    // A row is keyed by the record it shows.
    const QPointer<RecordListModel> rows(list);
    followChanges(
        kind, list, [rows](const QString& id) { return rows && rows->contains(id) ? QStringList{id} : QStringList{}; },
        reloadForOthers);
}

void AsyncViewModel::followChanges(const QString& kind, RecordListModel* list,
                                   std::function<QStringList(const QString& id)> rowsShowing, bool reloadForOthers)
{
    const QPointer<RecordListModel> rows(list);
    connect(
        &EntityChanges::instance(), &EntityChanges::changed, this,
        [this, kind, rows, rowsShowing = std::move(rowsShowing), reloadForOthers](const QString& changedKind, const QString& id) {
            // A change this view model's own action makes is placed by that action.
            if (changedKind != kind || !rows || busy())
                return;
            const QStringList shown = id.isEmpty() ? QStringList() : rowsShowing(id);
            if (shown.isEmpty()) {
                if (reloadForOthers)
                    reloadAfterAction();
                return;
            }
            // A row an action of this page is changing is placed by that action; every other
            // row showing the record takes the change.
            for (const QString& key : shown)
                if (!rows->isBusy(key))
                    refreshRow(rows, key);
        });
}

QCoro::Task<void> AsyncViewModel::refreshRow(QPointer<RecordListModel> list, QString id)
{
    const Alive alive(this);
    auto task = refetchRow(list, id);
    const std::optional<QVariant> row = co_await std::move(task);
    if (alive && list)
        placeRow(list, id, row);
}

void AsyncViewModel::followChanges(const QString& kind, std::function<QString()> currentId, std::function<void()> reload)
{
    connect(&EntityChanges::instance(), &EntityChanges::changed, this,
            [this, kind, currentId = std::move(currentId), reload = std::move(reload)](const QString& changedKind,
                                                                                       const QString& id) {
                if (changedKind != kind || busy())
                    return;
                const QString shown = currentId ? currentId() : QString();
                if (id.isEmpty() || (!shown.isEmpty() && id == shown))
                    reload();
            });
}
