#pragma once
// The assistant chat view's logic around its one ChatService: starting a new or existing
// conversation, the view's own send, the 30 s refresh chain of an open conversation, the reload
// on return from the background, the scroll rules (older pages near the top, the scroll-to-bottom
// button more than 200 px above the end) and the warning banner of an empty chat. The view tells
// it where the list stands; it tells the view when to scroll to the end.
#include "services/chat_service.h"
#include "models/bound_artifact.h"
#include "state/floating_composer_session.h"
#include "utils/conversation_handoff.h"
#include "utils/app_clock.h"
#include "core/qml_properties.h"

#include <QCoro/QCoroTask>
#include <utility>
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ChatViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ChatService* chat READ chat CONSTANT)
    VALUE_PROPERTY(QString, conversationId, setConversationId, conversationIdChanged, _conversationId)
    VALUE_PROPERTY(QString, initialQuery, setInitialQuery, initialQueryChanged, _initialQuery)
    // The route's hand-off (the router's extra object, opaque to QML): files and the page's
    // snapshot for the first turn, and a draft for the composer. Read once, by start().
    Q_PROPERTY(QVariant handoff READ handoffVariant WRITE setHandoff NOTIFY handoffChanged)
    READ_PROPERTY(bool, showScrollToBottom, showScrollToBottomChanged, _showScrollToBottom)
    READ_PROPERTY(bool, showWarningBanner, showWarningBannerChanged, _showWarningBanner&& _chat.messages().isEmpty())
    Q_PROPERTY(QString warningText READ warningText CONSTANT)
    WRITE_PROPERTY(int, refreshIntervalMs, setRefreshIntervalMs, timingChanged, _refreshIntervalMs)
    WRITE_PROPERTY(int, minRefreshGapMs, setMinRefreshGapMs, timingChanged, _minRefreshGapMs)
    // The app-wide floating composer this view hands its chat to (none while the view is covered
    // or has no composer).
    WRITE_PROPERTY(FloatingComposerSession*, composerSession, setComposerSession, composerChanged, _session.data())
    // The floating composer is on screen and sends into this chat: the view shows no input of its own.
    COMPUTED_PROPERTY(bool, composerAttached, composerChanged)
    READ_PROPERTY(bool, hasDraftText, composerChanged, _hasDraftText)
    // The view shows an input of its own: only where no floating composer is on screen at all. A
    // view the composer has left (it is being covered or replaced) shows none either, so the page
    // never holds a second input.
    COMPUTED_PROPERTY(bool, showOwnInput, composerChanged)
public:
    static constexpr int defaultRefreshIntervalMs = 30000;
    static constexpr int defaultMinRefreshGapMs = 10000;
    static constexpr int backgroundReloadSeconds = 30;
    static constexpr qreal olderPageThreshold = 100;
    static constexpr qreal readingOlderThreshold = 200;
    // Within this distance of the end the reader counts as at the end.
    static constexpr qreal atEndSlack = 4;
    // How long after an answer ended its end is still followed while its rows settle.
    static constexpr qint64 settleFollowMs = 5000;

    explicit ChatViewModel(QObject* parent = nullptr);
    ~ChatViewModel() override;

    ChatService* chat() { return &_chat; }
    QVariant handoffVariant() const { return QVariant::fromValue(_handoff); }
    void setHandoff(const QVariant& extra);
    void setHandoff(const ConversationHandoff& handoff);
    const ConversationHandoff& handoff() const { return _handoff; }
    QString warningText() const;
    void setRefreshIntervalMs(int ms);
    void setMinRefreshGapMs(int ms);
    void setComposerSession(FloatingComposerSession* session);

    // Starts the conversation named by conversationId (a new chat when empty); once.
    Q_INVOKABLE void start();
    // The view's own send; `sent` tells the input when the turn went out (a refused or failed one
    // leaves its text in the input).
    Q_INVOKABLE void send(const QString& text);
    QCoro::Task<bool> sendMessage(QString text, QList<Attachment> attachments = {},
                                  std::optional<ScreenSnapshot> screenSnapshot = std::nullopt);
    // The user typed into the composer: the warning banner goes for good.
    Q_INVOKABLE void userStartedTyping();
    // The list's scroll position: offset from the top and the largest offset. Every change of
    // either is reported, the growth of a streaming answer's row included: while the reader stays
    // at the end of an answer being written, the end is followed (followEndRequested); once the
    // reader scrolls up it is not, until the reader is back at the end. `byLayout`: the list did
    // not scroll (rows measured above the view moved its origin), so a smaller offset is no move of
    // the reader's.
    Q_INVOKABLE void scrolled(qreal offset, qreal maxOffset, bool byLayout = false);
    Q_INVOKABLE bool followingEnd() const { return _followingEnd; }
    // The view stopped above the end on its own (an approval card taller than the view is shown
    // from its top): the end is no longer followed, and the next report offers the way down.
    Q_INVOKABLE void stopFollowingEnd() { _followingEnd = false; }
    // The reader asks for the end (the scroll-to-bottom button, the End key): when the newest
    // pages left the transcript they come back first, then the view scrolls there.
    Q_INVOKABLE void goToEnd();
    // The small header above a user message: empty when it follows a message of the same sender
    // within 5 minutes; else the local time ("3:07 PM"), after the sender's name when another
    // member of the team sent it.
    Q_INVOKABLE QString userHeader(int index) const;
    static QString userHeader(const QList<Message>& messages, int index, const QString& signedInUserId);

    // The document picker's choice (a bound artifact as a map): bound to this conversation and
    // opened in the artifact panel when it has an address and the window has room for the panel.
    Q_INVOKABLE void documentPicked(const QVariantMap& artifact);
    QCoro::Task<void> bindPickedDocument(BoundArtifact artifact);

    // The reload of the refresh tick and of the return from the background.
    QCoro::Task<void> refreshMessages();
    // The app went to the background or came back (the application's state changes call these).
    void appBackgrounded();
    void appResumed();

    int refreshGeneration() const { return _refreshGeneration; }
    QDateTime lastRefreshAt() const { return _lastRefreshAt; }

