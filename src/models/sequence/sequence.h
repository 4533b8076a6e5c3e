#pragma once
// A follow-up plan (an outreach sequence): ordered touches, each a brief and an offset from the
// moment a contact joins; and one contact's place on a plan. Read only; the client changes
// nothing but statuses.
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

enum class SequenceStatus { active, paused, archived, unknown };
enum class EnrollmentStatus { active, paused, replied, completed, stopped, unknown };

namespace SequenceStatusX {
SequenceStatus fromWire(const QString& text);
QString toWire(SequenceStatus status);  // `unknown` goes out as "ACTIVE"
}  // namespace SequenceStatusX

namespace EnrollmentStatusX {
EnrollmentStatus fromWire(const QString& text);
QString toWire(EnrollmentStatus status);  // `unknown` goes out as "ACTIVE"
}  // namespace EnrollmentStatusX

struct SequenceStep {
    qint64 order = 0;
    qint64 offsetMinutes = 0;
    std::optional<QString> brief;

    static SequenceStep fromJson(const ordered_json& j);
};

struct Sequence {
    QString id;
    QString name;
    SequenceStatus status = SequenceStatus::unknown;
    std::optional<QString> description;
    QList<SequenceStep> steps;  // by `order`, ascending
    bool stopOnReply = true;
    std::optional<qint64> maxSteps;
    std::optional<qint64> enrollmentCount;

    // The touches a contact gets: the steps, no more than `maxSteps`.
    int plannedTouches() const;

    // Lenient about missing keys, strict about types (Json::FormatError).
    static Sequence fromJson(const ordered_json& j);
};

struct SequenceEnrollment {
    QString id;
    EnrollmentStatus status = EnrollmentStatus::unknown;
    qint64 currentStep = 0;  // zero-based
    std::optional<QString> contactName;
    std::optional<QString> contactEmail;
    std::optional<QString> stage;
    std::optional<QDateTime> nextFireAt;
    std::optional<QDateTime> lastTouchAt;

    // The trimmed name, else the trimmed e-mail, else "Unnamed contact".
    QString displayContact() const;

    static SequenceEnrollment fromJson(const ordered_json& j);
};
