/*
 * Loads one saga and keeps it in two shapes: the raw record, which the snapshot is built from, and
 * the detail map, made from it and the route's conversation values, which the page reads. start
 * stores the route's values before reload uses them, and a later reload works from the same ones.
 */
#include "pages/broadcast/broadcast_saga_view_model.h"

#include "pages/broadcast/broadcast_format.h"
#include "services/broadcast_service.h"
#include "services/external_link_opener.h"
#include "theme/logic/ui_logic.h"
#include "utils/url_path.h"
#include "widgets/mixins/screen_context_mixins.h"

BroadcastSagaViewModel::BroadcastSagaViewModel(QObject* parent) : AsyncViewModel(parent) { setLoading(true); }

void BroadcastSagaViewModel::start(const QString& sagaId, const QString& conversationId, bool hasConversation)
{
    _sagaId = sagaId;
    _routeConversationId = conversationId;
    _routeHasConversation = hasConversation;
    reload();
}

void BroadcastSagaViewModel::reload()
{
    auto fetch = [id = _sagaId]() { return BroadcastService::getSaga(id); };
    auto apply = [this](std::optional<ordered_json> record) {
        // Both members are set before detailChanged, since hasRecord and detail notify through
        // that one signal. No record clears the detail and marks the page empty, which is not a
        // failure.
        _record = std::move(record);
        _detail = _record ? BroadcastFormat::sagaDetail(*_record, _routeConversationId, _routeHasConversation) : QVariantMap();
        setEmpty(!_record);
        emit detailChanged();
    };
    load(fetch, apply, LoadFailure(loadFailedText));
}

void BroadcastSagaViewModel::openConversation()
{
    // Read from the detail, not the record, so a conversation id given by the route counts here
    // too.
    const QString id = _detail.value(QStringLiteral("conversationId")).toString();
    if (!id.isEmpty())
        emit pushRoute(QStringLiteral("/conversation/") + UrlPath::encodeSegment(id) + QStringLiteral("?from=broadcast"));
}

bool BroadcastSagaViewModel::openLivePost(const QString& url)
{
    if (!UiRules::isWebUrl(url))
        return false;
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && ExternalLinkOpener::current().open(parsed);
}

std::optional<ordered_json> BroadcastSagaViewModel::serialize() const
{
    if (!_record)
        return std::nullopt;
    return BroadcastFormat::serialize(_sagaId, *_record);
}

void BroadcastSagaViewModel::bindScreenContext(SingleEntityScreenContext* context)
{
    if (!context)
        return;
    // The context is the page's, so it never outlives this view model's page.
    context->setSerializer(this, [this]() { return serialize(); });
}
