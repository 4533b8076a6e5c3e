#include "services/document_service.h"

#include "services/console_log_service.h"
#include "services/dio_client.h"

QCoro::Task<QList<Document>> DocumentRepository::getAvailableDocuments(QStringList formats, PaginationParams params)
{
    QList<Document> out;
    try {
        RequestOptions options;
        options.query = params.toQueryParams();
        if (!formats.isEmpty())
            options.query.append({QStringLiteral("formats"), formats.join(QLatin1Char(','))});
        const DioResponse res = co_await DioClient::instance().get(QStringLiteral("/documents/available"), options);
        const ordered_json j = res.json();
        if (Json::string(j, "status") != QLatin1String("success"))
            co_return out;
        const auto* data = Json::field(j, "data");
        const ordered_json* items = nullptr;
        if (data && data->is_array())
            items = data;
        else if (data && data->is_object())
            if (const auto* list = Json::field(*data, "items"); list && list->is_array())
                items = list;
        if (items)
            for (const auto& e : *items)
                if (e.is_object())
                    out << Document::fromJson(e);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[DocumentRepository] Failed to fetch documents: ") + QString::fromUtf8(e.what()));
        throw;
    }
    co_return out;
}

QCoro::Task<QList<Document>> DocumentService::getAvailableDocuments(QStringList formats, PaginationParams params)
{
    try {
        co_return co_await _repository->getAvailableDocuments(std::move(formats), params);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[DocumentService] Failed to get documents: ") + QString::fromUtf8(e.what()));
    }
    co_return QList<Document>{};
}
