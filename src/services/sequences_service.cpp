/*
 * Turns calls on follow-up plans and their enrolments into backend requests. The lists and the
 * status changes are handed to the shared helpers of RoutinesService, together with a path, a
 * fromJson reader and the logger below, while getSequence makes its request itself. Pausing,
 * resuming and archiving differ just in the status they give to _patchStatus.
 */
#include "services/sequences_service.h"

#include "services/dio_client.h"
#include "services/entity_changes.h"
#include "services/routines_service.h"

#include <QDebug>

namespace {
// RoutinesService gets this as a function pointer, so its failures are logged under this service's
// prefix, for example "[SequencesService] listSequences failed: ..." followed by the exception's
// text.
void logSequencesFailure(const QString& what, const std::exception& e)
{
    qWarning().noquote() << QStringLiteral("[SequencesService] ") + what + QStringLiteral(" failed: ") +
                                QString::fromUtf8(e.what());
}
QString sequencePathOf(const QString& id) { return DioClient::path({QStringLiteral("sequences"), id}); }
}  // namespace

QCoro::Task<QList<Sequence>> SequencesService::listSequences()
{
    return RoutinesService::readEntries(QStringLiteral("/sequences"), &Sequence::fromJson, QStringLiteral("listSequences"),
                                        &logSequencesFailure);
}

QCoro::Task<std::optional<Sequence>> SequencesService::getSequence(QString id)
{
    if (id.trimmed().isEmpty())
        co_return std::nullopt;
    try {
        const auto response = co_await DioClient::instance().get(sequencePathOf(id));
        // The parsed answer stays in a named local because singleEntry hands back a pointer, which
        // is read through on the next line.
        const ordered_json body = response.json();
        const auto* data = RoutinesService::singleEntry(body);
        co_return data ? std::optional(Sequence::fromJson(*data)) : std::nullopt;
    } catch (const std::exception& e) {
        logSequencesFailure(QStringLiteral("getSequence(") + id + QLatin1Char(')'), e);
        // Rethrows the same exception, so the caller can tell a failed request from the nullopt of
        // an answer without a record.
        throw;
    }
}

QCoro::Task<QList<SequenceEnrollment>> SequencesService::listEnrollments(QString id)
{
    return RoutinesService::readEntries(sequencePathOf(id) + QStringLiteral("/enrollments"), &SequenceEnrollment::fromJson,
                                        QStringLiteral("listEnrollments(") + id + QLatin1Char(')'), &logSequencesFailure);
}

QCoro::Task<std::optional<Sequence>> SequencesService::_patchStatus(QString id, SequenceStatus status)
{
    // The plan's id is passed twice over: inside the path for the request, and next to
    // EntityKind::followUpPlan to say which entity changed.
    return RoutinesService::patchStatus(sequencePathOf(id), SequenceStatusX::toWire(status), &Sequence::fromJson,
                                        EntityKind::followUpPlan, id, QStringLiteral("patchStatus(") + id + QLatin1Char(')'),
                                        &logSequencesFailure);
}

QCoro::Task<std::optional<Sequence>> SequencesService::pause(QString id)
{
    // The status is fixed here and turned into its wire text by _patchStatus; the id is this
    // coroutine's own copy, so it can be moved on.
    auto task = _patchStatus(std::move(id), SequenceStatus::paused);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Sequence>> SequencesService::resume(QString id)
{
    auto task = _patchStatus(std::move(id), SequenceStatus::active);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Sequence>> SequencesService::archive(QString id)
{
    auto task = _patchStatus(std::move(id), SequenceStatus::archived);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<SequenceEnrollment>> SequencesService::patchEnrollment(QString sequenceId, QString enrollmentId,
                                                                                 EnrollmentStatus status)
{
    // An enrollment's change is announced as a change of its plan.
    return RoutinesService::patchStatus(
        DioClient::path({QStringLiteral("sequences"), sequenceId, QStringLiteral("enrollments"), enrollmentId}),
        EnrollmentStatusX::toWire(status), &SequenceEnrollment::fromJson, EntityKind::followUpPlan, sequenceId,
        QStringLiteral("patchEnrollment(") + sequenceId + QLatin1Char('/') + enrollmentId + QLatin1Char(')'),
        &logSequencesFailure);
}
