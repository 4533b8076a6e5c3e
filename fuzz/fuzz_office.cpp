// Projects with their members, context and member counts, the menu counts, standing decisions,
// digests and the sales pipeline's prospects as their endpoints send them, each as a record, as
// a "data" envelope and as pages, and through the services' own list readers.
#include "models/decision.h"
#include "models/digest.h"
#include "models/menu_counts.h"
#include "models/pipeline_prospect.h"
#include "models/project/project.h"
#include "record_shapes.h"
#include "services/pipeline_service.h"
#include "services/projects_service.h"

#include <cstddef>
#include <cstdint>

// Works in two passes over one parsed value: first each record's own reader, through
// asRecordEnvelopeAndPage, then the list readers of the two services over the same three shapes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ordered_json j = FuzzInput::json(data, size);
    if (j.is_discarded())
        return 0;
    using RecordShapes::asRecordEnvelopeAndPage;
    using RecordShapes::attempt;
    asRecordEnvelopeAndPage<Project>(j, [](const ordered_json& r) { return Project::fromJson(r); });
    asRecordEnvelopeAndPage<ProjectMember>(j, [](const ordered_json& r) { return ProjectMember::fromJson(r); });
    asRecordEnvelopeAndPage<ProjectMemberCounts>(j, [](const ordered_json& r) { return ProjectMemberCounts::fromJson(r); });
    asRecordEnvelopeAndPage<ProjectContext>(j, [](const ordered_json& r) { return ProjectContext::fromJson(r); });
    asRecordEnvelopeAndPage<ProjectContextFile>(j, [](const ordered_json& r) { return ProjectContextFile::fromJson(r); });
    asRecordEnvelopeAndPage<MenuCounts>(j, [](const ordered_json& r) { return MenuCounts::fromJson(r); });
    asRecordEnvelopeAndPage<Decision>(j, [](const ordered_json& r) {
        // The callback must return a Decision, so a refused value becomes a default one, and
        // preview then runs on that default's description.
        const Decision d = Decision::fromJson(r).value_or(Decision{});
        (void)Decision::preview(d.description);
        return d;
    });
    asRecordEnvelopeAndPage<Digest>(j, [](const ordered_json& r) {
        // The optional is kept until the end so that only a digest that was really read is written
        // back. The second reading's result is dropped, not compared: this exercises toJson and
        // fromJson but does not check that they agree.
        const std::optional<Digest> d = Digest::fromJson(r);
        if (d)
            (void)Digest::fromJson(d->toJson());
        return d.value_or(Digest{});
    });
    asRecordEnvelopeAndPage<PipelineProspect>(j, [](const ordered_json& r) { return PipelineProspect::fromRow(r); });

    // The braces build a temporary list holding its own copies of the three shapes, and it lives
    // until the loop ends.
    for (const ordered_json& shape : {j, RecordShapes::envelope(j), RecordShapes::page(j)}) {
        // The outer attempt covers parseList, the inner one each entry. If the second of three
        // entries throws, the first and third are still read; with a single attempt the third
        // would be lost.
        attempt([&] {
            for (const ordered_json& entry : ProjectsService::parseList(shape))
                attempt([&] { (void)Project::fromJson(entry); });
        });
        attempt([&] {
            // A throw in prospectsOf skips the sort, so only a completed list is sorted.
            QList<PipelineProspect> prospects = PipelineService::prospectsOf(shape);
            PipelineService::sortByFollowUp(prospects);
        });
    }
    return 0;
}
