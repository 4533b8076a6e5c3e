/*
 * Replays the edits not yet saved over the layout the service last confirmed and shows the result,
 * while the saves go out one after another. A mutator wraps its change in an Edit and hands it to
 * `_commit`, which queues it, waits for its ticket and sends it. `resetToSeed` stands in the same
 * queue. `load` and `_commit` note `_resetGeneration` before they suspend and drop an answer that
 * arrives after `reset()` has raised it. The object may be destroyed during a suspension, so
 * members may be touched only once the QPointer has been checked.
 */
#include "view_models/dashboard_config_view_model.h"

#include "models/json_variant.h"
#include "utils/next_signal.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <limits>

namespace {
// How a change sent to the service ended: refused (the refusal's message, the page's to show) or
// failed another way (thrown on once the change's turn is over).
struct ChangeAnswer {
    std::optional<QString> refusal;
    std::exception_ptr other;
};

// Turns a failure into a value, so the caller can end its turn before dealing with the error.
// `send` is taken by value because a coroutine lambda reads its captures from the closure object,
// which has to outlive the task; here it lives in this coroutine's frame.
QCoro::Task<ChangeAnswer> answerOf(std::function<QCoro::Task<void>()> send)
{
    ChangeAnswer answer;
    try {
        // Called inside the try, so an exception thrown before a task exists is caught as well.
        auto task = send();
        co_await std::move(task);
    } catch (const DashboardConfigException& e) {
        answer.refusal = e.message;
    } catch (...) {
        answer.other = std::current_exception();
    }
    co_return answer;
}
}  // namespace

DashboardConfigViewModel::DashboardConfigViewModel(QObject* parent)
    : QObject(parent), _service(std::make_shared<DashboardConfigService>())
{}

QList<WidgetCustomization> DashboardConfigViewModel::visibleCustomizations() const
{
    QList<WidgetCustomization> out;
    for (const auto& c : _shown)
        if (!c.hidden)
            out << c;
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    return out;
}

std::optional<WidgetCustomization> DashboardConfigViewModel::findByShapeId(const QString& shapeId) const
{
    // Searches what is on screen, so an entry added by a change still being saved is found, and so
    // is a hidden one.
    for (const auto& c : _shown)
        if (c.shapeId == shapeId)
            return c;
    return std::nullopt;
}

// `force` reloads a layout already loaded, but does not start a second load beside one under way
// for the same generation. A refusal by the service goes to `_error` and leaves the earlier layout
// and `_loaded` as they were.
QCoro::Task<void> DashboardConfigViewModel::load(bool force)
{
    // A load begun before a reset (a team switch, a sign-out) answers for the layout forgotten:
    // it does not stand in for the one the new team's dashboard asks for.
    if ((_loading && _loadingGeneration == _resetGeneration) || (_loaded && !force))
        co_return;
    QPointer<DashboardConfigViewModel> self(this);
    const int generation = _resetGeneration;
    _loadingGeneration = generation;
    _loading = true;
    emit changed();
    std::exception_ptr other;
    try {
        const DashboardConfig config = co_await _service->getConfig();
        if (!self)
            co_return;
        if (generation == _resetGeneration) {
            _confirmed = config.customizations;
            _loaded = true;
            _error.reset();
            // Edits queued while the load ran are applied on top of the fresh layout, so they do
            // not vanish from the screen.
            _reshow();
        }
    } catch (const DashboardConfigException& e) {
        if (!self)
            co_return;
        if (generation == _resetGeneration)
            _error = e.message;
    } catch (...) {
        // Kept until the loading flag is settled and `changed` is out; thrown from here, it would
        // leave `_loading` set.
        other = std::current_exception();
    }
    if (!self)
        co_return;
    // A load begun after a reset has put its own generation here. If load 0 ends while load 1
    // runs, 1 differs from 0 and the flag stays set for load 1.
    if (_loadingGeneration == generation)
        _loading = false;
    emit changed();
    if (other)
        std::rethrow_exception(other);
}

QList<WidgetCustomization> DashboardConfigViewModel::hiddenIn(QList<WidgetCustomization> layout, const QString& shapeId)
{
    for (auto& c : layout)
        if (c.shapeId == shapeId) {
            c = c.copyWith(true);
            break;
        }
    return layout;
}

QList<WidgetCustomization> DashboardConfigViewModel::sizedIn(QList<WidgetCustomization> layout, const QString& shapeId,
                                                             WidgetSizeOption size)
{
    for (auto& c : layout)
        if (c.shapeId == shapeId) {
            c = c.copyWith(std::nullopt, std::nullopt, size);
            break;
        }
    return layout;
}

