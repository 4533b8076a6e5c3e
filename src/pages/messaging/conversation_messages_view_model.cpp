#include "pages/messaging/conversation_messages_view_model.h"

#include "models/literal_send_binding.h"
#include "services/pending_actions_for_thread_service.h"
#include "core/permission_utils.h"
#include "state/app_scope.h"
#include "state/floating_composer_session.h"
#include "view_models/chat/app_lifecycle_watch.h"
#include "widgets/conversation/data_sources/messaging_thread_conversation_data_source.h"

ConversationMessagesViewModel::ConversationMessagesViewModel(QObject* parent) : QObject(parent) {}

ConversationMessagesViewModel::~ConversationMessagesViewModel() { close(); }

QString ConversationMessagesViewModel::channel() const
{
    if (_platform == QLatin1String("whatsapp"))
        return QStringLiteral("WhatsApp");
    if (_platform == QLatin1String("instagram"))
        return QStringLiteral("Instagram DM");
    return QStringLiteral("Messenger");
}

QString ConversationMessagesViewModel::avatarLetter() const
{
    const QString t = title();
    return t.isEmpty() ? QStringLiteral("?") : t.left(1).toUpper();
}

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
    _pageId = pageId.isEmpty() && _platform == QLatin1String("whatsapp") ? QStringLiteral("self") : pageId;
    _recipientId = recipientId;
    _igAccountId = igAccountId;
    _name = name;
    _pendingActions = new PendingActionsForThreadService(draftsPlatform(_platform), _conversationId, this);
    _source = new MessagingThreadConversationDataSource(
        _conversationId, _igAccountId.isEmpty() ? std::nullopt : std::optional<QString>(_igAccountId), _pageId, _pendingActions,
        _platform, this);
    connect(_pendingActions, &PendingActionsForThreadService::changed, this, &ConversationMessagesViewModel::_followDrafts);
    connect(_pendingActions, &PendingActionsForThreadService::draftArrived, this, &ConversationMessagesViewModel::draftShown);

    // The reply target the composer answers this thread through, by the platform as the link
    // spells it; a Messenger or Instagram link without its addressing has none.
    QPointer<MessagingThreadConversationDataSource> shown = _source;
    auto onSent = [shown](const QString& text) {
        if (shown)
            shown->appendOptimisticOutgoing(text);
    };
    connect(_source, &MessagingThreadConversationDataSource::outgoingAppended, this, &ConversationMessagesViewModel::replyShown);
    const QString label = _name.isEmpty() ? _conversationId : _name;
    std::optional<LiteralSendBinding> binding;
    if (_platform == QLatin1String("whatsapp"))
        binding = LiteralSendBinding::whatsappDm(label, _conversationId, onSent);
    else if (_platform == QLatin1String("instagram")) {
        if (!_recipientId.isEmpty() && !_igAccountId.isEmpty())
            binding = LiteralSendBinding::igDm(label, _conversationId, _pageId, _igAccountId, _recipientId, onSent);
    } else if (!_recipientId.isEmpty())
        binding = LiteralSendBinding::fbDm(label, _conversationId, _pageId, _recipientId, onSent);
    // The reply goes out under the account's messaging credentials: a member without the right to
    // use them reads the thread, and the composer is not lent to it (the service refuses the reply).
    if (binding && !PermissionUtils::hasPermission(QStringLiteral("messaging_management")))
        binding.reset();
    if (binding)
        _capabilities = ComposerCapabilitiesFactory::make(std::make_shared<const LiteralSendBinding>(std::move(*binding)));

    _takeover = new QTimer(this);
    _takeover->setSingleShot(true);
    _takeover->setInterval(takeoverDelayMs);
    connect(_takeover, &QTimer::timeout, this, &ConversationMessagesViewModel::_applyTakeover);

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
        // A page that leaves (back, the rail) is hidden before it goes, and may have declared its
        // thread again while its exit played: unless another page took the composer meanwhile,
        // hand it back here, or it stays bound to a thread no page shows and swallows what is
        // typed next.
        FloatingComposerSession* session = _bound.data();
        disconnect(session, nullptr, this, nullptr);
        _bound = nullptr;
        if (session->capabilities() == _capabilities)
            session->detach();
    }
}

void ConversationMessagesViewModel::_bindComposer()
{
    FloatingComposerSession* session = _session();
    if (!session || !_source || _closed || !_capabilities)
        return;
    if (_bound != session) {
        if (_bound)
            disconnect(_bound, nullptr, this, nullptr);
        _bound = session;
        connect(session, &FloatingComposerSession::changed, this, &ConversationMessagesViewModel::_followSession);
    }
    _followSession();
}

// The composer's capabilities are reset when the route changes; while the page is shown, it
// declares its thread again (which puts the composer back in the mode that sends the user's own
// words). Every other change of the session restarts the takeover wait: the pending draft's row
// dims once the user has typed their own reply over it, in that mode, for takeoverDelayMs.
void ConversationMessagesViewModel::_followSession()
{
    FloatingComposerSession* session = _bound.data();
    if (!session || !_active || _closed)
        return;
    if (session->capabilities() != _capabilities) {
        session->declareCapabilities(_capabilities);
        session->bindPendingActionsService(_pendingActions);
        _followDrafts();
        // The composer is drawn as the thread's reply field: what the user types as the thread
        // opens goes there, not to whatever opened it.
        if (!_focusGiven) {
            _focusGiven = true;
            session->requestFocus();
        }
        return;
    }
    if (session->pendingActionsService() != _pendingActions)
        session->bindPendingActionsService(_pendingActions);
    _takeoverValue = session->mode() == ComposerMode::you && session->activePaId().has_value() &&
                     !session->draft().trimmed().isEmpty();
    _takeover->start();
}

void ConversationMessagesViewModel::_applyTakeover()
{
    if (_closed || !_source || _takeoverValue == _lastDimmed)
        return;
    _lastDimmed = _takeoverValue;
    _source->setActivePaDimmed(_lastDimmed);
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
    if (_takeover)
        _takeover->stop();
    if (_bound) {
        disconnect(_bound, nullptr, this, nullptr);
        _bound->detach();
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
