#pragma once
// The conversation endpoints of the API base, through DioClient. Stateless.
#include "models/conversation.h"
#include "models/pagination/pagination_models.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// How fetching one conversation ended: found, absent (404 or no conversation in the reply), or
// failed (network, an error status, an unreadable reply), so that callers can tell the user which.
struct ConversationFetch {
    enum Outcome { found, notFound, failed };
    Outcome outcome = failed;
    std::optional<Conversation> conversation;
    QString error;
};

class ConversationService {
public:
    // Rethrows every failure.
    static QCoro::Task<PaginatedResponse<Conversation>> getConversations(PaginationParams params,
                                                                         std::optional<QString> search = std::nullopt,
                                                                         std::optional<QString> source = std::nullopt);
    // Never fails: every failure gives none.
    static QCoro::Task<std::optional<Conversation>> getConversationById(QString id, std::optional<int> page = std::nullopt,
                                                                        std::optional<int> limit = std::nullopt);
    static QCoro::Task<ConversationFetch> fetchConversation(QString id, std::optional<int> page = std::nullopt,
                                                            std::optional<int> limit = std::nullopt);
    // True for any 2xx reply; never fails.
    static QCoro::Task<bool> deleteConversation(QString id);

    // Reading replies (also used by tests).
    static PaginatedResponse<Conversation> parseConversationList(const ordered_json& reply, const PaginationParams& params);
    static std::optional<Conversation> parseConversation(const ordered_json& reply);
};

class ConversationArtifactService {
public:
    // A failure is logged and thrown: the files list says it could not load them rather than
    // reading as a conversation without files.
    static QCoro::Task<QList<BoundArtifact>> list(QString conversationId);
    static QList<BoundArtifact> parseArtifacts(const ordered_json& reply);
};