// Puts the shape last and visible. Orders 0 and 4 give 5, and an empty layout gives 0. An entry
// already there is moved to the end, not duplicated, even if it was visible.
QList<WidgetCustomization> DashboardConfigViewModel::addedTo(QList<WidgetCustomization> layout, const QString& shapeId)
{
    qint64 highest = -1;
    for (const auto& c : layout)
        highest = std::max(highest, c.order);
    // At the largest qint64 the order is reused, since adding one would overflow a signed integer.
    const qint64 next = highest < std::numeric_limits<qint64>::max() ? highest + 1 : highest;
    for (auto& c : layout)
        if (c.shapeId == shapeId) {
            c = c.copyWith(false, next);
            return layout;
        }
    layout.append(WidgetCustomization{shapeId, WidgetSizeOption::medium, next, false});
    return layout;
}

// Numbers all entries anew from 0: the listed ids first, then the rest. A, B, C with the ids C, A
// becomes C 0, A 1, B 2. An id the layout lacks is skipped and uses up no number.
QList<WidgetCustomization> DashboardConfigViewModel::reordered(const QList<WidgetCustomization>& layout,
                                                               const QStringList& shapeIds)
{
    // One entry per shape id: a later duplicate takes the earlier one's place.
    QList<QString> keys;
    QHash<QString, WidgetCustomization> index;
    for (const auto& c : layout) {
        if (!index.contains(c.shapeId))
            keys << c.shapeId;
        index.insert(c.shapeId, c);
    }
    QList<WidgetCustomization> out;
    qint64 order = 0;
    for (const auto& id : shapeIds) {
        const auto it = index.find(id);
        if (it == index.end())
            continue;
        out << it->copyWith(std::nullopt, order++);
        // Once placed, an entry is gone from the index, so a repeated id finds nothing and the
        // loop below sees only what is left.
        index.erase(it);
    }
    // The rest follow in their list position, not by their former order value.
    for (const auto& key : keys)
        if (const auto it = index.constFind(key); it != index.constEnd())
            out << it->copyWith(std::nullopt, order++);
    return out;
}

QList<WidgetCustomization> DashboardConfigViewModel::withEntriesFor(QList<WidgetCustomization> layout,
                                                                    const QStringList& shapeIds)
{
    // Each addition sees the ones before it: with a highest order of 3, two missing ids get 4 and
    // 5. An id listed twice is found the second time round.
    for (const auto& id : shapeIds)
        if (std::none_of(layout.cbegin(), layout.cend(), [&id](const auto& c) { return c.shapeId == id; }))
            layout = addedTo(std::move(layout), id);
    return layout;
}

QCoro::Task<bool> DashboardConfigViewModel::hide(QString shapeId)
{
    if (!findByShapeId(shapeId))
        co_return false;
    // The id is captured by value because the edit outlives this call. It runs again on each
    // replay and once more for the save, so it may depend on nothing but its captures and the
    // layout passed in.
    Edit edit = [shapeId](QList<WidgetCustomization> l) { return hiddenIn(std::move(l), shapeId); };
    co_return co_await _commit(std::move(edit));
}

QCoro::Task<bool> DashboardConfigViewModel::setSize(QString shapeId, WidgetSizeOption size)
{
    Edit edit = [shapeId, size](QList<WidgetCustomization> l) {
        return sizedIn(withEntriesFor(std::move(l), {shapeId}), shapeId, size);
    };
    co_return co_await _commit(std::move(edit));
}

QCoro::Task<bool> DashboardConfigViewModel::add(QString shapeId)
{
    Edit edit = [shapeId](QList<WidgetCustomization> l) { return addedTo(std::move(l), shapeId); };
    co_return co_await _commit(std::move(edit));
}

QCoro::Task<bool> DashboardConfigViewModel::reorderVisible(QStringList shapeIds)
{
    Edit edit = [shapeIds](QList<WidgetCustomization> l) { return reordered(withEntriesFor(std::move(l), shapeIds), shapeIds); };
    co_return co_await _commit(std::move(edit));
}

// Oldest edit first, so a later change to the same shape has the last word.
QList<WidgetCustomization> DashboardConfigViewModel::_withPending(QList<WidgetCustomization> base) const
{
    for (const auto& p : _pending)
        base = p.edit(std::move(base));
    return base;
}

void DashboardConfigViewModel::_reshow() { _shown = _withPending(_confirmed); }

// `turnTaken` wakes all the waiters, and the loop sends back those whose ticket is not up. A
// ticket already being served passes without suspending.
QCoro::Task<void> DashboardConfigViewModel::_waitForTurn(quint64 ticket)
{
    QPointer<DashboardConfigViewModel> self(this);
    while (self && _serving != ticket)
        co_await nextSignal(this, &DashboardConfigViewModel::turnTaken);
}

void DashboardConfigViewModel::_endTurn()
{
    // Raised before the signal, since the woken waiters compare their ticket with it.
    ++_serving;
    emit turnTaken();
}

