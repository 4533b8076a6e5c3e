#pragma once
// The app-wide state of the floating composer: the draft, the chat it talks to, what the current
// page allows (capabilities) and the mode. Pages shape it; the composer host follows it.
#include "state/composer_capabilities.h"
#include "models/attachment.h"
#include "state/composer_mode.h"
#include "core/qml_properties.h"

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

// Complete here: the chatService property and attachChat reach QML, whose meta-types need the full type.
#include "services/chat_service.h"
class PendingActionsForThreadService;

// Compared by identity, like capabilities.
using PickFromLibraryCallback = std::shared_ptr<const std::function<void()>>;

class FloatingComposerSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
    WRITE_PROPERTY(QString, draft, setDraft, changed, _draft)
    COMPUTED_PROPERTY(ChatService*, chatService, changed)
    Q_PROPERTY(QString conversationId READ conversationIdText NOTIFY changed)
    READ_PROPERTY(bool, canPickFromLibrary, changed, bool(_onPickFromLibrary))
    Q_PROPERTY(ComposerModes::Mode mode READ mode NOTIFY changed)
    READ_PROPERTY(bool, hasBinding, changed, _capabilities->hasBinding())
    COMPUTED_PROPERTY(QString, recipientName, changed)
    COMPUTED_PROPERTY(QString, channelLabel, changed)
    Q_PROPERTY(QString activePaId READ activePaIdText NOTIFY changed)
    READ_PROPERTY(int, focusRequests, focusRequested, _focusRequests)
    // Whether a composer host is on screen for the current path. A host counts itself in while its
    // route policy shows it; a chat view leaves its input to the composer only then.
    READ_PROPERTY(bool, hosted, hostedChanged, !_hosts.isEmpty())
public:
    explicit FloatingComposerSession(QObject* parent = nullptr);
    ~FloatingComposerSession() override;

    std::optional<QString> conversationId() const { return _conversationId; }
    QString conversationIdText() const { return _conversationId.value_or(QString()); }
    const PickFromLibraryCallback& onPickFromLibrary() const { return _onPickFromLibrary; }
    const ComposerCapabilitiesPtr& capabilities() const { return _capabilities; }
    ComposerMode mode() const { return _mode; }
    std::optional<QString> activePaId() const { return _activePaId; }
    QString activePaIdText() const { return _activePaId.value_or(QString()); }
    PendingActionsForThreadService* pendingActionsService() const;

    Q_INVOKABLE void setDraft(const QString& text);
    Q_INVOKABLE void clearDraft();

    // Whom the composer talks to now: a bound thread ("thread:<kind>:<id>"), an open conversation
    // ("conversation:<id>"), or a conversation still to open ("new"). The draft belongs to it: a
    // change of target puts the draft aside under the old one and brings back the new one's (empty
    // at first), so words typed for one person never sit ready to go to another.
    QString targetKey() const { return _targetKey; }
    // The team whose drafts show now, as a send started now names it (`draftsOwner`): a switch
    // to another team while it goes puts its draft aside with the team it was typed for.
    int draftsOwner() const { return _owner; }
    // Whether the drafts shown now are those of `owner`'s team (left and come back to, they are).
    bool ownsShownDrafts(int owner) const;
    // A send of `sent` to `target` went out: it leaves that draft, whether shown or put aside, and
    // for the team that `owner` names even when another team's drafts show by then (none given:
    // the team shown); what was typed after it while it went stays, and is returned.
    QString dropSentFromDraft(const QString& target, const QString& sent, std::optional<int> owner = std::nullopt);
    // The draft put aside for `target` (the shown one when it is the current target).
    QString draftFor(const QString& target) const;
    // A draft typed for `target` in a page's own field rather than in the composer (a comment's
    // reply box): kept with the drafts put aside, so it outlives its page, waits with its team
    // across a switch and goes with the account as they do. An empty text forgets it. Not for the
    // shown target, whose draft is the composer's own.
    void keepDraftFor(const QString& target, const QString& text);
    // The account changed or its session ended: every draft, shown and put aside, goes (those
    // kept for the other teams of the account too).
    Q_INVOKABLE void forgetDrafts();
    // The user now works for another team of the same account (`from` and `to` are the leaders'
    // ids, empty for the user's own workspace): the drafts typed for the one left are put aside
    // under it, never sent in the new one's name, and come back when the user works for it again;
    // the new one's kept drafts come back now. The drafts' attachments go and come back with them.
    void switchAccount(const QString& from, const QString& to);
    // The attachments of a target's draft put aside while another target shows (the composer's
    // bar holds the shown target's own).
    void keepAttachments(const QString& target, QList<Attachment> attachments);
    QList<Attachment> takeAttachments(const QString& target) { return _keptAttachments.take(target); }
    // The same for the team `owner` names, put aside with its drafts or shown.
    QList<Attachment> takeAttachments(const QString& target, int owner);
    // The files of a message that did not go out, back with the shown target's draft: the bar
    // takes them up (attachmentsReturned); while no bar shows, they wait with that target's draft.
    void returnAttachments(const QList<Attachment>& attachments);
    // An upload that ended while its attachment (`id` when added) was put aside: the kept copy
    // takes its outcome (nothing when no target keeps it, as after the account's drafts went).
    void settleKeptAttachment(const QString& id, const Attachment& done);
    // With a seed, the draft begins with it first (what was typed stays after it); then one more
    // focus request.
    void focus(const std::optional<QString>& seed = std::nullopt);
    Q_INVOKABLE void focusWith(const QString& seed) { focus(seed); }
    Q_INVOKABLE void requestFocus() { focus(); }

    // Adopts the chat of an open conversation; capabilities and mode stay.
    void attach(ChatService* chat, std::optional<QString> conversationId, PickFromLibraryCallback onPick);
    // For QML chat views: the pick action is a JS function (or undefined).
    Q_INVOKABLE void attachChat(ChatService* chat, const QString& conversationId, const QJSValue& onPick = {});
    Q_INVOKABLE void detach();
    // Stops the answer the attached chat is writing; false (and nothing done) when it writes none.
    Q_INVOKABLE bool stopAnswer();
    // Runs the attached chat's pick-from-library action, when there is one.
    Q_INVOKABLE void pickFromLibrary() const
    {
        if (_onPickFromLibrary && *_onPickFromLibrary)
            (*_onPickFromLibrary)();
    }
    void declareCapabilities(ComposerCapabilitiesPtr capabilities);
    Q_INVOKABLE void resetCapabilities();
    // Throws std::logic_error for a mode that needs a binding the session lacks.
    void setMode(ComposerMode mode);
    // For QML: false (and the session unchanged) where setMode would throw.
    Q_INVOKABLE bool trySetMode(ComposerModes::Mode mode);
    void bindActivePa(const std::optional<QString>& id);
    void bindPendingActionsService(PendingActionsForThreadService* service);
    // A reply went out verbatim through the current page's binding.
    void announceLiteralSent(const QString& text) { emit literalSent(text); }

    void setHostShowing(const QObject* host, bool showing);

