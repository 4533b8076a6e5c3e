#include "pages/sequences/follow_up_plans_view_model.h"

#include "services/dio_client.h"
#include "services/sequences_service.h"
#include "theme/dialog_service.h"

namespace {

QString quotedPlanName(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

QVariantMap planMenuItem(const char* value, const char* label, bool destructive = false)
{
    return {{QStringLiteral("value"), QString::fromLatin1(value)},
            {QStringLiteral("label"), QString::fromLatin1(label)},
            {QStringLiteral("destructive"), destructive}};
}

}  // namespace

FollowUpPlansViewModel::FollowUpPlansViewModel(QObject* parent)
    : AsyncViewModel(parent), _pages(new PaginatedListController(this))
{
    _confirm = [](QString title, QString body) {
        return DialogService::instance().confirm(title, QStringLiteral("Archive"), body, QStringLiteral("Keep it"));
    };
    // The service answers every plan at once: one page, no more after it.
    _pages->setFetcher([](int page, int limit) -> QCoro::Task<ListPage> {
        SequencesService service;
        auto task = service.listSequences();
        const QList<Sequence> plans = co_await std::move(task);
        ListPage out;
        out.page = page;
        out.limit = limit;
        for (const auto& p : plans)
            out.items << rowOf(p);
        out.total = int(out.items.size());
        co_return out;
    });
    followList(_pages, loadFailedText);
    connect(_pages, &PaginatedListController::itemsChanged, this, &FollowUpPlansViewModel::changed);
    connect(this, &AsyncViewModel::busyChanged, this, &FollowUpPlansViewModel::changed);
}

QVariantList FollowUpPlansViewModel::menuFor(SequenceStatus status)
{
    QVariantList items;
    if (status == SequenceStatus::active)
        items << planMenuItem("pause", "Pause");
    if (status == SequenceStatus::paused)
        items << planMenuItem("resume", "Resume");
    if (status != SequenceStatus::archived)
        items << planMenuItem("archive", "Archive", true);
    return items;
}

QString FollowUpPlansViewModel::sizeLine(const Sequence& plan)
{
    const int n = plan.plannedTouches();
    QString line = QString::number(n) + (n == 1 ? QStringLiteral(" touch") : QStringLiteral(" touches"));
    if (plan.enrollmentCount) {
        const qint64 k = *plan.enrollmentCount;
        line += QStringLiteral(" · ") + QString::number(k) + (k == 1 ? QStringLiteral(" person") : QStringLiteral(" people"));
    }
    return line;
}

QVariantMap FollowUpPlansViewModel::rowOf(const Sequence& p)
{
    static const char* const labels[] = {"Active", "Paused", "Archived", "Unknown"};
    static const char* const tones[] = {"success", "warning", "neutral", "neutral"};
    const int s = int(p.status);
    return {{QStringLiteral("id"), p.id},
            {QStringLiteral("name"), p.name},
            {QStringLiteral("statusLabel"), QString::fromLatin1(labels[s])},
            {QStringLiteral("statusTone"), QString::fromLatin1(tones[s])},
            {QStringLiteral("description"), p.description.value_or(QString()).trimmed()},
            {QStringLiteral("size"), sizeLine(p)},
            {QStringLiteral("menu"), menuFor(p.status)}};
}

void FollowUpPlansViewModel::start() { _pages->loadInitialPage(); }

void FollowUpPlansViewModel::refresh() { _pages->refresh(); }

void FollowUpPlansViewModel::open(const QString& id)
{
    if (!id.isEmpty())
        emit pushRoute(DioClient::path({QStringLiteral("sequences"), id}));
}

QCoro::Task<void> FollowUpPlansViewModel::reloadAfterAction()
{
    auto task = _pages->reloadTask();
    co_await std::move(task);
}

void FollowUpPlansViewModel::choose(const QString& id, const QString& action) { perform(id, action); }

QCoro::Task<void> FollowUpPlansViewModel::perform(QString id, QString action)
{
    if (busy())
        co_return;
    QString name;
    for (const auto& row : rows())
        if (row.toMap().value(QStringLiteral("id")).toString() == id)
            name = row.toMap().value(QStringLiteral("name")).toString();
    const QString q = quotedPlanName(name);
    Outcome outcome;
    SequenceStatus target;
    if (action == QLatin1String("pause")) {
        target = SequenceStatus::paused;
        outcome = {QStringLiteral("Paused"), ToastVariant::success, QStringLiteral("I couldn't pause that"),
                   QStringLiteral("Please try again.")};
        outcome.successText = QStringLiteral("I paused ") + q + QLatin1Char('.');
    } else if (action == QLatin1String("resume")) {
        target = SequenceStatus::active;
        outcome = {QStringLiteral("Resumed"), ToastVariant::success, QStringLiteral("I couldn't resume that"),
                   QStringLiteral("Please try again.")};
        outcome.successText = QStringLiteral("I resumed ") + q + QLatin1Char('.');
    } else if (action == QLatin1String("archive")) {
        const Alive alive = lifetime();
        auto ask = _confirm(QStringLiteral("Archive ") + q + QLatin1Char('?'),
                            QStringLiteral("I'll stop nudging everyone on this plan. You can bring it back any time."));
        const auto answer = co_await std::move(ask);
        if (!alive || answer != std::optional<bool>(true))
            co_return;
        target = SequenceStatus::archived;
        outcome = {QStringLiteral("Archived"), ToastVariant::success, QStringLiteral("I couldn't archive that"),
                   QStringLiteral("Please try again.")};
        outcome.successText = QStringLiteral("I archived ") + q + QLatin1Char('.');
    } else {
        co_return;
    }
    Call call = [id, target]() -> QCoro::Task<void> {
        SequencesService service;
        auto task = target == SequenceStatus::paused   ? service.pause(id)
                    : target == SequenceStatus::active ? service.resume(id)
                                                       : service.archive(id);
        co_await std::move(task);
    };
    auto task = act(std::move(call), std::move(outcome));
    co_await std::move(task);
}