// Returns true once the service has stored the change, and false when it was refused or a reset
// overtook it.
QCoro::Task<bool> DashboardConfigViewModel::_commit(Edit edit)
{
    QPointer<DashboardConfigViewModel> self(this);
    // Nothing suspends between taking the ticket and appending the edit, so the edits are replayed
    // in the same order as they are saved.
    const quint64 id = _nextId++;
    const quint64 ticket = _nextTicket++;
    const int generation = _resetGeneration;
    _pending.append(Pending{id, edit});
    _reshow();
    _error.reset();
    emit changed();

    co_await _waitForTurn(ticket);
    if (!self)
        co_return false;
    // Removes by id because positions in `_pending` shift as other changes finish.
    auto takeOut = [this, id] { _pending.removeIf([id](const Pending& p) { return p.id == id; }); };
    // The reset has already emptied `_pending`; just the turn has to be passed on, or the tickets
    // behind this one would wait for good.
    if (generation != _resetGeneration) {
        _endTurn();
        co_return false;
    }
    // Every save sends the whole layout: one built on a layout never loaded would replace the
    // saved order, sizes and hidden widgets with the change alone. Wait for the load under way,
    // try once more if there is none, and refuse the change if the layout still cannot be read.
    while (self && generation == _resetGeneration && _loading && _loadingGeneration == _resetGeneration)
        co_await nextSignal(this, &DashboardConfigViewModel::changed);
    if (self && generation == _resetGeneration && !_loaded) {
        auto retry = load();
        co_await std::move(retry);
    }
    if (!self)
        co_return false;
    if (generation != _resetGeneration || !_loaded) {
        takeOut();
        _endTurn();
        // After a reset the screen belongs to the new generation. Otherwise a message left by
        // `load()` is preferred to the general one.
        if (generation == _resetGeneration) {
            if (!_error)
                _error = QStringLiteral("Couldn't load dashboard config");
            _reshow();
            emit changed();
        }
        co_return false;
    }

    QList<WidgetCustomization> stored;
    // Works from `_confirmed`, not `_shown`, so other pending edits stay out of this save. The
    // references are good because this frame stays suspended until the send has finished.
    auto send = answerOf([this, &edit, &stored]() -> QCoro::Task<void> {
        QList<WidgetCustomization> proposed = edit(_confirmed);
        stored = co_await _service->patchConfig(std::move(proposed));
    });
    const auto [failure, other] = co_await std::move(send);
    if (!self)
        co_return false;
    // Read before `_endTurn`, whose signal can run other code.
    const bool current = generation == _resetGeneration;
    takeOut();
    _endTurn();
    if (!current)
        co_return false;
    if (other)
        std::rethrow_exception(other);  // the change stays on screen, as it is
    if (failure) {
        // The edit is out of `_pending` by now, so the replay drops it alone: with A refused and B
        // waiting, the screen shows the confirmed layout plus B.
        _error = failure;
        _reshow();
        emit changed();
        co_return false;
    }
    _confirmed = stored;
    // While other changes wait, the message of an earlier refusal stays readable.
    if (_pending.isEmpty())
        _error.reset();
    _reshow();
    emit changed();
    co_return true;
}

// Takes a ticket but no pending entry, so changes made earlier are saved before the service is
// reset. True means the service did reset, even if the reload afterwards ends with a message in
// `_error`.
QCoro::Task<bool> DashboardConfigViewModel::resetToSeed()
{
    QPointer<DashboardConfigViewModel> self(this);
    const quint64 ticket = _nextTicket++;
    co_await _waitForTurn(ticket);
    if (!self)
        co_return false;
    auto send = answerOf([this]() -> QCoro::Task<void> { co_await _service->resetConfig(); });
    const auto [failure, other] = co_await std::move(send);
    if (!self)
        co_return false;
    _endTurn();
    if (other)
        std::rethrow_exception(other);
    if (failure) {
        _error = failure;
        emit changed();
        co_return false;
    }
    // The old layout stays on screen until the reload answers, but it no longer counts as loaded.
    _loaded = false;
    _error.reset();
    emit changed();
    co_await load(true);
    co_return true;
}

void DashboardConfigViewModel::reset()
{
    // Suspended loads and saves notice the new number when they resume. Tickets are left alone, so
    // waiting saves still get their turn and pass it on.
    ++_resetGeneration;
    _loaded = false;
    _pending.clear();
    _confirmed.clear();
    _shown.clear();
    emit changed();
}

namespace {
// Goes through `toJson`, so QML reads the same keys as the JSON form.
QVariantList toVariantList(const QList<WidgetCustomization>& list)
{
    QVariantList out;
    for (const auto& c : list)
        out << Json::toVariant(c.toJson());
    return out;
}
}  // namespace

QVariantList DashboardConfigViewModel::customizationsForQml() const { return toVariantList(_shown); }
QVariantList DashboardConfigViewModel::visibleCustomizationsForQml() const { return toVariantList(visibleCustomizations()); }

QVariantMap DashboardConfigViewModel::findByShapeIdForQml(const QString& shapeId) const
{
    const auto c = findByShapeId(shapeId);
    return c ? Json::toVariant(c->toJson()).toMap() : QVariantMap();
}
