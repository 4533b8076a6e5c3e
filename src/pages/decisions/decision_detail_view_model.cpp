/*
 * Loads one decision by id, offers its fields as display texts, and carries out the status change,
 * the option edits and the deletion. _decision is what the page shows, while _confirmed keeps the
 * option list last received from the service. An option edit builds a new list and passes it to
 * persist(), which shows it at once and saves it; reloadAfterAction() goes back to _confirmed if
 * the save fails. Texts typed for an option are also kept in _drafts until their save succeeds.
 */
#include "pages/decisions/decision_detail_view_model.h"

#include "pages/decisions/decision_format.h"
#include "utils/app_clock.h"
#include "core/permission_utils.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <algorithm>
#include <stdexcept>

DecisionDetailViewModel::DecisionDetailViewModel(QObject* parent)
    : AsyncViewModel(parent), _repository(std::make_shared<DecisionRepository>()),
      _plainRepository(std::make_shared<DecisionRepository>()), _clock([] { return AppClock::now(); })
{
    // Status and option saves word their own failures through Outcome and use this repository.
    // Loading and deleting use _plainRepository, which is left at its default, so the two are not
    // interchangeable.
    _repository->setOwnErrorToasts(true);
    // Read once here, so a permission that changes later is not noticed by this object.
    _canManage = PermissionUtils::hasPermission(QStringLiteral("mandates_management"));
}

void DecisionDetailViewModel::setDecisionId(const QString& id)
{
    if (id == _id)
        return;
    // The id has to be stored before reload(), which reads it. An empty id is stored too, but
    // starts no load.
    _id = id;
    emit changed();
    reload();
}

// This and the following display getters return an empty value until a decision is loaded.
QString DecisionDetailViewModel::status() const { return _decision ? DecisionEnums::statusName(_decision->status) : QString(); }
QString DecisionDetailViewModel::statusLabel() const { return _decision ? Decision::statusLabel(_decision->status) : QString(); }
QString DecisionDetailViewModel::statusColor() const
{
    return _decision ? DecisionFormat::statusColor(_decision->status) : QString();
}
QString DecisionDetailViewModel::priorityLabel() const
{
    return _decision ? Decision::priorityLabel(_decision->priority) + QStringLiteral(" Priority") : QString();
}
QString DecisionDetailViewModel::priorityColor() const
{
    return _decision ? DecisionFormat::priorityColor(_decision->priority) : QString();
}
bool DecisionDetailViewModel::priorityCritical() const { return _decision && _decision->priority == DecisionPriority::CRITICAL; }
QString DecisionDetailViewModel::triggerLine() const
{
    return _decision ? DecisionFormat::triggerLine(_decision->triggerCount) : QString();
}
QString DecisionDetailViewModel::statusAction() const
{
    // Any status other than ACTIVE offers "Activate", as does having no decision; toggleStatus()
    // picks its target by the same test, so the two must change together.
    return _decision && _decision->status == DecisionStatus::ACTIVE ? QStringLiteral("Pause") : QStringLiteral("Activate");
}
QVariantList DecisionDetailViewModel::options() const
{
    return _decision ? DecisionFormat::optionRows(_decision->actions) : QVariantList();
}

QVariantList DecisionDetailViewModel::details() const
{
    if (!_decision)
        return {};
    // All rows are formatted against the same moment, so they cannot disagree about the current
    // time.
    const QDateTime now = _clock();
    QVariantList out{QVariantMap{{QStringLiteral("label"), QStringLiteral("Created")},
                                 {QStringLiteral("value"), DecisionFormat::dateTime(_decision->createdAt, now)}},
                     QVariantMap{{QStringLiteral("label"), QStringLiteral("Last Updated")},
                                 {QStringLiteral("value"), DecisionFormat::dateTime(_decision->updatedAt, now)}}};
    if (_decision->lastTriggeredAt)
        out << QVariantMap{{QStringLiteral("label"), QStringLiteral("Last Triggered")},
                           {QStringLiteral("value"), DecisionFormat::dateTime(*_decision->lastTriggeredAt, now)}};
    return out;
}

