#pragma once
// The detail page of one pending action: loads the record, shows it as the blocks of its content,
// and runs every answer under one busy flag: the shared approve and decline, the e-mail reply
// with its edited text, the decision draft with its chosen option, recipients chosen or all of
// them (guarded by the hash of the list the operator saw), a post posted now or marked as posted,
// and a new copy asked of the assistant. Each answer reloads the record once it has landed. The
// answers and a new copy are refused here already for a member without the right for the
// action's kind.
#include "core/qml_properties.h"
#include "models/json_reader.h"
#include "models/session_context.h"
#include "services/user_feedback.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class EditorLeaveGuard;

class PendingActionDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    COMPUTED_PROPERTY(QVariantList, blocks, changed)
    // The same blocks as rows the page's view keeps: a block that did not change keeps its items
    // (the reply's editor keeps the keys while the send button below it turns on or off).
    Q_PROPERTY(RecordListModel* blockRows READ blockRows CONSTANT)
    COMPUTED_PROPERTY(QString, kind, changed)
    WRITE_PROPERTY(QString, emailDraft, setEmailDraft, emailDraftChanged, _emailDraft)
    // The words typed in the bottom bar to ask for a better version.
    VALUE_PROPERTY(QString, prompt, setPrompt, promptChanged, _prompt)
    // What the page's screen snapshot carries (null until the record is loaded).
    COMPUTED_PROPERTY(QVariant, snapshotRecord, changed)
    // The action was approved, declined or has lapsed: a new copy would change nothing that is
    // sent, so the bar that asks for one is closed.
    COMPUTED_PROPERTY(bool, decided, changed)
    // The bar that asks for a new copy is open: the action is still open and the member may
    // decide it (a new copy carries the draft, which the service shows only to them).
    COMPUTED_PROPERTY(bool, mayAskForNewCopy, changed)
public:
    static constexpr int confirmAbove = 20;

    explicit PendingActionDetailViewModel(QObject* parent = nullptr);

    // What the page reads of the app; tests hand in their own.
    struct Dependencies {
        std::function<std::optional<TeamMemberPermissions>()> teamPermissions;  // none: the own account
        std::function<bool()> ownsWorkspace;
        std::function<QDateTime()> clock;
        std::function<void(const QString&)> copyText;
        std::function<bool(const QUrl&)> openExternal;
        std::function<QString()> documentsFolder;  // empty: none found
    };
    void setDependencies(Dependencies deps) { _deps = std::move(deps); }

    QString error() const { return errorMessage(); }
    void setEmailDraft(const QString& text);
    // An e-mail reply still to answer whose editor holds other words than it was filled with, or
    // a request for a better version typed and not yet answered with one: leaving the page then
    // asks first.
    Q_INVOKABLE bool hasUnsavedChanges() const;
    const std::optional<ordered_json>& record() const { return _record; }
    RecordListModel* blockRows() const { return _blockRows; }
    QStringList chosenRecipients() const { return _chosenRecipients; }

    Q_INVOKABLE void start(const QString& id);
    // Shows a record at hand without loading it (the design's previews and render checks).
    Q_INVOKABLE void preview(const QString& id, const QVariantMap& record);
    Q_INVOKABLE void reload();
    // A button's action: "approve", "approveEmail", "approveDecision", "declineNow", "postNow",
    // "markPosted", "approveSelected", "approveAll", "toggle:<key>", "choose:<option>",
    // "route:<location>", "openCalendar", "proposeAlternative", "copyText", "download:<kind>",
    // "openPlatform", "discardCopy". Declines with a reason and the refine prompt come through
    // their own calls after the page's dialog.
    Q_INVOKABLE void act(const QString& action);
    Q_INVOKABLE void decline(const QString& reason);
    Q_INVOKABLE void declinePost(const QString& reason);
    Q_INVOKABLE void requestNewCopy(const QString& prompt);
    // The operator confirmed the send to everyone.
    Q_INVOKABLE void confirmApproveAll();

    // The answers (the page starts them through act(); tests await them).
    QCoro::Task<void> approveGeneralized();
    QCoro::Task<void> approveEmailReply();
    QCoro::Task<void> approveDecisionDraft();
    QCoro::Task<void> rejectGeneralized(QString reason);
    QCoro::Task<void> approvePost();
    QCoro::Task<void> approveManualPost();
    QCoro::Task<void> rejectPost(QString reason);
    QCoro::Task<void> approveSelectedRecipients();
    QCoro::Task<void> approveAllWithFriction();
    QCoro::Task<void> doApproveAll(QString recipientsHash);
    QCoro::Task<void> askForNewCopy(QString prompt);
    QCoro::Task<void> downloadAll(QString word);
    QCoro::Task<void> loadRecord();

signals:
    void changed();
    void emailDraftChanged();
    void promptChanged();
    void pushRoute(const QString& location);
    // Sends to more than `confirmAbove` recipients ask first: the dialog's body and channel mix.
    void confirmApproveAllRequested(const QString& body, const QString& mix);

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    // Sends one answer through act(): nothing without a record. A 409 saying the action is no
    // longer pending means it was decided elsewhere, and the page shows the latest state. A
    // failure is told even when it comes once the page has been left. The decision is booked app-wide (DecisionsInFlight) from its start to its answer, as
    // `approving` or not: while one is out on the action, sent from this page, a page left since,
    // a thread's draft card or a home queue card, this sends nothing and the page shows it busy.
    QCoro::Task<bool> decide(bool approving, Call call, Outcome outcome, std::function<void()> onSuccess = {});
    // A decline as every kind sends it: the reason when one was typed, told as "Declined", and a
    // refusal of what was sent (a reason longer than the service takes) in the service's words.
    using Decline = std::function<QCoro::Task<void>(QString id, std::optional<QString> reason)>;
    QCoro::Task<void> decline(QString reason, Decline send);
    bool decisionOut() const;
    // Sends the e-mail reply as edited; true once the service took it.
    QCoro::Task<bool> sendEmailReply();
    // Fills the e-mail editor with words not typed by the user (the draft, a new copy).
    void fillEmailDraft(const QString& text);
    bool mayAnswer(bool approving) const;
    bool replyEdited() const;
    bool requestTyped() const;
    QCoro::Task<bool> askBeforeLeaving();

    Dependencies _deps;
    QString _id;
    std::optional<ordered_json> _record;
    bool _downloading = false;
    QStringList _chosenRecipients;
    std::optional<QString> _chosenOption;
    QString _emailDraft;
    RecordListModel* _blockRows = nullptr;
    void showBlocks();
    // What the editor was last filled with: the words the user typed differ from it.
    QString _emailFilled;
    bool _emailSeeded = false;
    EditorLeaveGuard* _leaveGuard = nullptr;
    // The reply went out and the answer that sent it has not ended yet.
    bool _replyOnItsWay = false;
    QString _prompt;
    // The request on its way to the assistant, and the last one it answered with a new copy: a
    // request that went is no words to lose.
    std::optional<QString> _requestOnItsWay;
    std::optional<QString> _requestAnswered;
    std::optional<QString> _renewedCopy;
    std::optional<QString> _summaryHash;    // of the list as loaded with the record
    std::optional<QString> _confirmedHash;  // waiting for the operator's confirmation
    // A decision sent from this page is out (until the busy flag clears): its end is followed by
    // act(), not by DecisionsInFlight.
    bool _deciding = false;
};
