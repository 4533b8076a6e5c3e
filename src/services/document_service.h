#pragma once
// The documents library: the documents a conversation can be given, in the formats asked for.
#include "models/document.h"
#include "models/pagination/pagination_models.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <memory>

class DocumentRepository {
public:
    virtual ~DocumentRepository() = default;
    // GET "/documents/available" with page, limit and (when any) the formats joined by commas.
    // A reply whose "status" is not "success" gives an empty list; a failed request is logged and
    // passed on.
    virtual QCoro::Task<QList<Document>> getAvailableDocuments(QStringList formats, PaginationParams params);
};

class DocumentService {
public:
    explicit DocumentService(std::shared_ptr<DocumentRepository> repository) : _repository(std::move(repository)) {}
    // A failed request is logged and gives an empty list.
    QCoro::Task<QList<Document>> getAvailableDocuments(QStringList formats, PaginationParams params);

private:
    std::shared_ptr<DocumentRepository> _repository;
};
