#pragma once
// The one client of the supporter endpoints: the leader's card (read, generate, found by id or by
// slug), pledging, the leader's supporters (paged, by level and tags) and their tags, and the
// leaders a supporter backs (change the level, withdraw). Keeps nothing between calls.
//
// A call the service answers without "status": "success" gives the empty value (none, an empty
// list, false); a failure (transport, error status, a body that does not read) is logged with the
// operation's text and raised again, as the DioException that carries the answer, so callers read
// its status and "message" (failureStatus, failureMessage). Ids and slugs travel as encoded path
// segments; an empty one sends nothing and gives the empty value.
#include "models/pagination/pagination_models.h"
#include "models/supporter/supporter.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <exception>
#include <optional>

class SupporterRepository {
public:
    QCoro::Task<std::optional<SupporterCard>> getQuorvelCard();
    QCoro::Task<std::optional<SupporterCard>> generateQuorvelCard();
    QCoro::Task<std::optional<SupporterCard>> getQuorvelCardById(QString cardId);
    QCoro::Task<std::optional<SupporterCard>> getQuorvelCardBySlug(QString slug);
    QCoro::Task<std::optional<SupporterRelationship>> confirmSupport(ConfirmSupportRequest request);
    QCoro::Task<PaginatedResponse<EnrichedSupporter>> getSupporters(PaginationParams params = {1, 20},
                                                                    std::optional<SupportLevel> level = std::nullopt,
                                                                    std::optional<QStringList> tags = std::nullopt);
    QCoro::Task<QList<ordered_json>> getMyLeaders();
    // The answer's "data" as it came (null included) once "success"; none otherwise.
    QCoro::Task<std::optional<ordered_json>> updateSupporterStatus(QString relationshipId, SupporterStatus status);
    QCoro::Task<std::optional<SupporterRelationship>> updateSupporterRelationship(QString leaderId, ordered_json changes);
    QCoro::Task<std::optional<SupporterRelationship>> withdrawSupport(QString leaderId);
    QCoro::Task<QStringList> getAllTags();
    // Quiet: the page that changes tags tells their failure in its own toast.
    QCoro::Task<bool> addTags(QStringList supporterIds, QStringList tags);
    QCoro::Task<bool> removeTags(QStringList supporterIds, QStringList tags);

    // The query of a supporters page: "page", "limit", then "supportLevel" when given and "tags"
    // joined by "," when given and not empty.
    static QList<QPair<QString, QString>> supportersQuery(const PaginationParams& params, std::optional<SupportLevel> level,
                                                          const std::optional<QStringList>& tags);
    // The leaders of an answer: "data" as a list, or its "leaders" list; otherwise none.
    static QList<ordered_json> leadersOf(const ordered_json& body);

    // The join page of a card: "/support-join/" and the card's id as one encoded segment.
    static QString joinPagePath(const QString& cardId);

    // The HTTP status of a failure (0 when it had none) and the "message" of its answer ("" when
    // none): what the pages tell "not found" and "already supporting" by, never the failure's text.
    static int failureStatus(const std::exception& error);
    static QString failureMessage(const std::exception& error);
};
