/*
 * Turns the newest page of conversations into preview rows: the base class reads, trims and stores
 * them, while this class supplies the request, the drawing of one row and the error text.
 */
#include "pages/landing/leader/hub_conversations_model.h"

#include "models/conversation.h"
#include "pages/unified_home_page/home_surface_rules.h"
#include "services/conversation_service.h"
#include "core/markdown_plain.h"

HubConversationsModel::HubConversationsModel(QObject* parent) : FirstPagePreviewsModel(parent) { setLoading(true); }

QVariantMap HubConversationsModel::previewOf(const Conversation& c)
{
    const QString title = c.title.isEmpty() ? QStringLiteral("Untitled") : c.title;
    QString subtitle = QStringLiteral("No messages");
    if (c.messages && !c.messages->isEmpty())
        // Messages are Markdown: the preview shows their words, not "##" or "**".
        subtitle = HomeSurfaceRules::truncateText(plainFromMarkdown(c.messages->last().content));
    return {{QStringLiteral("id"), c.id}, {QStringLiteral("title"), title}, {QStringLiteral("subtitle"), subtitle}};
}

QCoro::Task<void> HubConversationsModel::loadConversations()
{
    // The request captures nothing, so it does not depend on this model's life.
    auto task = loadPreviews<Conversation>([](PaginationParams first) { return ConversationService::getConversations(first); },
                                           &previewOf, QStringLiteral("[CCC] Error loading conversations: "), loadFailedText);
    co_await std::move(task);
}
