#pragma once
// One follow-up plan: its description, day chips and step lines, whether it stops on a reply,
// and everyone on it with their progress, stage and timing. An enrolment is paused, resumed or
// stopped from its menu at once (no confirmation); one change runs at a time; after a success
// the toast (its title the lower-case verb), then the page loads again.
#include "core/qml_properties.h"
#include "models/sequence/sequence.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class FollowUpPlanDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    COMPUTED_PROPERTY(QString, title, changed)
    READ_PROPERTY(bool, hasPlan, changed, _plan.has_value())
    COMPUTED_PROPERTY(QString, description, changed)
    // One {day: "Day 3", brief} per step, in step order (all of them, also past `maxSteps`).
    COMPUTED_PROPERTY(QVariantList, steps, changed)
    COMPUTED_PROPERTY(QString, replyLine, changed)
    COMPUTED_PROPERTY(QString, sectionLabel, changed)
    COMPUTED_PROPERTY(QVariantList, enrollments, changed)
public:
    static inline const QString loadFailedText = QStringLiteral("Something went wrong.");

    explicit FollowUpPlanDetailViewModel(QObject* parent = nullptr);
    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    // One enrolment's row: its progress counted out of `plannedTouches` (0: no progress part).
    // `mayChange`: the user may change who is on the plan (else the row offers no menu).
    static QVariantMap rowOf(const SequenceEnrollment& e, int plannedTouches, const QDateTime& now, bool mayChange = true);
    static QVariantList menuFor(EnrollmentStatus status);

    Q_INVOKABLE void start(const QString& id);
    Q_INVOKABLE void reload();
    // "pause", "resume" or "stop" on the enrolment `enrollmentId`.
    Q_INVOKABLE void choose(const QString& enrollmentId, const QString& action);
    QCoro::Task<void> loadPlan();
    QCoro::Task<void> perform(QString enrollmentId, QString action);

signals:
    void changed();

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    struct Loaded {
        std::optional<Sequence> plan;
        QList<SequenceEnrollment> enrollments;
    };
    std::function<QDateTime()> _clock;
    QString _id;
    std::optional<Sequence> _plan;
    QList<SequenceEnrollment> _enrollments;
};
