/*
 * Two view models work together here: one lists the leaders a person supports, the other changes
 * or withdraws the support of a single leader. The editor reports its end through closed, with
 * true after a save and "withdrawn" after a withdrawal, and these are the two values on which
 * editClosed() reads the list again. Within the editor, both operations turn a negative answer
 * from the repository into an exception, so it takes the same failure path as a broken request.
 */
#include "pages/supporter/my_leaders_view_models.h"

#include "models/supporter/supporter_format.h"
#include "repositories/supporter_repository.h"
#include "services/user_feedback.h"
#include "utils/app_clock.h"
#include "services/error_translator.h"

#include <stdexcept>

namespace {
// Thrown when the repository answers false without an error of its own; an action that merely
// returned would count as done.
class LeaderChangeNotDone : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
}  // namespace

// The clock is held as a function and asked at each load, not read once here.
MyLeadersViewModel::MyLeadersViewModel(QObject* parent) : AsyncViewModel(parent), _clock([] { return AppClock::now(); })
{
    // The page starts as loading, so it does not show an empty list before load() has run.
    setLoading(true);
}

QVariantMap MyLeadersViewModel::cardOf(const ordered_json& entry, const QDateTime& now)
{
    // An entry describes the relationship and holds the leader as a nested object. The personal
    // fields come from the leader, while category and createdAt come from the entry itself.
    const ordered_json& leader = Json::object(entry, "leader");
    const QString name = Json::string(leader, "name");
    return {{QStringLiteral("leaderId"), Json::string(leader, "id")},
            {QStringLiteral("name"), name},
            {QStringLiteral("email"), Json::string(leader, "email")},
            {QStringLiteral("avatar"), Json::string(leader, "avatar")},
            {QStringLiteral("initial"), SupporterFormat::firstLetter(name)},
            {QStringLiteral("introduction"), Json::string(leader, "introduction")},
            {QStringLiteral("category"), Json::string(entry, "category")},
            {QStringLiteral("since"),
             QStringLiteral("Supporting ") + SupporterFormat::supportDuration(Json::string(entry, "createdAt"), now)}};
}

void MyLeadersViewModel::load()
{
    AsyncViewModel::load(
        []() -> QCoro::Task<QList<ordered_json>> {
            SupporterRepository repository;
            auto task = repository.getMyLeaders();
            co_return co_await std::move(task);
        },
        [this](QList<ordered_json> entries) {
            // One reading serves the whole list, so all durations are measured from the same
            // moment. They are plain texts and do not advance until the next load.
            const QDateTime now = _clock();
            // Cleared only once an answer is there, so a failed load keeps the former entries.
            _leaders.clear();
            for (const auto& e : entries)
                _leaders << cardOf(e, now);
            setEmpty(_leaders.isEmpty());
            emit changed();
        },
        LoadFailure(loadFailedText));
}

void MyLeadersViewModel::editClosed(const QVariant& value)
{
    // The type is tested because QVariant turns most non-empty strings into true. Without it, a
    // text such as "cancelled" would also cause a reload.
    if ((value.typeId() == QMetaType::Bool && value.toBool()) || value == QVariant(QStringLiteral("withdrawn")))
        load();
}

QString MyLeadersViewModel::cardName() const { return SupporterFormat::cardName(); }

void MyLeadersViewModel::scanQrCode() { notifyUser(QStringLiteral("QR Scanner coming soon"), {}, ToastVariant::info); }

// Only asks for the route; moving there is left to whoever handles the signal.
void MyLeadersViewModel::openAlerts() { emit goRoute(QStringLiteral("/notifications")); }

EditSupportViewModel::EditSupportViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // Saving and withdrawing are two rows of the kit's list, each with its own busy flag: a
    // withdrawal pressed while a save runs goes ahead, and each disables only its own button.
    _operations.reset(
        {QVariantMap{{QStringLiteral("id"), saveOperation}}, QVariantMap{{QStringLiteral("id"), withdrawOperation}}});
    // Connected so that a change in either operation's row makes the page read its properties
    // again.
    connect(&_operations, &QAbstractItemModel::dataChanged, this, &EditSupportViewModel::changed);
}

void EditSupportViewModel::setLeaderId(const QString& id)
{
    _leaderId = id;
    emit changed();
}

void EditSupportViewModel::setLeaderName(const QString& name)
{
    _leaderName = name;
    emit changed();
}

