/*
 * Holds the onboarding choices in memory and keeps them in step with a store. Construction
 * schedules one load; each writer waits for it, derives a new state from the current one and
 * passes it to _commit, which saves first and publishes second. reset follows the same order but
 * removes the stored copy. The remaining methods turn the state and the catalogue into variant
 * maps and lists for QML.
 */
#include "providers/vertical_onboarding_provider.h"

#include "utils/app_clock.h"
#include "utils/next_signal.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QTimer>

VerticalOnboardingProvider::VerticalOnboardingProvider(QObject* parent)
    : VerticalOnboardingProvider(std::make_unique<VerticalOnboardingService>(), parent)
{}

VerticalOnboardingProvider::VerticalOnboardingProvider(std::unique_ptr<VerticalOnboardingService> service, QObject* parent)
    : QObject(parent), _service(std::move(service))
{
    // The first load runs from the event loop, once whoever made the provider could connect.
    QTimer::singleShot(0, this, [this] { _hydrate(); });
}

VerticalOnboardingProvider::~VerticalOnboardingProvider() = default;

void VerticalOnboardingProvider::_hydrate()
{
    // The pointer is a parameter and not a capture: parameters are copied into the coroutine's
    // frame, while captures would vanish with the temporary lambda at the first suspension.
    [](QPointer<VerticalOnboardingProvider> self) -> QCoro::Task<void> {
        VerticalOnboardingState loaded = co_await self->_service->loadState();
        // The provider may have been destroyed during the wait; the QPointer is null then, and
        // nothing may be touched.
        if (!self)
            co_return;
        self->_state = std::move(loaded);
        // The flag and the state are both set before either signal, so a writer woken by
        // hydratedChanged works on the loaded state.
        self->_hydrated = true;
        emit self->stateChanged();
        emit self->hydratedChanged();
    }(this);
}

QCoro::Task<void> VerticalOnboardingProvider::_afterFirstLoad()
{
    // The signal is sent once, after the load. Waiting for it when the flag is already set would
    // never end.
    if (!_hydrated)
        co_await nextSignal(this, &VerticalOnboardingProvider::hydratedChanged);
}

QCoro::Task<void> VerticalOnboardingProvider::_commit(VerticalOnboardingState next)
{
    // The new state is a by-value parameter, so it stays alive in the coroutine while the save is
    // under way.
    co_await _service->saveState(next);  // throws: the state stays as it was
    _state = std::move(next);
    emit stateChanged();
}

QCoro::Task<void> VerticalOnboardingProvider::select(QString key, QString value)
{
    co_await _afterFirstLoad();
    // The answers are copied after the wait, so they include the loaded ones. Inserting under an
    // existing key replaces that answer.
    auto answers = _state.selections;
    answers.insert(key, value);
    co_await _commit(_state.copyWith(std::nullopt, answers));
}

QCoro::Task<void> VerticalOnboardingProvider::selectVertical(QString id)
{
    co_await _afterFirstLoad();
    // An empty map replaces the old answers, whereas nullopt, as used in select and complete,
    // leaves a field as it is.
    VerticalOnboardingState next = _state.copyWith(id, QMap<QString, QString>());
    co_await _commit(std::move(next));
}

QCoro::Task<void> VerticalOnboardingProvider::complete()
{
    co_await _afterFirstLoad();
    co_await _commit(_state.copyWith(std::nullopt, std::nullopt, AppClock::now()));
}

QCoro::Task<void> VerticalOnboardingProvider::reset()
{
    co_await _afterFirstLoad();
    co_await _service->resetState();  // throws: the state stays as it was
    _state = {};
    emit stateChanged();
}

QCoro::Task<void> VerticalOnboardingProvider::goBack()
{
    co_await _afterFirstLoad();
    if (!_state.verticalId)
        co_return;
    const auto* vertical = config().vertical(_state.verticalId);
    // If the current question is answered, just that answer goes; the vertical, the other answers
    // and the completion time stay.
    if (vertical && _state.selections.contains(vertical->step.id)) {
        VerticalOnboardingState next = _state;
        next.selections.remove(vertical->step.id);
        co_await _commit(std::move(next));
        co_return;
    }
    // A fresh state drops the vertical together with any other answers and the completion time. It
    // is saved through _commit, so the store holds an empty state instead of having its copy
    // removed.
    VerticalOnboardingState empty;
    co_await _commit(std::move(empty));
}

QVariantMap VerticalOnboardingProvider::selectionsMap() const
{
    // The stored map has string values; QML gets them as variants under the same keys.
    QVariantMap out;
    for (auto it = _state.selections.cbegin(); it != _state.selections.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

QVariantList VerticalOnboardingProvider::verticals() const
{
    QVariantList out;
    // Catalogue order is kept for the verticals and their options. A missing subtitle becomes an
    // empty string, so views need no check for it.
    for (const auto& v : config().verticals) {
        QVariantList options;
        for (const auto& o : v.step.options)
            options << QVariantMap{
                {"id", o.id}, {"label", o.label}, {"description", o.description}, {"icon", o.icon}, {"color", o.color}};
        const QVariantMap step{
            {"id", v.step.id}, {"title", v.step.title}, {"subtitle", v.step.subtitle.value_or(QString())}, {"options", options}};
        out << QVariantMap{{"id", v.id},     {"label", v.label}, {"description", v.description},
                           {"icon", v.icon}, {"color", v.color}, {"step", step}};
    }
    return out;
}