signals:
    void changed();
    void literalSent(const QString& text);
    void focusRequested();
    void hostedChanged();
    // The composer now talks to another target: the bar puts its attachments aside for
    // `previous` and takes up those kept for `current`.
    void targetChanged(const QString& previous, const QString& current);
    // Every draft went (forgetDrafts): the bar lets its attachments go too.
    void draftsForgotten();
    // Files came back for `target`, the one shown (returnAttachments): the bar takes them up.
    void attachmentsReturned(const QString& target);
    // The user works for another team: the bar puts the shown draft's attachments aside for
    // `target` (keepAttachments) before the drafts leave with the team left, and takes up those
    // kept for it (takeAttachments) once the new team's have come back.
    void teamLeaving(const QString& target);
    void teamEntered(const QString& target);

private:
    QString currentTarget() const;
    // After a change of binding or attachment: a new target swaps the drafts.
    void followTarget();
    // `text` becomes the draft put aside for `target` (none when empty).
    void putAside(const QString& target, const QString& text);
    // The page's own composer settings go (capabilities, mode, the action it drafts for): the
    // plain AI composer again, and the page told.
    void backToAiOnly();

    QString _draft;
    QString _targetKey = QStringLiteral("new");
    QHash<QString, QString> _keptDrafts;
    QHash<QString, QList<Attachment>> _keptAttachments;
    // By the team they were typed for (its leader's id, empty for the own workspace): each one's
    // drafts by target, while the user works for another.
    QHash<QString, QHash<QString, QString>> _otherTeamsDrafts;
    // And the attachments of those drafts, the same way.
    QHash<QString, QHash<QString, QList<Attachment>>> _otherTeamsAttachments;
    // The team the shown drafts belong to, counted up at every switch and end of the account,
    // and the team (leader's id) each count stood for, where a switch told it.
    int _owner = 0;
    QHash<int, QString> _ownerTeams;
    // The team `owner` names when its drafts are put aside now; none when they show or went.
    std::optional<QString> teamAsideFor(int owner) const;
    QPointer<ChatService> _chatService;
    std::optional<QString> _conversationId;
    PickFromLibraryCallback _onPickFromLibrary;
    QJSValue _pickFunction;  // the QML function behind _onPickFromLibrary, to recognise it again
    ComposerCapabilitiesPtr _capabilities;
    ComposerMode _mode = ComposerMode::youPlusAiRefine;
    std::optional<QString> _activePaId;
    QPointer<PendingActionsForThreadService> _pendingActionsService;
    int _focusRequests = 0;
    QSet<const QObject*> _hosts;
};
