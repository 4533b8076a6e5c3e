#include "pages/pending_action_detail_page/pending_action_detail_view_model.h"

#include "pages/pending_action_detail_page/pending_action_contents.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/auth_service.h"
#include "services/decisions_in_flight.h"
#include "services/dio_client.h"
#include "services/error_translator.h"
#include "services/pending_action_api.h"
#include "services/service_locator.h"
#include "services/user_feedback.h"
#include "state/app_scope.h"
#include "state/editor_leave_guard.h"
#include "services/user_questions.h"
#include "core/pending_action_format.h"
#include "view_models/team_context_view_model.h"
#include "models/json_variant.h"
#include "utils/app_clock.h"
#include "utils/web_address.h"

#include <QClipboard>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

using namespace PendingActionFormat;

namespace {

const QString kTryAgain = QStringLiteral("Please try again.");

// What a failed answer says under its title: the service's reason for refusing what was sent (a
// reason or reply longer than it takes), which trying again would not mend; else to try again.
QString answerFailureText(const std::exception& error) { return refusedInputText(error, kTryAgain); }

// The reason typed with a decline, sent only when it says something.
std::optional<QString> declineReason(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The name a download is saved under: the last path segment of the given name, else a stamp.
QString fileNameFor(const QString& given, qint64 nowMs)
{
    QString name = given;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1).trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("file_") + QString::number(nowMs);
    return name;
}

// A download never replaces a file already in the folder (the user's own, or the one before it of
// the same name): the second "rota.pdf" is saved as "rota (1).pdf".
QString freePathFor(const QDir& folder, const QString& name)
{
    QString path = folder.filePath(name);
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo info(name);
    const QString base = info.completeBaseName().isEmpty() ? name : info.completeBaseName();
    const QString suffix = info.completeBaseName().isEmpty() || info.suffix().isEmpty() ? QString()
                                                                                        : QStringLiteral(".") + info.suffix();
    for (int n = 1;; ++n) {
        path = folder.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
        if (!QFileInfo::exists(path))
            return path;
    }
}

// The record and, for a send to several recipients, the hash of its list as loaded with it.
struct LoadedRecord {
    ordered_json record;
    std::optional<QString> summaryHash;
};

// The hash of the recipient list as it is now: the list the operator sees and approves (none when
// the summary could not be had).
QCoro::Task<std::optional<QString>> recipientsHash(QString id)
{
    try {
        auto task = PendingActionApi::recipientsSummary(id);
        const ordered_json body = co_await std::move(task);
        if (PendingActionApi::isSuccess(body)) {
            const QString h = Json::string(Json::object(body, "data"), "recipientsHash");
            if (!h.isEmpty())
                co_return h;
        }
    } catch (const std::exception&) {
    }
    co_return std::nullopt;
}

QCoro::Task<LoadedRecord> fetchRecord(QString id)
{
    LoadedRecord out;
    auto task = PendingActionApi::load(id);
    out.record = co_await std::move(task);
    if (!recipientsOf(out.record).isEmpty()) {
        auto hash = recipientsHash(id);
        out.summaryHash = co_await std::move(hash);
    }
    co_return out;
}

// A decision's call, booked app-wide from its start to its answer: every place that shows the
// action sees it out meanwhile and learns how it ended, even once the page that sent it is gone.
// It takes only values, so it outlives that page.
QCoro::Task<void> bookedDecision(QString id, bool approving, AsyncViewModel::Call call)
{
    auto& out = DecisionsInFlight::instance();
    if (!out.begin(id, approving))
        throw std::runtime_error("a decision on this action is already on its way");
    try {
        auto task = call();
        co_await std::move(task);
    } catch (...) {
        out.end(id, false);
        throw;
    }
    out.end(id, true);
}

}  // namespace

