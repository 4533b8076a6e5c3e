#include "pages/landing/leader/hub_conversations_model.h"

#include "models/conversation.h"
#include "pages/unified_home_page/home_surface_rules.h"
#include "services/conversation_service.h"
#include "utils/debug_print.h"
#include "core/markdown_plain.h"

HubConversationsModel::HubConversationsModel(QObject* parent) : AsyncViewModel(parent) { setLoading(true); }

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
    // A failed read is the section's error with "Try again", never "No conversations yet".
    auto fetch = []() -> QCoro::Task<QList<Conversation>> {
        try {
            auto page = co_await ConversationService::getConversations(PaginationParams(1, 3));
            co_return page.items;
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[CCC] Error loading conversations: ") + QString::fromUtf8(e.what()));
            throw;
        }
    };
    auto apply = [this](QList<Conversation> items) {
        _previews.clear();
        for (const auto& c : items.mid(0, 2))
            _previews << previewOf(c);
        setEmpty(_previews.isEmpty());
        emit changed();
    };
    auto task = load(std::move(fetch), std::move(apply), LoadFailure::orRefusal(loadFailedText));
    co_await std::move(task);
}
