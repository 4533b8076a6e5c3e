#pragma once
// The messaging thread page ("/messaging/:conversationId"): one thread's transcript with its reply
// drafts. It owns the thread's drafts service and its transcript source for as long as the page
// is open, and while the page is shown it lends the floating composer the thread's reply target
// and drafts: the composer starts in the mode that sends the user's own words, its active draft is
// the thread's first pending one, and that draft's row dims once the user has been typing their
// own reply over it for a moment (600 ms after the last change). A link that lacks the addressing
// of its channel (Messenger without a recipient, Instagram without a recipient or account) shows
// the thread and leaves the composer alone, and so does a team member without the right to manage
// the account's messaging.
#include "core/qml_properties.h"
#include "state/composer_capabilities.h"
// Complete here: the source property reaches QML, whose meta-types need the full type.
#include "widgets/conversation/data_sources/messaging_thread_conversation_data_source.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <optional>

class FloatingComposerSession;
class PendingActionsForThreadService;

class ConversationMessagesViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(MessagingThreadConversationDataSource*, source, sourceChanged, _source)
    READ_PROPERTY(QString, title, sourceChanged, _name.isEmpty() ? QStringLiteral("Conversation") : _name)
    // "WhatsApp", "Instagram DM" or "Messenger", by the platform as the link gives it.
    COMPUTED_PROPERTY(QString, channel, sourceChanged)
    COMPUTED_PROPERTY(QString, avatarLetter, sourceChanged)
    // Whether the thread has a reply target the composer can be bound to.
    READ_PROPERTY(bool, bound, sourceChanged, _capabilities != nullptr)
    WRITE_PROPERTY(bool, active, setActive, activeChanged, _active)
public:
    explicit ConversationMessagesViewModel(QObject* parent = nullptr);
    ~ConversationMessagesViewModel() override;

    // The drafts service's name of a thread's platform: "WHATSAPP", "INSTAGRAM-DM",
    // "FACEBOOK-MESSENGER", any other upper-cased.
    static QString draftsPlatform(const QString& platform);

    // Opens the thread (once): the route's id and its queries; empty texts stand for none.
    Q_INVOKABLE void start(const QString& conversationId, const QString& platform, const QString& pageId,
                           const QString& recipientId, const QString& igAccountId, const QString& name);
    PendingActionsForThreadService* pendingActions() const { return _pendingActions; }
    // How long the user types over a pending draft before its row dims.
    static constexpr int takeoverDelayMs = 600;
    // The page is the one shown: it holds the composer while active, and lets go when not.
    void setActive(bool active);
    // The session the page binds (the app scope's by default).
    void setSession(FloatingComposerSession* session);
    // Lets go of the composer and ends the thread's source and drafts service.
    Q_INVOKABLE void close();

signals:
    void sourceChanged();
    void activeChanged();
    // The operator's reply went out and shows at the thread's end.
    void replyShown();
    // A new draft for the thread (asked for from the composer) shows as the thread's newest row.
    void draftShown();

private:
    void _bindComposer();
    void _followDrafts();
    void _followSession();
    void _applyTakeover();
    FloatingComposerSession* _session() const;

    QString _conversationId, _platform, _pageId, _recipientId, _igAccountId, _name;
    PendingActionsForThreadService* _pendingActions = nullptr;
    MessagingThreadConversationDataSource* _source = nullptr;
    ComposerCapabilitiesPtr _capabilities;
    QPointer<FloatingComposerSession> _sessionOverride;
    QPointer<FloatingComposerSession> _bound;
    QTimer* _takeover = nullptr;
    bool _takeoverValue = false;
    bool _lastDimmed = false;
    bool _active = false;
    bool _closed = false;
    bool _focusGiven = false;  // the composer took the keyboard as the thread first showed
};