PendingActionDetailViewModel::PendingActionDetailViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // A decision on this action sent from another place (this page opened before and left, a
    // thread's draft card, a home queue card): the page shows it in progress, then what it left.
    auto& out = DecisionsInFlight::instance();
    connect(&out, &DecisionsInFlight::began, this, [this](const QString& id) {
        if (id == _id && !_deciding)
            emit changed();
    });
    connect(&out, &DecisionsInFlight::ended, this, [this](const QString& id) {
        if (id == _id && !_deciding)
            loadRecord();
    });
    // The blocks follow the busy flag (their buttons), and the page is loading until start().
    connect(this, &AsyncViewModel::busyChanged, this, &PendingActionDetailViewModel::changed);
    connect(this, &AsyncViewModel::loadingChanged, this, &PendingActionDetailViewModel::changed);
    connect(this, &AsyncViewModel::errorMessageChanged, this, &PendingActionDetailViewModel::changed);
    // A reply sent is on its way, and a decision is this page's own, until the answer that sent
    // it has ended (and the record shows it).
    connect(this, &AsyncViewModel::busyChanged, this, [this] {
        if (!busy()) {
            _replyOnItsWay = false;
            _deciding = false;
        }
    });
    _blockRows = new RecordListModel(QStringLiteral("key"), {QStringLiteral("key")}, this);
    connect(this, &PendingActionDetailViewModel::changed, this, &PendingActionDetailViewModel::showBlocks);
    setLoading(true);

    Dependencies d;
    d.teamPermissions = []() -> std::optional<TeamMemberPermissions> {
        auto* team = AppScope::instance().teamContext();
        if (!team || !team->currentTeam())
            return std::nullopt;
        return team->currentTeam()->permissions;
    };
    d.ownsWorkspace = [] {
        const auto& ctx = ServiceLocator::instance().authService().sessionContext();
        return ctx && ctx->hasOwnWorkspace;
    };
    d.clock = [] { return AppClock::now(); };
    d.copyText = [](const QString& text) {
        if (auto* clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    };
    d.openExternal = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    d.documentsFolder = [] { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); };
    _deps = std::move(d);
    // Words typed on the page are not dropped by leaving it, by its back arrow or any other way,
    // without asking: an edited reply, and a request for a better version that has not been
    // answered with one. The service keeps no draft of a pending action, so there is nothing to
    // save them to, and a reply to a resident goes out only from "Send reply": the question offers
    // to discard them or to keep editing, never a "Save" that would send mail (nor a request whose
    // copy would come to a page already left). A reply or request already sent is no edit to
    // lose: leaving while it is on its way asks nothing (see hasUnsavedChanges).
    _leaveGuard = new EditorLeaveGuard([this] { return hasUnsavedChanges(); }, [this] { return askBeforeLeaving(); }, this);
    _leaveGuard->arm();
}

QCoro::Task<bool> PendingActionDetailViewModel::askBeforeLeaving()
{
    const bool reply = replyEdited();
    const bool request = requestTyped();
    UserQuestion question{QStringLiteral("Discard your edited reply?"), QStringLiteral("Discard"),
                          QStringLiteral("Your changes to the reply are kept only on this page. "
                                         "Leaving drops them; nothing is sent."),
                          QStringLiteral("Keep editing"), true};
    if (reply && request) {
        question.title = QStringLiteral("Discard your edits?");
        question.body = QStringLiteral("Your changes to the reply and your request for a better version are kept "
                                       "only on this page. Leaving drops them; nothing is sent.");
    } else if (request) {
        question.title = QStringLiteral("Discard your request?");
        question.body = QStringLiteral("Your request for a better version is kept only on this page. "
                                       "Leaving drops it; nothing is sent.");
    }
    auto ask = UserQuestions::ask(std::move(question));
    co_return co_await std::move(ask);
}

bool PendingActionDetailViewModel::hasUnsavedChanges() const { return replyEdited() || requestTyped(); }

bool PendingActionDetailViewModel::replyEdited() const
{
    return _record && !_replyOnItsWay && _emailSeeded && PendingActionContents::contentKind(*_record) == QLatin1String("email") &&
           isAnswerable(statusOf(*_record)) && mayDecide(*_record, _deps.teamPermissions()) && _emailDraft != _emailFilled;
}

// The bar keeps its words after a new copy came; only other words typed since are unsent. Once
// the action is decided, or to a member who may not ask, the bar is closed and its words rework
// nothing.
bool PendingActionDetailViewModel::requestTyped() const
{
    const QString typed = _prompt.trimmed();
    return !typed.isEmpty() && typed != _requestOnItsWay && typed != _requestAnswered && mayAskForNewCopy();
}