signals:
    void conversationIdChanged();
    void initialQueryChanged();
    void handoffChanged();
    void showScrollToBottomChanged();
    void showWarningBannerChanged();
    void timingChanged();
    // The view scrolls to the end (animated).
    void scrollToBottomRequested();
    // The end of the answer being written moved on: the view puts it in sight at once.
    void followEndRequested();
    // An older page was put above the rows; the view keeps what the reader looked at in place.
    void olderMessagesPrepended();
    // A newer page was put below the rows (and pages above may have left); the view keeps what
    // the reader looked at in place.
    void newerMessagesAppended();
    void composerChanged();
    // The view's own input's text went out as a turn.
    void sent(const QString& text);
    // The composer's "Pick from your library": the view opens the document picker.
    void pickFromLibraryRequested();

private:
    QCoro::Task<void> initializeChat();
    QCoro::Task<void> loadOlder();
    QCoro::Task<void> loadNewer();
    QCoro::Task<void> showNewestThenEnd();
    void startRefreshTimer();
    void scheduleRefresh(int generation);
    void attachSession();
    void placePendingDraft();
    void keepUnsentQuery();
    void detachSession();
    void onSessionChanged();
    void watchAppComposer();

    ChatService _chat;
    QString _conversationId;
    QString _initialQuery;
    ConversationHandoff _handoff;
    // The hand-off's draft, put into the composer once one is attached.
    std::optional<QString> _pendingDraft;
    // And the files of an unsent question, with it.
    QList<Attachment> _pendingAttachments;
    bool _pendingDraftIsSeed = false;  // the page's begun sentence, not words the user typed
    // The composer's draft once the begun sentence went in, and the draft before it: left as it
    // is, the sentence goes with this view.
    std::optional<std::pair<QString, QString>> _untouchedSeed;
    bool _started = false;
    bool _showScrollToBottom = false;
    bool _showWarningBanner = true;
    bool _readingOlder = false;
    bool _followingEnd = true;
    bool _scrollReported = false;
    qreal _lastOffset = 0;
    QElapsedTimer _settlingUntil;  // started as an answer ends
    bool _backgrounded = false;
    QString _lastPollingStatus;
    QDateTime _lastRefreshAt = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    QDateTime _lastBackgroundedAt = AppClock::now();
    int _refreshGeneration = 0;
    int _refreshIntervalMs = defaultRefreshIntervalMs;
    int _minRefreshGapMs = defaultMinRefreshGapMs;
    QPointer<FloatingComposerSession> _session;
    QPointer<FloatingComposerSession> _appComposer;  // the app's one composer, whichever view it serves
    bool _hasDraftText = false;
    // One object for the view's life, so attaching again is recognised as the same.
    PickFromLibraryCallback _pickFromLibrary;
};
