#include "view_models/chat/chat_view_model.h"

#include "view_models/artifact_panel/document_opening.h"
#include "view_models/chat/app_lifecycle_watch.h"
#include "utils/app_clock.h"

#include "config/brand_config.h"
#include "models/json_variant.h"
#include "services/auth_service.h"
#include "services/console_log_service.h"
#include "state/app_scope.h"

#include <QCoro/QCoroTimer>
#include <QLocale>
#include <QTimer>

namespace {
// The short wait before an initial question is sent, so the view has drawn its first frame.
constexpr std::chrono::milliseconds initialQueryDelay{100};
}  // namespace

ChatViewModel::ChatViewModel(QObject* parent) : QObject(parent)
{
    // While an answer is produced, a row it adds comes into view, unless the reader scrolled up.
    // (A row that grows moves the list's end, which the view reports through `scrolled`.)
    auto follow = [this] {
        if ((_chat.isStreaming() || _chat.isSending()) && _followingEnd)
            emit scrollToBottomRequested();
    };
    auto* model = _chat.messageModel();
    connect(model, &QAbstractItemModel::rowsInserted, this, follow);
    connect(model, &QAbstractItemModel::modelReset, this, [this, follow] {
        emit showWarningBannerChanged();
        follow();
    });
    connect(model, &QAbstractItemModel::rowsInserted, this, &ChatViewModel::showWarningBannerChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ChatViewModel::showWarningBannerChanged);
    connect(&_chat, &ChatService::pollingStatusChanged, this, [this] {
        const QString status = _chat.pollingStatusText();
        if (!status.isEmpty() && _lastPollingStatus.isEmpty())
            emit scrollToBottomRequested();
        _lastPollingStatus = status;
    });
    watchAppComposer();
    connect(&AppScope::instance(), &AppScope::scopeChanged, this, &ChatViewModel::watchAppComposer);
    watchAppLifecycle(
        this, [this] { appBackgrounded(); }, [this] { appResumed(); });

    QPointer<ChatViewModel> self(this);
    _pickFromLibrary = std::make_shared<const std::function<void()>>([self] {
        if (self)
            emit self->pickFromLibraryRequested();
    });
    // A turn typed into the floating composer goes straight to the chat: the view learns of it here.
    connect(&_chat, &ChatService::isStreamingChanged, this, [this] {
        if (_chat.isStreaming()) {
            // The reader's own turn brings the end into view, and the answer is followed from there.
            _followingEnd = true;
            userStartedTyping();
            _lastRefreshAt = AppClock::now();
        } else if (_followingEnd) {
            // The settled answer lays out anew (a content card, its copy button) over the next
            // frames: its end comes into view, and stays there while the rows settle.
            _settlingUntil.start();
            emit scrollToBottomRequested();
        }
    });
    // A new chat learns its id from the first answer: from then on the library picker is offered.
    connect(&_chat, &ChatService::conversationIdChanged, this, [this] {
        if (_started && _session && _session->chatService() == &_chat)
            attachSession();
    });
}

ChatViewModel::~ChatViewModel()
{
    ++_refreshGeneration;  // a pending tick finds its chain retired
    if (_session) {
        disconnect(_session, nullptr, this, nullptr);
        detachSession();
    }
}

void ChatViewModel::setComposerSession(FloatingComposerSession* session)
{
    if (session == _session)
        return;
    detachSession();
    if (_session)
        disconnect(_session, nullptr, this, nullptr);
    _session = session;
    if (_session) {
        connect(_session, &FloatingComposerSession::changed, this, &ChatViewModel::onSessionChanged);
        connect(_session, &FloatingComposerSession::hostedChanged, this, &ChatViewModel::composerChanged);
        if (_started)
            attachSession();
    }
    onSessionChanged();
    emit composerChanged();
}

void ChatViewModel::watchAppComposer()
{
    FloatingComposerSession* composer = AppScope::instance().composer();
    if (composer == _appComposer)
        return;
    if (_appComposer)
        disconnect(_appComposer, nullptr, this, nullptr);
    _appComposer = composer;
    if (_appComposer)
        connect(_appComposer, &FloatingComposerSession::hostedChanged, this, &ChatViewModel::composerChanged);
    emit composerChanged();
}

bool ChatViewModel::showOwnInput() const
{
    if (composerAttached())
        return false;
    return !(_appComposer && _appComposer->hosted());
}

bool ChatViewModel::composerAttached() const { return _session && _session->hosted() && _session->chatService() == &_chat; }