void DecisionDetailViewModel::reload()
{
    if (_id.isEmpty())
        return;
    // The repository and the id are captured by value, so the request keeps the id it was started
    // with even if _id changes.
    load([repository = _plainRepository, id = _id] { return repository->getDecision(id); },
         [this](std::optional<Decision> d) {
             _decision = std::move(d);
             // Both copies are set together: after a load, the options shown and the options
             // confirmed are the same.
             _confirmed = _decision ? _decision->actions : QList<DecisionAction>();
             setEmpty(!_decision);
             emit changed();
         });
}

// Despite the name, nothing is fetched: the confirmed options are put back into the shown
// decision. Equal lists cause no signal, and the other fields of the decision are kept.
QCoro::Task<void> DecisionDetailViewModel::reloadAfterAction()
{
    if (_decision && _decision->actions != _confirmed) {
        _decision = _decision->copyWith(_confirmed);
        emit changed();
    }
    co_return;
}

void DecisionDetailViewModel::toggleStatus()
{
    if (!_decision || !_canManage)
        return;
    const DecisionStatus next = _decision->status == DecisionStatus::ACTIVE ? DecisionStatus::PAUSED : DecisionStatus::ACTIVE;
    // Shared by the request and the success handler, since the request's task itself returns
    // nothing.
    auto stored = std::make_shared<std::optional<Decision>>();
    const bool pausing = next == DecisionStatus::PAUSED;
    act(
        [repository = _repository, id = _id, next, stored]() -> QCoro::Task<void> {
            auto task = repository->toggleDecisionStatus(id, next);
            *stored = co_await std::move(task);
            // The success handler dereferences `stored` without a check, so an empty answer has to
            // leave this step as an exception.
            if (!*stored)
                throw std::runtime_error("the status was not changed");
        },
        Outcome{.successTitle = pausing ? QStringLiteral("Decision paused") : QStringLiteral("Decision activated"),
                .successVariant = pausing ? ToastVariant::warning : ToastVariant::success,
                .failTitle = QStringLiteral("Failed to update decision status")},
        [this, stored] {
            // Unlike an option edit, the new status is not shown until the service has answered,
            // so a failure has nothing to take back.
            _decision = **stored;
            _confirmed = _decision->actions;
            emit changed();
        });
}

QCoro::Task<bool> DecisionDetailViewModel::persist(QList<DecisionAction> next)
{
    // These tests come before _decision is touched, so a call turned away while another action is
    // running leaves the shown list alone. The false result lets saveOption() keep its draft.
    if (!_decision || !_canManage || busy())
        co_return false;
    auto stored = std::make_shared<std::optional<Decision>>();
    // Shown at once, before the service answers; reloadAfterAction() takes it back on a refusal.
    _decision = _decision->copyWith(next);
    emit changed();
    auto saving = act(
        [repository = _repository, id = _id, next, stored]() -> QCoro::Task<void> {
            auto task = repository->updateDecisionActions(next, id);
            *stored = co_await std::move(task);
            if (!*stored)
                throw std::runtime_error("the options were not saved");
        },
        Outcome{.successTitle = QStringLiteral("Saved"),
                .failTitle = QStringLiteral("Couldn't save"),
                .failText = QStringLiteral("Please try again."),
                .reloadOnFailure = true},
        [this, stored] {
            // The service's answer replaces the whole decision, not only its options, and becomes
            // the new state to fall back on.
            _decision = **stored;
            _confirmed = _decision->actions;
            emit changed();
        });
    co_return co_await std::move(saving);
}

void DecisionDetailViewModel::moveOption(int from, int to)
{
    if (!_decision)
        return;
    auto list = _decision->actions;
    if (to == from || to < 0 || to >= list.size() || from < 0 || from >= list.size())
        return;
    // `to` is the final position, not a gap between rows: moving 0 to 2 turns A, B, C into B, C,
    // A.
    list.move(from, to);
    // The task is not awaited here; a QCoro task starts when called and goes on running after its
    // handle is dropped.
    persist(DecisionFormat::resequence(list));
}

void DecisionDetailViewModel::removeOption(int index)
{
    if (!_decision || index < 0 || index >= _decision->actions.size())
        return;
    auto list = _decision->actions;
    list.removeAt(index);
    persist(DecisionFormat::resequence(list));
}

