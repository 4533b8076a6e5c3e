#include "view_models/artifact_panel/chat_artifact_relay.h"

#include "config/brand_config.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/chat_service.h"
#include "services/user_feedback.h"
#include "view_models/artifact_panel/document_opening.h"

#include <utility>

QObject* ChatArtifactRelay::chatObject() const { return _chat.data(); }

void ChatArtifactRelay::setChatObject(QObject* object)
{
    auto* chat = qobject_cast<ChatService*>(object);
    if (chat == _chat)
        return;
    if (_chat)
        QObject::disconnect(_chat, nullptr, this, nullptr);
    _chat = chat;
    if (chat) {
        connect(chat, &ChatService::artifactPreOpenChanged, this, [this] {
            if (_chat && _chat->artifactPreOpenNotifier())
                preOpen(_chat->artifactPreOpenNotifier()->fileName);
        });
        connect(chat, &ChatService::artifactsChanged, this, [this] {
            if (_chat)
                artifactsArrived(_chat->artifactsNotifier());
        });
        connect(chat, &ChatService::isStreamingChanged, this, [this] {
            if (_chat && !_chat->isStreaming())
                answerEnded();
        });
    }
    emit chatChanged();
}

QString ChatArtifactRelay::shownConversation() const
{
    const QString own = _chat ? _chat->conversationIdText() : QString();
    return own.isEmpty() ? _conversationId : own;
}

bool ChatArtifactRelay::panelServesAnotherConversation() const
{
    const std::optional<QString> active = _panel ? _panel->activeConversationId() : std::nullopt;
    const QString mine = shownConversation();
    return active && !active->isEmpty() && !mine.isEmpty() && *active != mine;
}

void ChatArtifactRelay::preOpen(const QString& fileName)
{
    // A window without room for the panel shows the file's card only, for the user to open; so
    // does a conversation whose page another conversation covers, which holds the panel now.
    if (!_panel || !DocumentOpening::panelHasRoom() || panelServesAnotherConversation())
        return;
    _announced = fileName;
    _panel->beginLoading(fileName);
}

void ChatArtifactRelay::answerEnded()
{
    const QString announced = std::exchange(_announced, QString());
    if (announced.isEmpty() || !_panel || _panel->loadingTitle() != announced)
        return;
    _panel->cancelLoading(announced + QStringLiteral(" didn't come through: the answer ended before it was ready."));
}

void ChatArtifactRelay::artifactsArrived(const QList<BoundArtifact>& artifacts)
{
    if (artifacts.isEmpty() || !_panel)
        return;
    _announced.clear();
    const QString conversation = shownConversation();
    if (!conversation.isEmpty() && !_panel->activeConversationId())
        _panel->setActiveConversation(conversation);
    const std::optional<QString> refreshFor = conversation.isEmpty() ? std::nullopt : std::optional<QString>(conversation);
    if (!DocumentOpening::panelHasRoom() || panelServesAnotherConversation()) {
        // No panel to open the file in (or it serves the conversation the user went on to): its
        // card in the answer opens it when the user asks.
        if (refreshFor)
            _panel->bumpConversationArtifactsRefresh(refreshFor);
        return;
    }
    const BoundArtifact& first = artifacts.first();
    const auto& open = _panel->current();
    if (open && open->backendArtifactId == first.artifactId) {
        const bool text = open->format == DocumentFormat::markdown || open->format == DocumentFormat::csv;
        if (text && _panel->isDirty()) {
            // The user's edits win over the assistant's new version; the file list still reloads.
            if (refreshFor)
                _panel->bumpConversationArtifactsRefresh(refreshFor);
            return;
        }
        if (!text)
            notifyUser(QStringLiteral("Updated by ") + BrandConfig::assistantName(), {}, ToastVariant::info, 4000);
    }
    _panel->openInBackground(_panel->openFromBoundArtifact(first, refreshFor));
    if (refreshFor)
        _panel->bumpConversationArtifactsRefresh(refreshFor);
}
