#include "view_models/async_view_model.h"

#include "models/json_reader.h"
#include "services/dio_client.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QDebug>

namespace {

// A 409 whose "outcome" says the data was handled elsewhere meanwhile.
bool handledElsewhere(const DioException& e, const QString& code)
{
    if (code.isEmpty() || e.statusCode() != 409 || !e.response)
        return false;
    return Json::string(e.response->json(), "outcome") == code;
}

// The toast of a failed action; true when the page is to reload (its data changed meanwhile).
bool reportFailure(const DioException& e, const AsyncViewModel::Outcome& outcome)
{
    if (handledElsewhere(e, outcome.handledCode)) {
        notifyUser(QStringLiteral("Already handled"), QStringLiteral("Showing the latest state."), ToastVariant::info);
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
    notifyUser(outcome.failTitle, outcome.failText, ToastVariant::error);
    return false;
}

}  // namespace

QString AsyncViewModel::LoadFailure::textFor(const std::exception* error) const
{
    if (own && error) {
        // A request's failure carries its message; anything else thrown, its own text.
        const auto* request = dynamic_cast<const DioException*>(error);
        const QString message = (request ? request->message : QString::fromUtf8(error->what())).trimmed();
        if (!message.isEmpty())
            return message;
    }
    return text.isEmpty() ? defaultLoadFailure : text;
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
    setError({});
    return generation;
}

bool AsyncViewModel::answerWanted(const Alive& alive, int generation)
{
    return alive && static_cast<const AsyncViewModel*>(alive.data())->_generation == generation;
}

void AsyncViewModel::finishLoad(const QString& error)
{
    setError(error);
    setLoading(false);
}

QCoro::Task<void> AsyncViewModel::reloadAfterAction() { co_return; }

QCoro::Task<bool> AsyncViewModel::act(Call call, Outcome outcome, std::function<void()> onSuccess)
{
    if (_busy)
        co_return false;
    const Alive alive(this);
    setBusy(true);
    bool succeeded = false;
    bool reload = false;
    try {
        auto task = call();
        co_await std::move(task);
        succeeded = true;
    } catch (const DioException& e) {
        if (alive)
            reload = reportFailure(e, outcome);
    } catch (const std::exception& e) {
        qWarning() << "[AsyncViewModel] action failed:" << e.what();
        if (alive)
            notifyUser(outcome.failTitle, outcome.failText, ToastVariant::error);
    }
    if (!alive)
        co_return false;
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
            co_return false;
    }
    setBusy(false);
    co_return succeeded;
}

void AsyncViewModel::followList(PaginatedListController* list, const QString& failureText)
{
    const auto follow = [this, list, failureText] {
        using State = PaginatedListController::State;
        const State state = list->state();
        const bool loading = state == State::initial || state == State::loading;
        // As in a load: loading is raised first and cleared last.
        if (loading)
            setLoading(true);
        setError(state == State::error ? failureText : QString());
        setEmpty(state == State::loaded && list->count() == 0);
        if (!loading)
            setLoading(false);
    };
    connect(list, &PaginatedListController::stateChanged, this, follow);
    connect(list, &PaginatedListController::itemsChanged, this, follow);
    follow();
}

QCoro::Task<void> AsyncViewModel::run(Action action, FailureText failureText)
{
    const Alive alive(this);
    setBusy(true);
    setError({});
    QString error;
    try {
        error = co_await action(alive);
    } catch (const std::exception& e) {
        error = failureText ? failureText(e) : QString::fromUtf8(e.what());
    }
    if (!alive)
        co_return;
    setError(error);
    setBusy(false);
}