// A negative index adds an option, an existing one edits it, and an index past the end does
// nothing. The score is held to 1 to 10, so 14 is saved as 10 and 0 as 1.
void DecisionDetailViewModel::saveOption(int index, const QString& prose, int score)
{
    if (!_decision || prose.trimmed().isEmpty())
        return;
    auto list = _decision->actions;
    const int clamped = std::clamp(score, 1, 10);
    if (index < 0) {
        DecisionAction added;
        added.prose = prose.trimmed();
        added.relevanceScore = clamped;
        // Taken before the append, so with three options present the new one gets 3.
        added.sortOrder = int(list.size());
        list << added;
    } else if (index < list.size()) {
        list[index].prose = prose.trimmed();
        list[index].relevanceScore = clamped;
    } else {
        return;
    }
    // What was written stays until the service takes it: a refusal (or a save that could not
    // start) opens the sheet with it again.
    OptionDraft draft{prose.trimmed(), clamped, index < 0 ? std::nullopt : std::optional(_decision->actions[index])};
    // The draft, with the option as it was before the edit, has to be complete before persist()
    // replaces _decision. An edit overwrites any earlier draft under the same index.
    _drafts.insert(index, draft);
    QCoro::connect(persist(list), this, [this, index, prose = draft.prose](bool saved) {
        const auto kept = _drafts.constFind(index);
        // The text is compared because a newer draft may have taken the slot. If "A" is being
        // saved and "B" is turned away as busy, the success of "A" leaves the draft "B" in place.
        if (saved && kept != _drafts.cend() && kept->prose == prose)
            _drafts.erase(kept);
    });
}

QVariantMap DecisionDetailViewModel::optionToEdit(int index) const
{
    const auto draft = _drafts.constFind(index);
    const bool current = index < 0 || (_decision && index < _decision->actions.size());
    // A draft for an existing option is offered only while that option still equals the one it was
    // written against, so after a move or removal it does not appear on a different option.
    // `current` is tested first to keep the index in range.
    if (draft != _drafts.cend() && current && (index < 0 || _decision->actions[index] == draft->original))
        return {{QStringLiteral("prose"), draft->prose}, {QStringLiteral("score"), draft->score}};
    if (index >= 0 && current) {
        const DecisionAction& option = _decision->actions[index];
        return {{QStringLiteral("prose"), option.prose}, {QStringLiteral("score"), option.relevanceScore}};
    }
    // Reached for a new option without a draft and for an index that is out of range.
    return {{QStringLiteral("prose"), QString()}, {QStringLiteral("score"), 6}};
}

void DecisionDetailViewModel::forgetOptionDraft(int index) { _drafts.remove(index); }

void DecisionDetailViewModel::deleteDecision()
{
    if (!_decision || !_canManage)
        return;
    // A refused deletion comes back as false rather than as an exception, so the completion
    // handler has to read this flag before announcing anything or leaving the page.
    auto deleted = std::make_shared<bool>(false);
    confirmThenAct(
        {QStringLiteral("Delete Decision"), QStringLiteral("Delete"),
         QStringLiteral("Are you sure you want to delete this decision? This action cannot be undone."),
         QStringLiteral("Cancel")},
        // A refusal is told by the shared client's own toast; the page says nothing more.
        [repository = _plainRepository, id = _id, deleted]() -> QCoro::Task<void> {
            auto task = repository->deleteDecision(id);
            *deleted = co_await std::move(task);
        },
        Outcome{},
        [this, deleted] {
            if (!*deleted)
                return;
            notifyUser(QStringLiteral("Decision deleted"));
            emit goTo(QStringLiteral("/decisions"));
        });
}

void DecisionDetailViewModel::edit()
{
    if (_decision && _canManage)
        emit goTo(DecisionRepository::pathOf(_id) + QStringLiteral("/edit"));
}

void DecisionDetailViewModel::bindScreenContext(SingleEntityScreenContext* context)
{
    if (!context)
        return;
    // The context is the page's, so it never outlives this view model's page.
    context->setSerializer(this, [this]() -> std::optional<ordered_json> {
        if (!_decision)
            return std::nullopt;
        ordered_json j = ordered_json::object();
        j["id"] = Json::sstr(_decision->id);
        j["condition"] = Json::sstr(_decision->condition);
        j["action"] = Json::sstr(_decision->action);
        j["status"] = Json::sstr(DecisionEnums::statusName(_decision->status));
        j["priority"] = Json::sstr(DecisionEnums::priorityName(_decision->priority));
        // A description of only spaces is left out, but one with content is written untrimmed.
        if (!_decision->description.trimmed().isEmpty())
            j["description"] = Json::sstr(_decision->description);
        return j;
    });
}