void ChatViewModel::attachSession()
{
    if (!_session)
        return;
    std::optional<QString> id = _chat.conversationId();
    if (!id && !_conversationId.isEmpty())
        id = _conversationId;
    // The library picker needs a conversation to bind the document to.
    _session->attach(&_chat, id, id ? _pickFromLibrary : PickFromLibraryCallback{});
    placePendingDraft();
}

void ChatViewModel::placePendingDraft()
{
    if (!_pendingDraft || !_session || _session->chatService() != &_chat)
        return;
    const QString draft = *_pendingDraft;
    const QString before = _session->draft();
    _pendingDraft.reset();
    // The begun sentence waits in the input with the caret after it, ready to be finished.
    _session->focus(draft);
    if (!_pendingAttachments.isEmpty())
        _session->returnAttachments(std::exchange(_pendingAttachments, {}));
    if (_pendingDraftIsSeed)
        _untouchedSeed = std::make_pair(_session->draft(), before);
    _pendingDraftIsSeed = false;
}

void ChatViewModel::detachSession()
{
    // Only our own attachment: the view that replaced this one may have attached already.
    if (!_session || _session->chatService() != &_chat)
        return;
    // A begun sentence the user left as it was is not theirs: it does not follow them to the
    // composer of the page they go back to.
    if (_untouchedSeed && _session->draft() == _untouchedSeed->first)
        _session->setDraft(_untouchedSeed->second);
    _untouchedSeed.reset();
    _session->detach();
}

void ChatViewModel::documentPicked(const QVariantMap& artifact)
{
    BoundArtifact picked;
    try {
        picked = BoundArtifact::fromJson(Json::fromVariant(artifact));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ChatWidget] picker selection unreadable: ") + QString::fromUtf8(e.what()));
        return;
    }
    bindPickedDocument(std::move(picked));
}

QCoro::Task<void> ChatViewModel::bindPickedDocument(BoundArtifact artifact)
{
    std::optional<QString> conversation = _chat.conversationId();
    if (!conversation && !_conversationId.isEmpty())
        conversation = _conversationId;
    QPointer<ArtifactPanelController> panel = AppScope::instance().artifactPanel();
    if (!conversation || !panel)
        co_return;  // the picker is offered only once the conversation has an id
    panel->bindToConversation(*conversation, artifact);
    // A window too narrow for the panel shows the picked document as its chip only: it opens
    // from there, outside the app, when the user asks.
    if (!DocumentOpening::panelHasRoom())
        co_return;
    if (!artifact.downloadUrl || artifact.downloadUrl->isEmpty()) {
        debugPrint(QStringLiteral("[ChatWidget] picker selection ") + artifact.artifactId +
                   QStringLiteral(" has no downloadUrl; user will need to tap the chip to open."));
        co_return;
    }
    panel->beginLoading(artifact.fileName);
    try {
        auto open = panel->openFromUrl(*artifact.downloadUrl, artifact.fileName, artifact.artifactId, conversation);
        co_await std::move(open);
    } catch (const std::exception& e) {
        if (panel)
            panel->cancelLoading(QString::fromUtf8(e.what()));
    }
}

void ChatViewModel::onSessionChanged()
{
    const bool hasText = _session && !_session->draft().trimmed().isEmpty();
    if (hasText)
        userStartedTyping();
    _hasDraftText = hasText;
    emit composerChanged();
}

QString ChatViewModel::warningText() const
{
    const QString assistant = BrandConfig::brand() == QLatin1String("mendara") ? QStringLiteral("Mendara Nerio")
                                                                               : QStringLiteral("Quorvel");
    return assistant + QStringLiteral(" AI can make mistakes. Please review all actions carefully before approving.");
}

void ChatViewModel::setHandoff(const QVariant& extra) { setHandoff(ConversationHandoff::fromExtra(extra)); }

void ChatViewModel::setHandoff(const ConversationHandoff& handoff)
{
    _handoff = handoff;
    emit handoffChanged();
}

void ChatViewModel::setRefreshIntervalMs(int ms)
{
    _refreshIntervalMs = std::max(1, ms);
    emit timingChanged();
}

void ChatViewModel::setMinRefreshGapMs(int ms)
{
    _minRefreshGapMs = std::max(0, ms);
    emit timingChanged();
}

void ChatViewModel::start()
{
    if (_started)
        return;
    _started = true;
    attachSession();
    // A new conversation opens on its input: the user types straight on (a hand-off's draft asks
    // for the focus itself, with the caret after it).
    if (_conversationId.isEmpty() && !_pendingDraft && !_handoff.initialDraft && _session && _session->chatService() == &_chat)
        _session->requestFocus();
    initializeChat();
}

