#include "services/pipeline_service.h"

#include "services/dio_client.h"
#include "services/scope/scope_service.h"
#include "utils/debug_print.h"

#include <algorithm>

namespace {
bool isSales(const Subject& s)
{
    if (!s.metadata || !s.metadata->is_object())
        return false;
    const auto* sector = Json::field(*s.metadata, "sector");
    return sector && sector->is_string() &&
           Json::qstr(sector->get<std::string>()).compare(QLatin1String("sales"), Qt::CaseInsensitive) == 0;
}
}  // namespace

QList<PipelineProspect> PipelineService::prospectsOf(const ordered_json& body)
{
    QList<PipelineProspect> out;
    const auto* rows = body.is_object() ? Json::field(body, "rows") : nullptr;
    if (!rows || !rows->is_array())
        return out;
    for (const auto& row : *rows)
        if (row.is_object())
            out << PipelineProspect::fromRow(row);
    return out;
}

void PipelineService::sortByFollowUp(QList<PipelineProspect>& prospects)
{
    std::stable_sort(prospects.begin(), prospects.end(), [](const PipelineProspect& a, const PipelineProspect& b) {
        if (a.nextFollowUp && b.nextFollowUp)
            return *a.nextFollowUp < *b.nextFollowUp;
        return a.nextFollowUp.has_value() && !b.nextFollowUp.has_value();
    });
}

QCoro::Task<PipelineData> PipelineService::loadPipeline()
{
    std::optional<Subject> sales;
    try {
        ScopeService scope;
        const auto subjects = co_await scope.fetchOperatesSubjects();
        for (const auto& s : subjects)
            if (isSales(s)) {
                sales = s;
                break;
            }
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[PipelineService] resolveSalesSubject failed: ") + QString::fromUtf8(e.what()));
        throw;
    }
    PipelineData data;
    if (!sales)
        co_return data;
    try {
        RequestOptions options;
        options.query = {{QStringLiteral("subjectId"), sales->id},
                         {QStringLiteral("sector"), QStringLiteral("sales")},
                         {QStringLiteral("templateName"), QStringLiteral("prospects")}};
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/dashboard/widget-observations"),
                                                                        options);
        data.prospects = prospectsOf(response.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[PipelineService] fetchProspects(") + sales->id + QStringLiteral(") failed: ") +
                   QString::fromUtf8(e.what()));
        throw;
    }
    sortByFollowUp(data.prospects);
    data.hasSalesSubject = true;
    data.subjectName = sales->name;
    co_return data;
}
