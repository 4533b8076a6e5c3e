#include "pages/messaging/conversation_messages_view_model.h"

#include "models/literal_send_binding.h"
#include "services/pending_actions_for_thread_service.h"
#include "state/app_scope.h"
#include "state/floating_composer_session.h"
#include "view_models/chat/app_lifecycle_watch.h"
#include "widgets/conversation/data_sources/messaging_thread_conversation_data_source.h"

ConversationMessagesViewModel::ConversationMessagesViewModel(QObject* parent) : QObject(parent) {}

ConversationMessagesViewModel::~ConversationMessagesViewModel() { close(); }

QString ConversationMessagesViewModel::draftsPlatform(const QString& platform)
{
    const QString p = platform.toLower();
    if (p == QLatin1String("whatsapp"))
        return QStringLiteral("WHATSAPP");
    if (p == QLatin1String("instagram"))
        return QStringLiteral("INSTAGRAM-DM");
    if (p == QLatin1String("facebook") || p == QLatin1String("messenger"))
        return QStringLiteral("FACEBOOK-MESSENGER");
    return platform.toUpper();
}

FloatingComposerSession* ConversationMessagesViewModel::_session() const
{
    return _sessionOverride ? _sessionOverride.data() : AppScope::instance().composer();
}

void ConversationMessagesViewModel::setSession(FloatingComposerSession* session) { _sessionOverride = session; }

void ConversationMessagesViewModel::start(const QString& conversationId, const QString& platform, const QString& pageId,
                                          const QString& recipientId, const QString& igAccountId, const QString& name)
{
    if (_source || _closed)
        return;
    _conversationId = conversationId;
    _platform = platform.isEmpty() ? QStringLiteral("facebook") : platform;
    // A WhatsApp thread's own side is the business number, which the platform calls "self".
    _pageId = pageId.isEmpty() && _platform.toLower() == QLatin1String("whatsapp") ? QStringLiteral("self") : pageId;
    _recipientId = recipientId;
    _igAccountId = igAccountId;
    _name = name;
    _pendingActions = new PendingActionsForThreadService(draftsPlatform(_platform), _conversationId, this);
    _source = new MessagingThreadConversationDataSource(
        _conversationId, _igAccountId.isEmpty() ? std::nullopt : std::optional<QString>(_igAccountId), _pageId, _pendingActions,
        _platform, this);
    connect(_pendingActions, &PendingActionsForThreadService::changed, this, &ConversationMessagesViewModel::_followDrafts);

    // The reply target the composer answers this thread through.
    const QString p = _platform.toLower();
    LiteralSendBinding binding = p == QLatin1String("whatsapp") ? LiteralSendBinding::whatsappDm(_name, _conversationId)
                                 : p == QLatin1String("instagram")
                                     ? LiteralSendBinding::igDm(_name, _conversationId, _pageId, _igAccountId, _recipientId)
                                     : LiteralSendBinding::fbDm(_name, _conversationId, _pageId, _recipientId);
    // The composer starts by asking the assistant for a draft: the thread has no verbatim sender.
    _capabilities = ComposerCapabilitiesFactory::make(std::make_shared<const LiteralSendBinding>(std::move(binding)), false,
                                                      ComposerMode::youPlusAiRefine);

    QPointer<MessagingThreadConversationDataSource> source = _source;
    watchAppLifecycle(
        _source, [] {},
        [source] {
            if (source)
                source->reload();
        });
    emit sourceChanged();
    if (_active)
        _bindComposer();
}

void ConversationMessagesViewModel::setActive(bool active)
{
    if (active == _active)
        return;
    _active = active;
    emit activeChanged();
    if (_active) {
        _bindComposer();
    } else if (_bound) {
        disconnect(_bound, nullptr, this, nullptr);
        _bound = nullptr;
    }
}

void ConversationMessagesViewModel::_bindComposer()
{
    FloatingComposerSession* session = _session();
    if (!session || !_source || _closed)
        return;
    if (_bound != session) {
        if (_bound)
            disconnect(_bound, nullptr, this, nullptr);
        _bound = session;
        connect(session, &FloatingComposerSession::changed, this, &ConversationMessagesViewModel::_followSession);
        connect(session, &FloatingComposerSession::literalSent, this, [this](const QString& text) {
            // Only a reply sent while this thread held the composer is this thread's.
            if (!_active || _closed || !_source || !_bound || _bound->capabilities() != _capabilities)
                return;
            _source->appendOptimisticOutgoing(text);
            emit replyShown();
        });
    }
    _followSession();
}

// The composer's capabilities are reset when the route changes; while the page is shown, it
// declares its thread again, and it keeps the rows dimmed while the composer rewrites the
// pending draft (the operator types guidance for it, or the assistant writes a new one).
void ConversationMessagesViewModel::_followSession()
{
    FloatingComposerSession* session = _bound.data();
    if (!session || !_active || _closed)
        return;
    if (session->capabilities() != _capabilities) {
        session->declareCapabilities(_capabilities);
        session->bindPendingActionsService(_pendingActions);
        _followDrafts();
        return;
    }
    if (session->pendingActionsService() != _pendingActions)
        session->bindPendingActionsService(_pendingActions);
    const bool refining = session->activePaId().has_value() &&
                          (session->mode() == ComposerMode::aiRegen ||
                           (session->mode() == ComposerMode::youPlusAiRefine && !session->draft().trimmed().isEmpty()));
    _source->setActivePaDimmed(refining);
}

void ConversationMessagesViewModel::_followDrafts()
{
    if (!_pendingActions || !_bound || !_active || _closed)
        return;
    std::optional<QString> activeId;
    for (const auto& s : _pendingActions->snapshots())
        if (s.status == QLatin1String("PENDING")) {
            activeId = s.id;
            break;
        }
    _bound->bindActivePa(activeId);
}

void ConversationMessagesViewModel::close()
{
    if (_closed)
        return;
    _closed = true;
    if (_bound) {
        disconnect(_bound, nullptr, this, nullptr);
        if (_bound->pendingActionsService() == _pendingActions)
            _bound->resetCapabilities();
        _bound = nullptr;
    }
    if (_source) {
        _source->dispose();
        _source->deleteLater();
        _source = nullptr;
    }
    if (_pendingActions) {
        disconnect(_pendingActions, nullptr, this, nullptr);
        _pendingActions->dispose();
        _pendingActions->deleteLater();
        _pendingActions = nullptr;
    }
}
