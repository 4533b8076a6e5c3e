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
//                       failure shows one fixed text, or with LoadFailure::ownMessage its own.
//   act(call, outcome)  runs `call` under the busy flag, then shows the outcome's toast, chosen
//                       by the failure's status, and reloads after a success or a 409 that means
//                       the record changed (reloadAfterAction()).
//   followList(list)    a list page holds a PaginatedListController with its page source; this
//                       keeps the standard state in step with it.
//
// Call a coroutine of this class as `auto task = load(...); co_await std::move(task);`, never
// `co_await load(...)`: GCC 12 releases lambdas passed as temporaries inside a co_await operand
// once too often, which frees strings they captured while the call still uses them.
#include "services/user_feedback.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>
#include <optional>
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
public:
    explicit AsyncViewModel(QObject* parent = nullptr) : QObject(parent) {}
    bool loading() const { return _loading; }
    bool busy() const { return _busy; }
    QString errorMessage() const { return _error; }
    bool empty() const { return _empty; }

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
    };

    static inline const QString defaultLoadFailure = QStringLiteral("Something went wrong");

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
        // The error text for what a load's fetch threw (null: something that is no std::exception).
        QString textFor(const std::exception* error) const;
        QString text;
        bool own = false;
    };

signals:
    void loadingChanged();
    void busyChanged();
    void errorMessageChanged();
    void emptyChanged();

protected:
    void setLoading(bool value);
    void setBusy(bool value);
    void setError(const QString& text);
    void setEmpty(bool value);
    // A lifetime token for a coroutine of the view model that is neither a load nor an action.
    Alive lifetime() { return Alive(this); }

    // One load: raises the generation, sets `loading` and clears the error, awaits `fetch()`; then,
    // when this is still the latest load of a view model that still exists, gives its result to
    // `apply` (or shows the text `failure` gives for what it threw) and clears `loading`. True when
    // applied.
    template <typename Fetch, typename Apply>
    QCoro::Task<bool> load(Fetch fetch, Apply apply, LoadFailure failure = {});
    // Answers still out are dropped when they come (the view model shows something else now).
    void dropPendingLoads() { ++_generation; }

    // Runs `call` under the busy flag (nothing while another action runs), then the outcome's
    // toast: on success `onSuccess` and the success toast; on failure the toast its status
    // chooses. Reloads through reloadAfterAction() after a success or a 409 that means the data
    // changed, before the busy flag clears. True when the call succeeded.
    QCoro::Task<bool> act(Call call, Outcome outcome, std::function<void()> onSuccess = {});
    // What act() reloads; nothing unless a view model says.
    virtual QCoro::Task<void> reloadAfterAction();

    // Keeps `loading`, `errorMessage` (then `failureText`) and `empty` in step with a list.
    void followList(PaginatedListController* list, const QString& failureText = defaultLoadFailure);

    // Sets the busy flag and clears the error, awaits `action`, then shows the error text it gave
    // or the one `failureText` makes of what it threw, and clears the busy flag. When the view
    // model is gone by then, nothing more happens.
    QCoro::Task<void> run(Action action, FailureText failureText);

private:
    int beginLoad();
    // Whether an answer of load `generation` is still wanted: its view model exists and has not
    // started a newer load since.
    static bool answerWanted(const Alive& alive, int generation);
    void finishLoad(const QString& error);

    bool _loading = false;
    bool _busy = false;
    bool _empty = false;
    QString _error;
    int _generation = 0;
};

template <typename Fetch, typename Apply>
QCoro::Task<bool> AsyncViewModel::load(Fetch fetch, Apply apply, LoadFailure failure)
{
    using Result = typename std::invoke_result_t<Fetch&>::value_type;
    const Alive alive(this);
    const int generation = beginLoad();
    std::optional<Result> result;
    QString failureText;
    try {
        auto task = fetch();
        result.emplace(co_await std::move(task));
    } catch (const std::exception& e) {
        failureText = failure.textFor(&e);
    } catch (...) {
        failureText = failure.textFor(nullptr);
    }
    if (!answerWanted(alive, generation))
        co_return false;
    if (!result) {
        finishLoad(failureText);
        co_return false;
    }
    apply(std::move(*result));
    finishLoad({});
    co_return true;
}