void PendingActionDetailViewModel::fillEmailDraft(const QString& text)
{
    _emailDraft = text;
    _emailFilled = text;
    _emailSeeded = true;
    emit emailDraftChanged();
}

QVariantList PendingActionDetailViewModel::blocks() const
{
    if (!_record)
        return {};
    PendingActionContents::State s;
    s.busy = busy() || decisionOut();
    s.downloading = _downloading;
    s.mayDecide = mayDecide(*_record, _deps.teamPermissions());
    s.ownsWorkspace = _deps.ownsWorkspace() && s.mayDecide;
    s.chosenRecipients = _chosenRecipients;
    s.chosenOption = _chosenOption;
    s.emailDraft = _emailDraft;
    s.renewedCopy = _renewedCopy;
    s.now = _deps.clock();
    return PendingActionContents::build(*_record, s);
}

QString PendingActionDetailViewModel::kind() const { return _record ? PendingActionContents::contentKind(*_record) : QString(); }

// Each block is keyed by its place and kind: while the page keeps its shape, a change reaches only
// the blocks it touched (blocks that went from the end are taken away); a new shape (another state
// of the record) is shown anew.
void PendingActionDetailViewModel::showBlocks()
{
    QVariantList rows = blocks();
    for (int i = 0; i < rows.size(); ++i) {
        QVariantMap row = rows.at(i).toMap();
        row.insert(QStringLiteral("key"), QString::number(i) + QLatin1Char(':') + row.value(QStringLiteral("type")).toString());
        rows[i] = row;
    }
    _blockRows->sync(rows);
}

bool PendingActionDetailViewModel::decided() const { return _record && isFinalStatus(statusOf(*_record)); }

bool PendingActionDetailViewModel::mayAskForNewCopy() const { return !decided() && !decisionOut() && mayAnswer(false); }

void PendingActionDetailViewModel::setEmailDraft(const QString& text)
{
    if (text == _emailDraft)
        return;
    const bool emptiness = text.trimmed().isEmpty() != _emailDraft.trimmed().isEmpty();
    _emailDraft = text;
    emit emailDraftChanged();
    if (emptiness)
        emit changed();  // the send button follows whether there is a reply to send
}

QVariant PendingActionDetailViewModel::snapshotRecord() const
{
    if (!_record)
        return {};
    return Json::toVariant(PendingActionContents::serialize(_id, *_record));
}

void PendingActionDetailViewModel::start(const QString& id)
{
    _id = id;
    loadRecord();
}

void PendingActionDetailViewModel::reload() { loadRecord(); }

void PendingActionDetailViewModel::preview(const QString& id, const QVariantMap& record)
{
    dropPendingLoads();
    _id = id;
    _record = Json::fromVariant(record);
    setLoading(false);
    setError({});
    fillEmailDraft(Json::string(payloadOf(*_record), "draftReplyText"));
    emit changed();
}

QCoro::Task<void> PendingActionDetailViewModel::loadRecord()
{
    const QString id = _id;
    auto task = load([id] { return fetchRecord(id); },
                     [this](LoadedRecord loaded) {
                         _record = std::move(loaded.record);
                         _summaryHash = std::move(loaded.summaryHash);
                         _renewedCopy.reset();
                         // The e-mail editor starts from the draft once; an emptied editor is filled again.
                         const QString drafted = Json::string(payloadOf(*_record), "draftReplyText");
                         if (!_emailSeeded || (_emailDraft.isEmpty() && !drafted.isEmpty()))
                             fillEmailDraft(drafted);
                         emit changed();
                     },
                     LoadFailure::orRefusal(QStringLiteral("Failed to load pending action")));
    co_await std::move(task);
}

QCoro::Task<void> PendingActionDetailViewModel::reloadAfterAction()
{
    auto task = loadRecord();
    co_await std::move(task);
}

bool PendingActionDetailViewModel::decisionOut() const { return DecisionsInFlight::instance().contains(_id); }

