/*
 * Lists the plans as row maps and carries out the actions of their menus. The loader given to the
 * base constructor fetches the plans and builds rows with `rowOf`, which takes each menu from
 * `menuFor`. `perform` turns the chosen action into a target status and toast texts, asks first
 * when archiving, and passes one service call to `act`. The permission behind `mayChange` decides
 * both whether rows carry a menu and whether `perform` goes ahead.
 */
#include "pages/sequences/follow_up_plans_view_model.h"

#include "core/permission_utils.h"
#include "utils/url_path.h"
#include "services/sequences_service.h"
#include "theme/dialog_service.h"
#include "view_models/row_actions.h"

FollowUpPlansViewModel::FollowUpPlansViewModel(QObject* parent)
    : RowMenuListViewModel(
          []() -> QCoro::Task<QVariantList> {
              SequencesService service;
              auto task = service.listSequences();
              const QList<Sequence> plans = co_await std::move(task);
              QVariantList rows;
              // Read once per load, so all rows of one list agree; a changed right reaches the
              // menus with the next load.
              const bool change = mayChange();
              for (const auto& p : plans)
                  rows << rowOf(p, change);
              co_return rows;
          },
          parent)
{
    // Kept as a replaceable function rather than called directly from `perform`. `perform` calls
    // it without testing for an empty one, so it has to be set before any archive.
    _confirm = [](QString title, QString body) {
        return DialogService::instance().confirm(title, QStringLiteral("Archive"), body, QStringLiteral("Keep it"));
    };
}

bool FollowUpPlansViewModel::mayChange() { return PermissionUtils::hasPermission(QStringLiteral("contacts_management")); }

QVariantList FollowUpPlansViewModel::menuFor(SequenceStatus status)
{
    QVariantList items;
    if (status == SequenceStatus::active)
        items << RowActions::menuItem("pause", "Pause");
    if (status == SequenceStatus::paused)
        items << RowActions::menuItem("resume", "Resume");
    // A status that is neither active nor paused nor archived still gets Archive, as its only
    // item.
    if (status != SequenceStatus::archived)
        items << RowActions::menuItem("archive", "Archive", true);
    else
        items << RowActions::menuItem("restore", "Bring back");
    return items;
}

QString FollowUpPlansViewModel::sizeLine(const Sequence& plan)
{
    const int n = plan.plannedTouches();
    QString line = QString::number(n) + (n == 1 ? QStringLiteral(" touch") : QStringLiteral(" touches"));
    // An absent count drops the people part altogether, while a known count of zero is shown: "2
    // touches · 0 people".
    if (plan.enrollmentCount) {
        const qint64 k = *plan.enrollmentCount;
        line += QStringLiteral(" · ") + QString::number(k) + (k == 1 ? QStringLiteral(" person") : QStringLiteral(" people"));
    }
    return line;
}

QVariantMap FollowUpPlansViewModel::rowOf(const Sequence& p, bool mayChange)
{
    // Indexed by the numeric status, so both arrays must keep the enum's order and grow with it.
    static const char* const labels[] = {"Active", "Paused", "Archived", "Unknown"};
    static const char* const tones[] = {"success", "warning", "neutral", "neutral"};
    const int s = int(p.status);
    return {{QStringLiteral("id"), p.id},
            {QStringLiteral("name"), p.name},
            {QStringLiteral("statusLabel"), QString::fromLatin1(labels[s])},
            {QStringLiteral("statusTone"), QString::fromLatin1(tones[s])},
            {QStringLiteral("description"), p.description.value_or(QString()).trimmed()},
            {QStringLiteral("size"), sizeLine(p)},
            {QStringLiteral("menu"), mayChange ? menuFor(p.status) : QVariantList()}};
}

void FollowUpPlansViewModel::open(const QString& id)
{
    // An empty id would lead to a route that names no plan, so nothing is emitted.
    if (!id.isEmpty())
        emit pushRoute(UrlPath::join({QStringLiteral("sequences"), id}));
}

QCoro::Task<void> FollowUpPlansViewModel::perform(QString id, QString action)
{
    if (busy() || !mayChange())
        co_return;
    // Taken before any await, so the question and the toast name the plan as it stood in the list
    // when the action was chosen.
    const QString q = RowActions::quotedName(rows(), id);
    Outcome outcome;
    SequenceStatus target;
    if (action == QLatin1String("pause")) {
        target = SequenceStatus::paused;
        outcome = RowActions::outcome(QStringLiteral("Paused"), "pause", "paused", q);
    } else if (action == QLatin1String("resume")) {
        target = SequenceStatus::active;
        outcome = RowActions::outcome(QStringLiteral("Resumed"), "resume", "resumed", q);
    } else if (action == QLatin1String("archive")) {
        // The view model can be destroyed while the dialog is open. This token is taken before the
        // wait and tested first afterwards, before any member is touched.
        const Alive alive = lifetime();
        auto ask = _confirm(QStringLiteral("Archive ") + q + QLatin1Char('?'),
                            QStringLiteral("I'll stop nudging everyone on this plan. You can bring it back any time."));
        const auto answer = co_await std::move(ask);
        // The answer is optional: a missing answer and a false one both count as no, and only an
        // explicit true archives.
        if (!alive || answer != std::optional<bool>(true))
            co_return;
        target = SequenceStatus::archived;
        outcome = RowActions::outcome(QStringLiteral("Archived"), "archive", "archived", q);
    } else if (action == QLatin1String("restore")) {
        // Back as paused: nobody is nudged again until the user resumes the plan.
        target = SequenceStatus::paused;
        outcome = RowActions::outcome(QStringLiteral("Brought back"), "bring back", "brought back", q);
        // Replaces the stock texts set just above, because the user has to learn that the plan
        // comes back paused.
        outcome.successText = QStringLiteral("I brought back ") + q + QStringLiteral(". It stays paused until you resume it.");
        outcome.failTitle = QStringLiteral("I couldn't bring that back");
    } else {
        co_return;
    }
    Call call = [id, target]() -> QCoro::Task<void> {
        SequencesService service;
        // The target alone picks the request, so "pause" and "restore" both end in
        // `service.pause`. The last branch takes whatever is left, which here can only be
        // archived; a further target status would need its own branch.
        auto task = target == SequenceStatus::paused   ? service.pause(id)
                    : target == SequenceStatus::active ? service.resume(id)
                                                       : service.archive(id);
        co_await std::move(task);
    };
    auto task = act(std::move(call), std::move(outcome));
    co_await std::move(task);
}