QCoro::Task<void> ChatViewModel::initializeChat()
{
    QPointer<ChatViewModel> self(this);
    const QList<Attachment> attachments = _handoff.attachments.value_or(QList<Attachment>());
    if (_conversationId.isEmpty()) {
        _chat.initializeNewChat();
        // The page it was asked from shows above the transcript; the first turn carries it.
        const std::optional<ScreenSnapshot> snapshot = _handoff.screenSnapshot;
        if (snapshot)
            _chat.seedScreenSnapshot(*snapshot);
        if (_handoff.initialDraft && !_handoff.initialDraft->isEmpty()) {
            _hasDraftText = true;
            _pendingDraft = _handoff.initialDraft;
            _pendingDraftIsSeed = true;
            placePendingDraft();
            emit composerChanged();
        }
        if (!_initialQuery.trimmed().isEmpty()) {
            co_await QCoro::sleepFor(initialQueryDelay);
            if (!self)
                co_return;
            debugPrint(QStringLiteral("[SnapshotDebug] ChatWidget: auto-firing initialQuery with screenSnapshot=") +
                       (snapshot ? snapshot->source + QStringLiteral("/") + QString::number(snapshot->modules.size()) +
                                       QStringLiteral(" modules")
                                 : QStringLiteral("NULL")));
            auto sent = sendMessage(_initialQuery, attachments, snapshot);
            const bool accepted = co_await std::move(sent);
            if (self && !accepted)
                keepUnsentQuery();
        }
        co_return;
    }
    auto load = _chat.initializeConversation(_conversationId);
    co_await std::move(load);
    if (!self)
        co_return;
    _lastRefreshAt = AppClock::now();
    startRefreshTimer();
    if (!_chat.messages().isEmpty())
        emit scrollToBottomRequested();
    if (!_initialQuery.trimmed().isEmpty() && _chat.messages().isEmpty()) {
        co_await QCoro::sleepFor(initialQueryDelay);
        if (!self)
            co_return;
        // An existing conversation never sends a snapshot.
        auto sent = sendMessage(_initialQuery, attachments);
        const bool accepted = co_await std::move(sent);
        if (self && !accepted)
            keepUnsentQuery();
    }
}

// The question typed on another page and sent from there did not go out: it comes back into the
// composer with the files attached to it, beside the error, to be sent again with one press.
void ChatViewModel::keepUnsentQuery()
{
    if (_initialQuery.trimmed().isEmpty())
        return;
    _hasDraftText = true;
    _pendingDraft = _initialQuery;
    _pendingAttachments = _handoff.attachments.value_or(QList<Attachment>());
    placePendingDraft();
    emit composerChanged();
}

void ChatViewModel::send(const QString& text) { sendMessage(text); }

QCoro::Task<bool> ChatViewModel::sendMessage(QString text, QList<Attachment> attachments,
                                             std::optional<ScreenSnapshot> screenSnapshot)
{
    userStartedTyping();
    QPointer<ChatViewModel> self(this);
    auto task = _chat.sendMessage(text, std::move(attachments), std::move(screenSnapshot));
    const bool accepted = co_await std::move(task);
    if (!self)
        co_return accepted;
    if (accepted) {
        _lastRefreshAt = AppClock::now();
        emit sent(text);
        emit scrollToBottomRequested();
    }
    co_return accepted;
}

void ChatViewModel::userStartedTyping()
{
    if (!_showWarningBanner)
        return;
    _showWarningBanner = false;
    emit showWarningBannerChanged();
}

void ChatViewModel::scrolled(qreal offset, qreal maxOffset, bool byLayout)
{
    const bool paging = _chat.isLoadingOlder() || _chat.isLoadingNewer();
    if (offset < olderPageThreshold && _chat.hasMoreMessages() && !paging)
        loadOlder();
    else if (maxOffset - offset < olderPageThreshold && _chat.hasNewerMessages() && !paging)
        loadNewer();
    // While the newest pages are out of the transcript its end is not the conversation's.
    const bool atEnd = !_chat.hasNewerMessages() && (maxOffset <= 0 || offset >= maxOffset - atEndSlack);
    if (atEnd)
        _followingEnd = true;
    else if (!_scrollReported || (!byLayout && offset < _lastOffset - 0.5))
        _followingEnd = false;  // the reader moved up (or the list opened away from its end)
    // Otherwise the offset stayed while the end moved on: the answer's row grew under the reader.
    _scrollReported = true;
    _lastOffset = offset;
    const bool settling = _settlingUntil.isValid() && _settlingUntil.elapsed() < settleFollowMs;
    const bool following = _followingEnd && (_chat.isStreaming() || _chat.isSending() || settling);
    if (following && !atEnd)
        emit followEndRequested();
    _readingOlder = _chat.hasNewerMessages() || (!following && maxOffset > 0 && offset < maxOffset - readingOlderThreshold);
    if (_readingOlder != _showScrollToBottom) {
        _showScrollToBottom = _readingOlder;
        emit showScrollToBottomChanged();
    }
}

