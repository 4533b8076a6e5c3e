#pragma once
// The documents library: its documents page by page, in the formats asked for, and one document by
// id. The repository passes every failure on (logged once); the service turns them into an empty
// answer for callers that show an empty library rather than an error (the document picker).
#include "models/document.h"
#include "models/pagination/pagination_models.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>

class DocumentRepository {
public:
    virtual ~DocumentRepository() = default;
    // GET "/documents/available" with page, limit and (when any) the formats joined by commas, in
    // the order given. A reply whose "status" is not "success" (or no body) gives an empty page
    // that echoes the page and limit asked for; a body that is no object, or a document that does
    // not parse, fails.
    virtual QCoro::Task<PaginatedResponse<Document>> getAvailableDocuments(QStringList formats, PaginationParams params);
    // GET "/documents/<id>" (one encoded segment): the document when "status" is "success" or
    // "success" is true and "data" is an object; none otherwise.
    virtual QCoro::Task<std::optional<Document>> getDocumentById(QString id);
    // Every page of the library, `pageSize` at a time, until the service says there is no next
    // one (at most `maxPages`, a guard against a service that never says so).
    QCoro::Task<QList<Document>> getWholeLibrary(QStringList formats, int pageSize = 100, int maxPages = 1000);

    // The save address of a document the service lets the user write back: "/documents/<id>/content".
    static QString contentPathOf(const QString& id);
    // Requests carry "suppressErrorToast" when the caller shows its own failure.
    void setOwnErrorToasts(bool own) { _ownToasts = own; }

private:
    bool _ownToasts = false;
};

class DocumentService {
public:
    explicit DocumentService(std::shared_ptr<DocumentRepository> repository) : _repository(std::move(repository)) {}
    // A failed request is logged and thrown: the picker says it could not load the library
    // rather than reading as an empty one.
    QCoro::Task<QList<Document>> getAvailableDocuments(QStringList formats, PaginationParams params);
    // A failed request is logged and gives none.
    QCoro::Task<std::optional<Document>> getDocumentById(QString id);
    // Whether a failed read of one document (the repository's, which passes failures on) means
    // the service has no such document: it answered 404.
    static bool isGone(const std::exception& failure);

private:
    std::shared_ptr<DocumentRepository> _repository;
};
