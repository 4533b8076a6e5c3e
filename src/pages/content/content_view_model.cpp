#include "pages/content/content_view_model.h"

#include "models/conversation.h"
#include "models/markdown/markdown_blocks.h"
#include "services/conversation_service.h"
#include "utils/url_path.h"
#include "utils/conversation_source_utils.h"

namespace {
QCoro::Task<ListPage> fetchConversations(int page, int limit)
{
    auto task = ConversationService::getConversations(PaginationParams(page, limit));
    const PaginatedResponse<Conversation> response = co_await std::move(task);
    co_return ListPage::of(page, limit, response, &ContentViewModel::card);
}
}  // namespace

ContentViewModel::ContentViewModel(QObject* parent) : AsyncViewModel(parent), _pages(new PaginatedListController(this))
{
    _pages->setPageSize(pageSize);
    _pages->setScrollThreshold(prefetchAt);
    _pages->setFetcher(&fetchConversations);
    followList(_pages, loadFailedText);
    connect(_pages, &PaginatedListController::stateChanged, this, &ContentViewModel::changed);
    connect(_pages, &PaginatedListController::itemsChanged, this, &ContentViewModel::changed);
}

bool ContentViewModel::hasMore() const
{
    return _pages->state() == PaginatedListController::State::loaded && !_pages->hasReachedEnd();
}

QVariantMap ContentViewModel::card(const Conversation& c)
{
    QString subtitle;
    if (c.messages && !c.messages->isEmpty())
        subtitle = Markdown::plainText(c.messages->constLast().content);  // one line of words, as the sidebar's preview
    return {{QStringLiteral("id"), c.id},
            {QStringLiteral("title"), c.title},
            {QStringLiteral("subtitle"), subtitle},
            {QStringLiteral("icon"),
             ConversationSourceUtils::assetFor(c.source).value_or(QStringLiteral("assets/icons/conversation.svg"))},
            {QStringLiteral("updatedAt"), c.updatedAt}};
}

void ContentViewModel::open(const QString& id)
{
    if (!id.isEmpty())
        emit pushRoute(QStringLiteral("/conversation/") + UrlPath::encodeSegment(id));
}
