#pragma once
// The sales pipeline: the first operated subject whose metadata "sector" is sales, and the rows
// of its "prospects" observation, sorted by next follow-up (undated last). A failed read is
// thrown (after its console line): the page shows it, not an empty pipeline.
#include "models/pipeline_prospect.h"

#include <QCoro/QCoroTask>

class PipelineService {
public:
    QCoro::Task<PipelineData> loadPipeline();
    // The rows of a reply body: its top-level "rows" list, object rows only.
    static QList<PipelineProspect> prospectsOf(const ordered_json& body);
    // Dated first, earliest first; undated after them.
    static void sortByFollowUp(QList<PipelineProspect>& prospects);
};