QCoro::Task<bool> PendingActionDetailViewModel::decide(bool approving, Call call, Outcome outcome,
                                                       std::function<void()> onSuccess)
{
    if (!_record || busy() || decisionOut())
        co_return false;
    outcome.handledCode = QStringLiteral("pa_not_pending");
    // The page may be left while the decision is on its way: one that did not go through is
    // still told, or the user would take it for done.
    outcome.toldAfterGone = true;
    auto task = AsyncViewModel::act(
        [this, id = _id, approving, call = std::move(call)] {
            // Ours from here on, until the busy flag clears.
            _deciding = true;
            return bookedDecision(id, approving, call);
        },
        std::move(outcome), std::move(onSuccess));
    co_return co_await std::move(task);
}

bool PendingActionDetailViewModel::mayAnswer(bool approving) const
{
    return _record && mayDecide(*_record, _deps.teamPermissions()) && !(approving && _renewedCopy);
}

QCoro::Task<void> PendingActionDetailViewModel::approveGeneralized()
{
    if (!mayAnswer(true))
        co_return;
    const QString id = _id;
    auto task = decide(true, [id] { return PendingActionApi::approve(id, std::nullopt, true); },
                       {QStringLiteral("Approved"), ToastVariant::success, QStringLiteral("Failed to approve"), kTryAgain,
                        "pending-action approve 501: "});
    co_await std::move(task);
}

QCoro::Task<void> PendingActionDetailViewModel::approveEmailReply()
{
    auto task = sendEmailReply();
    co_await std::move(task);
}

QCoro::Task<bool> PendingActionDetailViewModel::sendEmailReply()
{
    if (!mayAnswer(false) || busy())
        co_return false;
    const QString text = _emailDraft.trimmed();
    // An emptied editor sends nothing: the stored draft must not go out in its place.
    if (text.isEmpty()) {
        notifyUser(QStringLiteral("Write a reply first"), QStringLiteral("An empty reply can't be sent."), ToastVariant::warning);
        co_return false;
    }
    const QString id = _id;
    Outcome outcome{QStringLiteral("Reply sent"), ToastVariant::success, QStringLiteral("Failed to send"), kTryAgain,
                    "email-reply approve 501: "};
    outcome.failTextOf = answerFailureText;
    auto task = decide(
        true,
        [this, id, text] {
            // Sent from here on: leaving the page no longer drops an edit that was never sent.
            _replyOnItsWay = true;
            ordered_json body = ordered_json::object();
            body["draftText"] = Json::sstr(text);
            return PendingActionApi::approve(id, std::move(body), true);
        },
        std::move(outcome));
    co_return co_await std::move(task);
}

QCoro::Task<void> PendingActionDetailViewModel::approveDecisionDraft()
{
    if (!mayAnswer(true))
        co_return;
    const QString id = _id;
    const std::optional<QString> chosen = _chosenOption;
    auto task = decide(true,
                       [id, chosen] {
                           ordered_json body = ordered_json::object();
                           if (chosen && !chosen->isEmpty())
                               body["chosenChannel"] = Json::sstr(*chosen);
                           return PendingActionApi::approve(id, std::move(body), true);
                       },
                       {QStringLiteral("Approved"), ToastVariant::success, QStringLiteral("Failed to approve"), kTryAgain,
                        "decision-draft approve 501: "});
    co_await std::move(task);
}

QCoro::Task<void> PendingActionDetailViewModel::decline(QString reason, Decline send)
{
    if (!mayAnswer(false))
        co_return;
    const QString id = _id;
    const std::optional<QString> said = declineReason(reason);
    auto task = decide(false, [id, said, send = std::move(send)] { return send(id, said); },
                       {.successTitle = QStringLiteral("Declined"),
                        .successVariant = ToastVariant::warning,
                        .failTitle = QStringLiteral("Failed to decline"),
                        .failText = kTryAgain,
                        .failTextOf = answerFailureText});
    co_await std::move(task);
}

QCoro::Task<void> PendingActionDetailViewModel::rejectGeneralized(QString reason)
{
    return decline(std::move(reason), [](const QString& id, const std::optional<QString>& said) {
        return PendingActionApi::reject(id, said, true);
    });
}

