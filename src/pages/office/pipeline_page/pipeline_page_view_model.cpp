/*
 * Reads the sales pipeline and turns each prospect into the texts of its card. A load replaces the
 * data, decides the empty state and emits changed(), after which rows() builds the cards anew in
 * the data's order.
 */
#include "pages/office/pipeline_page/pipeline_page_view_model.h"

#include "models/task/task.h"
#include "services/pipeline_service.h"
#include "utils/format_utils.h"

#include <memory>

PipelinePageViewModel::PipelinePageViewModel(QObject* parent) : AsyncViewModel(parent)
{
    _fetch = []() -> QCoro::Task<PipelineData> {
        // Held by this coroutine until the awaited read is done; returning the service's task
        // directly would let the service go while its read might still run.
        auto service = std::make_shared<PipelineService>();
        auto task = service->loadPipeline();
        co_return co_await std::move(task);
    };
    setLoading(true);
}

void PipelinePageViewModel::load() { reload(); }

QCoro::Task<void> PipelinePageViewModel::reload()
{
    const Fetch fetch = _fetch;
    auto task = AsyncViewModel::load(
        [fetch]() -> QCoro::Task<PipelineData> {
            auto read = fetch();
            co_return co_await std::move(read);
        },
        [this](PipelineData data) {
            _data = std::move(data);
            // Reads _data because the argument has just been moved from. Either a missing sales
            // subject or an empty list makes the page empty.
            setEmpty(!_data.hasSalesSubject || _data.prospects.isEmpty());
            emit changed();
        },
        // The error card says what went wrong: the failure's own message.
        LoadFailure::ownMessage(QStringLiteral("Something went wrong.")));
    co_await std::move(task);
}

// Parts of the meta line that have no value are left out before joining, so no stray separator
// appears. With a company and a last touch but no follow-up it reads "<company> · Last touch
// <time>".
QVariantMap PipelinePageViewModel::row(const PipelineProspect& p, const QDateTime& now)
{
    const bool overdue = p.isOverdue(now);
    QStringList meta;
    if (p.company)
        meta << *p.company;
    if (p.nextFollowUp)
        if (const auto due = formatTaskDueDate(p.nextFollowUp, now))
            meta << (overdue ? QStringLiteral("Follow up was ") : QStringLiteral("Follow up ")) + *due;
    if (p.lastTouch)
        meta << QStringLiteral("Last touch ") + formatRelativeTime(p.lastTouch, now);
    // Trimmed first, so an action of blanks alone does not leave a bare "Next: ".
    const QString next = p.nextAction.value_or(QString()).trimmed();
    return {{QStringLiteral("name"), p.name},
            {QStringLiteral("overdue"), overdue},
            {QStringLiteral("stage"), p.stage.value_or(QString())},
            {QStringLiteral("meta"), meta.join(QStringLiteral(" \u00B7 "))},
            {QStringLiteral("next"), next.isEmpty() ? QString() : QStringLiteral("Next: ") + next}};
}

QVariantList PipelinePageViewModel::rows() const
{
    QVariantList out;
    const QDateTime at = now();
    for (const auto& p : _data.prospects)
        out << row(p, at);
    return out;
}
