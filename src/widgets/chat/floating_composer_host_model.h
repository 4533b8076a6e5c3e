#pragma once
// The logic of the floating composer at the foot of the main pane: shown by the route policy and
// hidden under modals, kept in step with the composer session, and carrying out what the user
// sends: to the open chat, to a new conversation with the page's snapshot, verbatim to a bound
// messaging thread, or as guidance for the assistant's reply draft.
#include "core/qml_properties.h"
#include "models/attachment.h"
#include "state/composer_mode.h"
#include "widgets/composer/composer_send_target.h"
#include "widgets/composer/input_bar_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class ChatService;
class FloatingComposerSession;
class TeamContextViewModel;

class FloatingComposerHostModel : public QObject, public ComposerSendTarget {
    Q_OBJECT
    Q_INTERFACES(ComposerSendTarget)
    QML_NAMED_ELEMENT(FloatingComposerHostController)
    WRITE_PROPERTY(FloatingComposerSession*, session, setSession, sessionChanged, _session.data())
    WRITE_PROPERTY(QString, path, setPath, pathChanged, _path)
    COMPUTED_PROPERTY(bool, policyShown, pathChanged)
    COMPUTED_PROPERTY(bool, shown, shownChanged)
    // The assistant takes turns from this user in the current context: the own account, or a
    // member whose right matches the chat route's guard (the service refuses the others' turns).
    // Without it the composer stays only where it writes to a bound messaging thread.
    COMPUTED_PROPERTY(bool, assistantOffered, shownChanged)
    // A send of its own runs, or the attached chat still answers the previous turn (it would
    // refuse a new one, and the text must not be cleared for a turn that never went out).
    COMPUTED_PROPERTY(bool, busy, busyChanged)
    // An automatic draft is being written for some thread (the one shown or another).
    READ_PROPERTY(bool, autoDrafting, busyChanged, !_draftingFor.isEmpty())
    // The attached chat is writing an answer: the send button stops it.
    COMPUTED_PROPERTY(bool, answering, busyChanged)
    // The capabilities shown: a pending draft exactly when the session has an active draft id.
    COMPUTED_PROPERTY(bool, paPending, sessionStateChanged)
    // The status line: drafting while the assistant writes a draft that is not there yet (an
    // automatic draft runs), not merely while the thread has no pending draft.
    COMPUTED_PROPERTY(bool, drafting, sessionStateChanged)
    // The most characters the composer's field takes: what it writes as guidance for a bound
    // thread's draft is held to what the service takes; -1 (no limit) for anything else.
    COMPUTED_PROPERTY(int, textLimit, sessionStateChanged)
    // The composer's bar: its attachments stay with the target they were added for.
    WRITE_PROPERTY(InputBarModel*, bar, setBar, barChanged, _bar.data())
public:
    // The shell's send path (a new conversation); the default pushes the hand-off on the router.
    using ShellSend = std::function<void(const QString& text, const QList<Attachment>& attachments)>;

    explicit FloatingComposerHostModel(QObject* parent = nullptr);
    ~FloatingComposerHostModel() override;

    void setSession(FloatingComposerSession* session);
    // Each change of the route path resets the capabilities once, after the current event, so a
    // page that declares its capabilities as it shows declares them again afterwards.
    void setPath(const QString& path);
    // The right a member needs to talk to the assistant: the chat route's own.
    static QString assistantRight();
    // A reply or a draft request for `target` (FloatingComposerSession::targetKey) went out, or
    // ended: the composer is busy while the target it shows has one on its way.
    void beginSend(const QString& target);
    void endSend(const QString& target);

    void setShellSend(ShellSend send) { _shellSend = std::move(send); }
    void setBar(InputBarModel* bar);

    // The composer's send (text, attachments or none). A verbatim send to a thread and a draft
    // request keep the input until they succeed; `bar` (when given) hears how its send ended.
    SendOutcome handleComposerSend(const QString& text, const std::optional<QList<Attachment>>& attachments,
                                   InputBarModel* bar = nullptr);
    SendOutcome sendFromBar(const QString& text, const std::optional<QList<Attachment>>& attachments, InputBarModel* bar) override
    {
        return handleComposerSend(text, attachments, bar);
    }
    // Stops the attached chat's answer.
    void stopFromBar() override;
    Q_INVOKABLE void stopAnswer() { stopFromBar(); }
    // The mode switch; an automatic draft follows a switch to AI on a thread without a draft.
    QCoro::Task<void> handleModeChange(ComposerMode mode);
    Q_INVOKABLE void changeMode(ComposerModes::Mode mode);
    // A suggestion chip of the attached chat.
    Q_INVOKABLE void suggestionTapped(const QString& text);
    // For QML owners without a bar model (tests): a plain text send.
    Q_INVOKABLE bool send(const QString& text) { return handleComposerSend(text, std::nullopt) != SendOutcome::kept; }

signals:
    void sessionChanged();
    void pathChanged();
    void shownChanged();
    void busyChanged();
    void sessionStateChanged();
    void barChanged();

private:
    SendOutcome dispatchComposerCall(const std::optional<QList<Attachment>>& attachments, const QString& text,
                                     InputBarModel* bar);
    QCoro::Task<void> sendVerbatim(QString text, std::optional<QList<Attachment>> attachments, QPointer<InputBarModel> bar);
    QCoro::Task<void> requestDraft(QString text, QPointer<InputBarModel> bar);
    QCoro::Task<void> sendToChat(QPointer<ChatService> chat, QString text, QList<Attachment> attachments,
                                 QPointer<InputBarModel> bar);
    void relayBusy();
    void clearInputAfterSuccess();
    // `owner`: the team whose drafts showed as the send began (FloatingComposerSession::draftsOwner).
    void finishFor(const QString& target, int owner, const QString& text, const QPointer<InputBarModel>& bar, bool sent,
                   bool keepAttachments = false);
    void shellSend(const QString& text, const QList<Attachment>& attachments);
    void updatePresence();
    void watchAttachedChat();
    void watchTeam();

    QPointer<FloatingComposerSession> _session;
    QPointer<ChatService> _watchedChat;
    QPointer<TeamContextViewModel> _watchedTeam;
    bool _busyShown = false;
    bool _answeringShown = false;
    QString _path;
    bool _pathSeen = false;
    // The targets (FloatingComposerSession::targetKey) an automatic draft is being written for.
    QSet<QString> _draftingFor;
    // The replies and draft requests on their way, by target.
    QHash<QString, int> _sendsInFlight;
    // The targets whose send the bar stopped waiting for when the composer turned to another:
    // their end is no longer the bar's.
    QSet<QString> _barLetGoOf;
    ShellSend _shellSend;
    QPointer<InputBarModel> _bar;
};
