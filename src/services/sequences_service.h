#pragma once
// The backend client of follow-up plans and of the people enrolled in them: list the plans, read
// one with its enrolments, and change the status of a plan or of one enrolment. It keeps no
// state; each page makes its own. Every failure writes one console line and is thrown on.
#include "models/sequence/sequence.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

class SequencesService {
public:
    QCoro::Task<QList<Sequence>> listSequences();
    // None for an id that is blank (no request is made) or an answer without a record.
    QCoro::Task<std::optional<Sequence>> getSequence(QString id);
    QCoro::Task<QList<SequenceEnrollment>> listEnrollments(QString id);
    QCoro::Task<std::optional<Sequence>> pause(QString id);
    QCoro::Task<std::optional<Sequence>> resume(QString id);
    QCoro::Task<std::optional<Sequence>> archive(QString id);
    QCoro::Task<std::optional<SequenceEnrollment>> patchEnrollment(QString sequenceId, QString enrollmentId,
                                                                   EnrollmentStatus status);

private:
    QCoro::Task<std::optional<Sequence>> _patchStatus(QString id, SequenceStatus status);
};
