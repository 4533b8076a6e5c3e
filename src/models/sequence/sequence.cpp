/*
 * Reads follow-up plans with their steps, and the enrollments of contacts on them, and maps both
 * kinds of status to and from wire words. A plan gathers its steps from the array and then sorts
 * them, so later code can rely on their order. Wrongly typed text and number fields mostly fail
 * the record, whereas dates, nested objects and the enrollment count are left empty when unusable.
 * Ids and dates are read by the RecordDates functions of the routine model.
 */
#include "models/sequence/sequence.h"

#include "models/routine/routine.h"
#include "models/strict_json.h"
#include "models/wire_words.h"

#include <algorithm>

namespace {
// `unknown` has no row in either table: it is the result for an unlisted word, and on the way out
// it takes the fallback given to wordOf.
constexpr WireWords::Word<SequenceStatus> kSequenceWords[]{
    {SequenceStatus::active, "ACTIVE"}, {SequenceStatus::paused, "PAUSED"}, {SequenceStatus::archived, "ARCHIVED"}};
constexpr WireWords::Word<EnrollmentStatus> kEnrollmentWords[]{{EnrollmentStatus::active, "ACTIVE"},
                                                               {EnrollmentStatus::paused, "PAUSED"},
                                                               {EnrollmentStatus::replied, "REPLIED"},
                                                               {EnrollmentStatus::completed, "COMPLETED"},
                                                               {EnrollmentStatus::stopped, "STOPPED"}};
}  // namespace

namespace SequenceStatusX {
SequenceStatus fromWire(const QString& text)
{
    return WireWords::valueOf(kSequenceWords, text.toUpper(), SequenceStatus::unknown);
}
QString toWire(SequenceStatus status) { return WireWords::wordOf(kSequenceWords, status, "ACTIVE"); }
}  // namespace SequenceStatusX

namespace EnrollmentStatusX {
EnrollmentStatus fromWire(const QString& text)
{
    return WireWords::valueOf(kEnrollmentWords, text.toUpper(), EnrollmentStatus::unknown);
}
QString toWire(EnrollmentStatus status) { return WireWords::wordOf(kEnrollmentWords, status, "ACTIVE"); }
}  // namespace EnrollmentStatusX

SequenceStep SequenceStep::fromJson(const ordered_json& j)
{
    SequenceStep s;
    // A step without an order counts as 0 and so sorts before those with a positive one.
    s.order = StrictJson::optTruncated(j, "order").value_or(0);
    s.offsetMinutes = StrictJson::optTruncated(j, "offsetMinutes").value_or(0);
    s.brief = StrictJson::optString(j, "brief");
    // Read for its type check only; the value is not kept.
    StrictJson::optString(j, "channel");
    return s;
}

int Sequence::plannedTouches() const
{
    const qint64 count = steps.size();
    // With 5 steps, a limit of 3 gives 3 and a limit of 8 gives 5. A negative limit such as -1
    // gives 0, so the result is never below zero.
    if (maxSteps && *maxSteps < count)
        return int(std::max<qint64>(0, *maxSteps));
    return int(count);
}

Sequence Sequence::fromJson(const ordered_json& j)
{
    Sequence s;
    s.id = RecordDates::id(j);
    const QString name = StrictJson::string(j, "name");
    s.name = name.trimmed().isEmpty() ? QStringLiteral("Untitled plan") : name;
    s.status = SequenceStatusX::fromWire(StrictJson::string(j, "status"));
    s.description = StrictJson::optString(j, "description");
    if (const auto* steps = Json::field(j, "steps"); steps && steps->is_array())
        for (const auto& e : *steps)
            if (e.is_object())
                s.steps << SequenceStep::fromJson(e);
    // The sort is stable so that steps of equal order stay as they were sent: orders 2, 0, 0
    // become the two zeros in their sent order, then 2.
    std::stable_sort(s.steps.begin(), s.steps.end(),
                     [](const SequenceStep& a, const SequenceStep& b) { return a.order < b.order; });
    // A plan that does not say otherwise stops on a reply.
    s.stopOnReply = StrictJson::boolean(j, "stopOnReply", true);
    s.maxSteps = StrictJson::optTruncated(j, "maxSteps");
    // The number sits one level down, under "_count". If either level is missing or has another
    // type, the count stays empty, which keeps "not told" apart from 0.
    if (const auto* count = Json::field(j, "_count"); count && count->is_object())
        if (const auto* n = Json::field(*count, "enrollments"); n && n->is_number())
            s.enrollmentCount = StrictJson::truncatedOf(*n, "enrollments");
    return s;
}

QString SequenceEnrollment::displayContact() const
{
    // A name of spaces only counts as missing and lets the e-mail take its place; " Ann " is shown
    // as "Ann".
    if (contactName && !contactName->trimmed().isEmpty())
        return contactName->trimmed();
    if (contactEmail && !contactEmail->trimmed().isEmpty())
        return contactEmail->trimmed();
    return QStringLiteral("Unnamed contact");
}

SequenceEnrollment SequenceEnrollment::fromJson(const ordered_json& j)
{
    SequenceEnrollment e;
    e.id = RecordDates::id(j);
    e.status = EnrollmentStatusX::fromWire(StrictJson::string(j, "status"));
    e.currentStep = StrictJson::optTruncated(j, "currentStep").value_or(0);
    // Without a contact object both fields stay empty and displayContact() gives its fallback.
    // Inside the object, a name or e-mail that is no text still fails the record.
    if (const auto* contact = Json::field(j, "contact"); contact && contact->is_object()) {
        e.contactName = StrictJson::optString(*contact, "name");
        e.contactEmail = StrictJson::optString(*contact, "email");
    }
    e.stage = StrictJson::optString(j, "stage");
    e.nextFireAt = RecordDates::read(j, "nextFireAt");
    e.lastTouchAt = RecordDates::read(j, "lastTouchAt");
    StrictJson::optString(j, "contactId");
    return e;
}