QCoro::Task<void> PendingActionDetailViewModel::approvePost()
{
    if (!mayAnswer(true))
        co_return;
    const QString id = _id;
    auto task = decide(true, [id] { return PendingActionApi::approvePost(id); },
                       {QStringLiteral("Approved"), ToastVariant::success, QStringLiteral("Failed to approve"), kTryAgain});
    co_await std::move(task);
}

QCoro::Task<void> PendingActionDetailViewModel::approveManualPost()
{
    if (!mayAnswer(true))
        co_return;
    const QString id = _id;
    const QDateTime now = _deps.clock();
    auto task = decide(
        true, [id, now] { return PendingActionApi::markPosted(id, now); },
        {QStringLiteral("Marked as posted"), ToastVariant::success, QStringLiteral("Failed to mark as posted"), {}});
    co_await std::move(task);
}

QCoro::Task<void> PendingActionDetailViewModel::rejectPost(QString reason)
{
    return decline(std::move(reason), &PendingActionApi::rejectPost);
}

QCoro::Task<void> PendingActionDetailViewModel::approveSelectedRecipients()
{
    if (!mayAnswer(true) || _chosenRecipients.isEmpty())
        co_return;
    const QString id = _id;
    const QStringList chosen = _chosenRecipients;
    auto task = decide(
        true, [id, chosen] { return PendingActionApi::approveRecipients(id, chosen); },
        {QStringLiteral("Approved"), ToastVariant::success, QStringLiteral("Could not approve those recipients"), kTryAgain},
        [this] { _chosenRecipients.clear(); });
    co_await std::move(task);
}

QCoro::Task<void> PendingActionDetailViewModel::approveAllWithFriction()
{
    if (!mayAnswer(true) || busy())
        co_return;
    const int count = int(recipientsOf(*_record).size());
    if (count <= confirmAbove) {
        auto task = doApproveAll(_summaryHash.value_or(QString()));
        co_await std::move(task);
        co_return;
    }
    const Alive alive = lifetime();
    setBusy(true);
    ordered_json body;
    bool failed = false;
    try {
        auto task = PendingActionApi::recipientsSummary(_id);
        body = co_await std::move(task);
    } catch (const std::exception&) {
        failed = true;
    }
    if (!alive)
        co_return;
    setBusy(false);
    if (failed) {
        notifyUser(QStringLiteral("Could not load the recipient summary"), kTryAgain, ToastVariant::error);
        co_return;
    }
    const auto* data = Json::field(body, "data");
    if (!PendingActionApi::isSuccess(body) || !data || !data->is_object()) {
        notifyUser(QStringLiteral("No recipient summary available"), {}, ToastVariant::error);
        co_return;
    }
    const QString fresh = Json::string(*data, "recipientsHash");
    // The operator confirms the list they saw: one that changed since goes back for review.
    if (_summaryHash && !fresh.isEmpty() && fresh != *_summaryHash) {
        notifyUser(QStringLiteral("Recipients updated — review again"),
                   QStringLiteral("The list changed since I checked. Pull up the latest below."), ToastVariant::warning);
        auto task = loadRecord();
        co_await std::move(task);
        co_return;
    }
    _confirmedHash = _summaryHash ? _summaryHash : (fresh.isEmpty() ? std::nullopt : std::optional<QString>(fresh));
    const auto* total = Json::field(*data, "totalCount");
    const qint64 n = total && total->is_number() ? Json::asInt(*total).value_or(count) : count;
    const QString text = QStringLiteral("I'm about to send to ") + QString::number(n) +
                         (n == 1 ? QStringLiteral(" recipient") : QStringLiteral(" recipients")) +
                         QStringLiteral(". Once approved, it goes out.");
    emit confirmApproveAllRequested(text, formatChannelMix(Json::object(*data, "channelMix")));
}

void PendingActionDetailViewModel::confirmApproveAll()
{
    const QString hash = _confirmedHash.value_or(QString());
    _confirmedHash.reset();
    doApproveAll(hash);
}