QString EditSupportViewModel::leaderInitial() const { return SupporterFormat::firstLetter(_leaderName); }

void EditSupportViewModel::setCategory(const QString& category)
{
    // Sets the level along with the category, so it has to come before the user's choice: called
    // later, it would overwrite the level picked. setSelectedLevel() in turn leaves the category
    // alone.
    _category = category;
    _selectedLevel = SupporterFormat::levelOfCategory(category);
    emit changed();
}

void EditSupportViewModel::setSelectedLevel(const QString& level)
{
    // Any other text is ignored and the former level stays, which keeps an unknown value from a
    // control out of the request.
    if (level != QLatin1String("SENSITIVE") && level != QLatin1String("REGULAR") && level != QLatin1String("FULL"))
        return;
    _selectedLevel = level;
    emit changed();
}

QString EditSupportViewModel::cardName() const { return SupporterFormat::cardName(); }

namespace {
// A row action's answer: the operation's row as it was (nothing to show of it).
QVariant operationRow(const QString& id) { return QVariantMap{{QStringLiteral("id"), id}}; }
}  // namespace

// Starts the task and does not wait; its end is told by the toast and by closed.
void EditSupportViewModel::save() { saveTask(); }

QCoro::Task<void> EditSupportViewModel::saveTask()
{
    // A second press during a save ends here, without another request or another closed.
    if (saving())
        co_return;
    Outcome outcome;
    // The label is taken now, and the request below copies the level as well, so a choice made
    // while the save runs changes neither the message nor what is sent.
    outcome.successTitle = QStringLiteral("Support level updated to ") + SupporterFormat::editLevelLabel(_selectedLevel);
    outcome.failTitle = QStringLiteral("Failed to update");
    outcome.failTextOf = [](const std::exception& e) { return friendlyErrorMessage(e); };
    auto task = actOnRow(
        &_operations, saveOperation,
        [id = _leaderId, level = _selectedLevel]() -> QCoro::Task<void> {
            SupporterRepository repository;
            auto task = repository.updateSupporterRelationship(id, ordered_json{{"supportLevel", Json::sstr(level)}});
            // The throw leads to the failure toast, and the editor stays open with the chosen
            // level.
            if (!co_await std::move(task))
                throw LeaderChangeNotDone("the level was not changed");
        },
        outcome, [] { return operationRow(saveOperation); });
    // actOnRow answers false once the page is gone: nothing is closed then.
    if (co_await std::move(task))
        emit closed(true);
}

void EditSupportViewModel::withdraw() { withdrawTask(); }

QCoro::Task<void> EditSupportViewModel::withdrawTask()
{
    // Looks only at the withdrawal's own flag, so a running save does not block it.
    if (withdrawing())
        co_return;
    Outcome outcome;
    outcome.successTitle = QStringLiteral("Support withdrawn");
    outcome.successVariant = ToastVariant::info;
    outcome.failTitle = QStringLiteral("Failed to withdraw");
    outcome.failTextOf = [](const std::exception& e) { return friendlyErrorMessage(e); };
    // Once withdrawn there is no support left to withdraw.
    outcome.deletesRecord = true;
    // Composed when the button is pressed, with the name held at that time.
    const QString body = QStringLiteral("Are you sure you want to stop supporting ") + _leaderName +
                         QStringLiteral("?\n\nThis action cannot be undone. You'll need to re-register using their ") +
                         cardName() + QStringLiteral(" to support them again.");
    // The leader's id is copied before the question is shown, so a later setLeaderId() cannot turn
    // the confirmed withdrawal towards someone else.
    auto task = confirmThenActOnRow(
        {QStringLiteral("Withdraw Support"), QStringLiteral("Withdraw"), body, QStringLiteral("Cancel")}, &_operations,
        withdrawOperation,
        [id = _leaderId]() -> QCoro::Task<void> {
            SupporterRepository repository;
            auto task = repository.withdrawSupport(id);
            // Thrown for the same reason as in saveTask(): a negative answer must not be announced
            // as a withdrawal.
            if (!co_await std::move(task))
                throw LeaderChangeNotDone("the support was not withdrawn");
        },
        outcome, [] { return operationRow(withdrawOperation); });
    // Only a true result closes the editor. The text value lets the receiver tell a withdrawal
    // from a save, which sends true.
    if (co_await std::move(task))
        emit closed(QStringLiteral("withdrawn"));
}