QCoro::Task<void> ChatViewModel::loadOlder()
{
    QPointer<ChatViewModel> self(this);
    auto task = _chat.loadOlderMessages();
    const bool added = co_await std::move(task);
    if (self && added)
        emit olderMessagesPrepended();
}

QCoro::Task<void> ChatViewModel::loadNewer()
{
    QPointer<ChatViewModel> self(this);
    auto task = _chat.loadNewerMessages();
    const bool added = co_await std::move(task);
    if (self && added)
        emit newerMessagesAppended();
}

void ChatViewModel::goToEnd()
{
    if (_chat.hasNewerMessages())
        showNewestThenEnd();
    else
        emit scrollToBottomRequested();
}

QCoro::Task<void> ChatViewModel::showNewestThenEnd()
{
    QPointer<ChatViewModel> self(this);
    auto task = _chat.showNewestMessages();
    co_await std::move(task);
    if (self)
        emit scrollToBottomRequested();
}

QCoro::Task<void> ChatViewModel::refreshMessages()
{
    if (_chat.isStreaming() || _chat.isSending() || _chat.isLoading() || _chat.pollingStatus() || !_chat.conversationId())
        co_return;
    const QDateTime now = AppClock::now();
    if (_lastRefreshAt.msecsTo(now) < _minRefreshGapMs)
        co_return;
    if (_readingOlder)
        co_return;  // the reader is looking at older messages: the next tick tries again
    _lastRefreshAt = now;
    const auto before = _chat.messages().size();
    QPointer<ChatViewModel> self(this);
    auto load = _chat.loadMessages();
    co_await std::move(load);
    if (self && _chat.messages().size() > before)
        emit scrollToBottomRequested();
}

void ChatViewModel::appBackgrounded()
{
    _backgrounded = true;
    _lastBackgroundedAt = AppClock::now();
}

void ChatViewModel::appResumed()
{
    _backgrounded = false;
    const QDateTime now = AppClock::now();
    if (_lastBackgroundedAt.isValid() && _lastBackgroundedAt.secsTo(now) > backgroundReloadSeconds)
        refreshMessages();
    _lastBackgroundedAt = now;
}

void ChatViewModel::startRefreshTimer()
{
    if (_conversationId.isEmpty())
        return;
    scheduleRefresh(++_refreshGeneration);
}

void ChatViewModel::scheduleRefresh(int generation)
{
    // A chain of one-shot delays: a newer chain or the end of the view retires this one.
    QTimer::singleShot(_refreshIntervalMs, this, [this, generation] {
        if (generation != _refreshGeneration)
            return;
        if (!_backgrounded)
            refreshMessages();
        scheduleRefresh(generation);
    });
}

QString ChatViewModel::userHeader(int index) const
{
    QString me;
    try {
        if (const auto& context = AuthService::instance().sessionContext())
            me = context->userId;
    } catch (const std::exception&) {
        // No session: every message counts as another's, and shows without a name unless it has one.
    }
    return userHeader(_chat.messages(), index, me);
}

QString ChatViewModel::userHeader(const QList<Message>& messages, int index, const QString& signedInUserId)
{
    if (index < 0 || index >= messages.size())
        return {};
    const Message& m = messages.at(index);
    if (index > 0) {
        const Message& previous = messages.at(index - 1);
        const bool sameSender = previous.sentBy == m.sentBy;
        const bool close = previous.createdAt.isValid() && m.createdAt.isValid() &&
                           std::abs(previous.createdAt.secsTo(m.createdAt)) <= 300;
        if (previous.role() == QLatin1String("user") && sameSender && close)
            return {};
    }
    const QString time = QLocale(QLocale::English).toString(m.createdAt.toLocalTime().time(), QStringLiteral("h:mm AP"));
    const bool mine = m.sentBy && !signedInUserId.isEmpty() && *m.sentBy == signedInUserId;
    const QString name = m.senderName.value_or(QString()).trimmed();
    if (!mine && !name.isEmpty())
        return name + QStringLiteral(" · ") + time;
    return time;
}