QCoro::Task<void> PendingActionDetailViewModel::doApproveAll(QString recipientsHash)
{
    if (!mayAnswer(true) || busy())
        co_return;
    // Without the hash of the list the operator saw, nothing is sent.
    if (recipientsHash.isEmpty()) {
        notifyUser(QStringLiteral("No recipient summary available"), QStringLiteral("Reload the page and review the list again."),
                   ToastVariant::error);
        co_return;
    }
    const QString id = _id;
    Outcome outcome{QStringLiteral("Sent to everyone"), ToastVariant::success, QStringLiteral("Could not approve all"),
                    kTryAgain};
    outcome.conflictTitle = QStringLiteral("Recipients updated — review again");
    outcome.conflictText = QStringLiteral("The list changed since I checked. Pull up the latest below.");
    auto task = decide(
        true, [id, recipientsHash] { return PendingActionApi::approveAll(id, recipientsHash); }, outcome,
        [this] { _chosenRecipients.clear(); });
    co_await std::move(task);
}

void PendingActionDetailViewModel::decline(const QString& reason) { rejectGeneralized(reason); }

void PendingActionDetailViewModel::declinePost(const QString& reason) { rejectPost(reason); }

void PendingActionDetailViewModel::requestNewCopy(const QString& prompt) { askForNewCopy(prompt); }

QCoro::Task<void> PendingActionDetailViewModel::askForNewCopy(QString prompt)
{
    const QString text = prompt.trimmed();
    // A new copy carries the draft: only a member who may decide the action asks for one.
    if (text.isEmpty() || busy() || decisionOut() || !_record || decided() || !mayAnswer(false))
        co_return;
    const Alive alive = lifetime();
    setBusy(true);
    _requestOnItsWay = text;
    std::optional<QString> copy;
    std::optional<QString> failure;
    try {
        auto task = PendingActionApi::requestNewCopy(_id, text);
        copy = co_await std::move(task);
    } catch (const std::exception& e) {
        // A refusal (no right for the action) and a guidance the service will not take (longer
        // than it reads) say why; anything else is the assistant's own trouble.
        failure = refusedInputText(e, refusalText(e).value_or(QStringLiteral("Expected until backend is ready.")));
    }
    if (!alive)
        co_return;
    // A request that failed or brought nothing back keeps its words unsent; one answered with a
    // copy has been used, though the bar still shows it.
    _requestOnItsWay.reset();
    if (copy && !failure && !copy->trimmed().isEmpty())
        _requestAnswered = text;
    if (failure) {
        notifyUser(QStringLiteral("AI regen failed"), *failure, ToastVariant::warning);
    } else if (!copy || copy->trimmed().isEmpty()) {
        notifyUser(QStringLiteral("No content returned"), {}, ToastVariant::info);
    } else if (PendingActionContents::contentKind(*_record) == QLatin1String("email")) {
        // An e-mail reply sends its editor's text: the new copy goes there and out with the approval.
        // Words the user changed in it are not thrown away unasked: keeping them keeps the editor.
        bool replace = true;
        if (replyEdited()) {
            auto ask = UserQuestions::ask({QStringLiteral("Replace your edited reply?"), QStringLiteral("Replace"),
                                           QStringLiteral("The new copy takes the place of the words you changed in "
                                                          "the reply."),
                                           QStringLiteral("Keep my edits")});
            replace = co_await std::move(ask);
            if (!alive)
                co_return;
        }
        if (replace) {
            fillEmailDraft(*copy);
            notifyUser(QStringLiteral("Updated content"));
        }
    } else {
        // Elsewhere the approval sends the stored draft: the copy is shown apart, approving off.
        _renewedCopy = *copy;
        notifyUser(QStringLiteral("Updated content"));
    }
    setBusy(false);
    emit changed();
}

