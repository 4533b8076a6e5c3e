// Goals, strategies, scheduled check-ins and follow-up plans with their enrolments as their
// endpoints send them, each as a record, as a "data" envelope and as pages, and through the
// services' own list readers; a goal read is written back and read again.
#include "models/goal/goal.h"
#include "models/routine/routine.h"
#include "models/sequence/sequence.h"
#include "models/strategy/strategy.h"
#include "record_shapes.h"
#include "services/routines_service.h"
#include "services/strategy_service.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ordered_json j = FuzzInput::json(data, size);
    if (j.is_discarded())
        return 0;
    using RecordShapes::asRecordEnvelopeAndPage;
    using RecordShapes::attempt;
    asRecordEnvelopeAndPage<Goal>(j, [](const ordered_json& r) {
        Goal g = Goal::fromJson(r);
        (void)Goal::fromJson(g.toJson());
        return g;
    });
    asRecordEnvelopeAndPage<Strategy>(j, [](const ordered_json& r) { return Strategy::fromJson(r); });
    asRecordEnvelopeAndPage<StrategyReference>(j, [](const ordered_json& r) { return StrategyReference::fromJson(r); });
    asRecordEnvelopeAndPage<Routine>(j, [](const ordered_json& r) { return Routine::fromJson(r); });
    asRecordEnvelopeAndPage<Sequence>(j, [](const ordered_json& r) { return Sequence::fromJson(r); });
    asRecordEnvelopeAndPage<SequenceStep>(j, [](const ordered_json& r) { return SequenceStep::fromJson(r); });
    asRecordEnvelopeAndPage<SequenceEnrollment>(j, [](const ordered_json& r) { return SequenceEnrollment::fromJson(r); });

    for (const ordered_json& shape : {j, RecordShapes::envelope(j), RecordShapes::page(j)}) {
        attempt([&] { (void)StrategyService::itemsOf(shape); });
        attempt([&] {
            for (const ordered_json& entry : RoutinesService::listEntries(shape))
                attempt([&] { (void)Routine::fromJson(entry); });
        });
        attempt([&] {
            if (const ordered_json* one = RoutinesService::singleEntry(shape))
                (void)Routine::fromJson(*one);
        });
    }
    return 0;
}
