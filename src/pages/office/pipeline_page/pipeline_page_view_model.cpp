#include "pages/office/pipeline_page/pipeline_page_view_model.h"

#include "models/task/task.h"
#include "services/pipeline_service.h"
#include "utils/format_utils.h"

#include <memory>

PipelinePageViewModel::PipelinePageViewModel(QObject* parent) : AsyncViewModel(parent)
{
    _fetch = []() -> QCoro::Task<PipelineData> {
        auto service = std::make_shared<PipelineService>();
        auto task = service->loadPipeline();
        co_return co_await std::move(task);
    };
    setLoading(true);
}

void PipelinePageViewModel::load() { reload(); }

namespace {
// One read as the load hands it on: the data, or the failure's own text for the error card.
struct PipelineAnswer {
    PipelineData data;
    QString failure;
};
const QString noFailureText = QStringLiteral("Something went wrong.");
}  // namespace

QCoro::Task<void> PipelinePageViewModel::reload()
{
    const Fetch fetch = _fetch;
    // The error card shows what went wrong, not the kit's one text for every failed load, so the
    // fetch keeps the failure's text and the load hands it on like data (still dropped when a
    // newer load or the page's end came first).
    auto task = AsyncViewModel::load(
        [fetch]() -> QCoro::Task<PipelineAnswer> {
            PipelineAnswer answer;
            try {
                auto read = fetch();
                answer.data = co_await std::move(read);
            } catch (const std::exception& e) {
                answer.failure = QString::fromUtf8(e.what()).trimmed();
                if (answer.failure.isEmpty())
                    answer.failure = noFailureText;
            } catch (...) {
                answer.failure = noFailureText;
            }
            co_return answer;
        },
        [this](PipelineAnswer answer) {
            _failure = std::move(answer.failure);
            if (!_failure.isEmpty())
                return;
            _data = std::move(answer.data);
            setEmpty(!_data.hasSalesSubject || _data.prospects.isEmpty());
            emit changed();
        });
    const bool applied = co_await std::move(task);
    // Synchronous with the load's end: this is still the latest load of a live view model.
    if (applied && !_failure.isEmpty())
        setError(_failure);
}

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