QCoro::Task<void> PendingActionDetailViewModel::downloadAll(QString word)
{
    if (!_record || _downloading)
        co_return;
    const auto parts = PendingActionContents::postParts(*_record);
    const QList<ordered_json> items = word == QLatin1String("images")   ? parts.images
                                      : word == QLatin1String("videos") ? parts.videos
                                                                        : parts.documents;
    if (items.isEmpty())
        co_return;
    const QString folder = _deps.documentsFolder();
    if (folder.isEmpty())
        co_return;
    const Alive alive = lifetime();
    _downloading = true;
    emit changed();
    int done = 0, failed = 0;
    for (const auto& item : items) {
        const QString address = Json::string(item, "url");
        const QUrl url(address);
        if (!isWebAddress(address)) {
            ++failed;
            continue;
        }
        const QString target = freePathFor(QDir(folder),
                                           fileNameFor(Json::string(item, "filename"), AppClock::msecsSinceEpoch()));
        // Media named by the record may sit on any host: only the app's own service sees the session.
        RequestOptions options = RequestOptions::quiet();
        if (!ArtifactIO::mayCarryBearer(url.toString()))
            options.extra.insert(QStringLiteral("skipAuthInterceptor"), true);
        try {
            auto task = DioClient::instance().download(url.toString(), target, options);
            co_await std::move(task);
            ++done;
        } catch (const std::exception&) {
            ++failed;
        }
        if (!alive)
            co_return;
    }
    QString title = QStringLiteral("Downloaded %1 %2").arg(done).arg(word);
    if (failed > 0)
        title += QStringLiteral(" (%1 failed)").arg(failed);
    notifyUser(title, {}, failed > 0 ? ToastVariant::warning : ToastVariant::success);
    _downloading = false;
    emit changed();
}

void PendingActionDetailViewModel::act(const QString& action)
{
    if (action == QLatin1String("approve")) {
        approveGeneralized();
    } else if (action == QLatin1String("approveEmail")) {
        approveEmailReply();
    } else if (action == QLatin1String("approveDecision")) {
        approveDecisionDraft();
    } else if (action == QLatin1String("declineNow")) {
        rejectGeneralized(QString());
    } else if (action == QLatin1String("postNow")) {
        approvePost();
    } else if (action == QLatin1String("markPosted")) {
        approveManualPost();
    } else if (action == QLatin1String("approveSelected")) {
        approveSelectedRecipients();
    } else if (action == QLatin1String("approveAll")) {
        approveAllWithFriction();
    } else if (action.startsWith(QLatin1String("toggle:"))) {
        const QString key = action.mid(7);
        if (key.isEmpty() || busy())
            return;
        if (_chosenRecipients.contains(key))
            _chosenRecipients.removeAll(key);
        else
            _chosenRecipients << key;
        emit changed();
    } else if (action.startsWith(QLatin1String("choose:"))) {
        if (busy())
            return;
        _chosenOption = action.mid(7);
        emit changed();
    } else if (action.startsWith(QLatin1String("route:/decisions/"))) {
        emit pushRoute(QStringLiteral("/decisions/") + DioClient::encodePathSegment(action.mid(17)));
    } else if (action == QLatin1String("openThread")) {
        if (const auto location = _record ? PendingActionContents::threadLocation(*_record) : std::nullopt)
            emit pushRoute(*location);
    } else if (action == QLatin1String("openCalendar")) {
        emit pushRoute(QStringLiteral("/calendar"));
    } else if (action == QLatin1String("proposeAlternative")) {
        notifyUser(QStringLiteral("Open the calendar to propose a different time."), {}, ToastVariant::info);
        emit pushRoute(QStringLiteral("/calendar"));
    } else if (action == QLatin1String("copyText")) {
        if (!_record)
            return;
        const QString text = PendingActionContents::postParts(*_record).text;
        if (text.isEmpty())
            return;
        _deps.copyText(text);
        notifyUser(QStringLiteral("Text copied"));
    } else if (action.startsWith(QLatin1String("download:"))) {
        downloadAll(action.mid(9));
    } else if (action == QLatin1String("openPlatform")) {
        if (!_record)
            return;
        const auto parts = PendingActionContents::postParts(*_record);
        // Only web addresses open: an address the service names never starts another program.
        for (const auto& candidate : {parts.appScheme, parts.webUrl}) {
            const QUrl url(candidate);
            if (isWebAddress(candidate) && _deps.openExternal(url))
                return;
        }
    } else if (action == QLatin1String("discardCopy")) {
        _renewedCopy.reset();
        emit changed();
    }
}
