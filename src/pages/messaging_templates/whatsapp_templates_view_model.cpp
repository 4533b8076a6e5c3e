/*
 * Shows the list of WhatsApp templates and runs the actions on it: sync, create, edit and remove.
 * start() reads the list at once and then, if no sync was started recently in this process, sends
 * one and reads the list again. Lists read here end in _apply(), which refills the rows and _byId
 * together, so openEdit() can find the full record behind a row's id. Opening the form sets
 * _formOpen, which makes shownAgain() read the list once when the user comes back.
 */
#include "pages/messaging_templates/whatsapp_templates_view_model.h"

#include "core/permission_utils.h"
#include "services/user_feedback.h"

#include <QElapsedTimer>
#include <memory>
#include <utility>

namespace {
// Empty unless a test sets it, in which case _now() reads it in place of the real timer. The
// reference lets the setter replace the one shared function.
std::function<qint64()>& syncClock()
{
    static std::function<qint64()> c;
    return c;
}
// The last sync of any templates page of this process.
std::optional<qint64>& lastSync()
{
    // Empty means that no sync has been noted yet, which is different from a sync at time 0. It is
    // kept in memory, so a restart begins empty.
    static std::optional<qint64> at;
    return at;
}
// These names have to match the keys that rowOf() fills in.
const QStringList kRowFields = {QStringLiteral("id"),        QStringLiteral("name"),        QStringLiteral("subtitle"),
                                QStringLiteral("status"),    QStringLiteral("statusLabel"), QStringLiteral("rejectionReason"),
                                QStringLiteral("editLabel"), QStringLiteral("editEnabled")};
}  // namespace

WhatsAppTemplatesViewModel::WhatsAppTemplatesViewModel(QObject* parent)
    : AsyncViewModel(parent), _rows(new RecordListModel(QStringLiteral("id"), kRowFields, this)),
      _canManage(PermissionUtils::hasPermission(QStringLiteral("messaging_management")))
{
    // Loading is on from construction, so the page does not pass for an empty one before start()
    // has asked for the list.
    setLoading(true);
    _messageTimer.setSingleShot(true);
    connect(&_messageTimer, &QTimer::timeout, this, [this] {
        _syncMessage.clear();
        emit syncChanged();
    });
    // Rows can also change outside _apply(), as when a template is removed, and the empty state
    // has to follow.
    connect(_rows, &RecordListModel::countChanged, this, [this] { setEmpty(_rows->count() == 0); });
    // Bindings that are notified by syncChanged are read again when work begins or ends as well.
    connect(this, &AsyncViewModel::busyChanged, this, &WhatsAppTemplatesViewModel::syncChanged);
    // A save from the form may land after this page is shown again (its Back pressed while the
    // save was on its way): the list read on coming back did not have it yet.
    followChanges(EntityKind::messageTemplate, _rows);
}

void WhatsAppTemplatesViewModel::setClockForTesting(std::function<qint64()> c) { syncClock() = std::move(c); }
void WhatsAppTemplatesViewModel::forgetLastSyncForTesting() { lastSync().reset(); }
void WhatsAppTemplatesViewModel::setLastSyncForTesting(qint64 at) { lastSync() = at; }

qint64 WhatsAppTemplatesViewModel::_now()
{
    if (syncClock())
        return syncClock()();
    // One timer for all pages, started at the first reading. It is monotonic, so changing the
    // system clock does not affect the interval, but its values mean nothing outside this process.
    static QElapsedTimer since;
    if (!since.isValid())
        since.start();
    // Offset so that the first reading is never within the interval of an unset time.
    return since.elapsed() + autoSyncIntervalMs;
}

QString WhatsAppTemplatesViewModel::statusLabel(MessageTemplateStatus status)
{
    // There is no default case, so a compiler with switch warnings on points out a new status that
    // has no label. The return below answers for a value outside the enum.
    switch (status) {
    case MessageTemplateStatus::draft: return QStringLiteral("Draft");
    case MessageTemplateStatus::pendingApproval: return QStringLiteral("Waiting for WhatsApp review");
    case MessageTemplateStatus::approved: return QStringLiteral("Ready to use");
    case MessageTemplateStatus::rejected: return QStringLiteral("Not approved");
    case MessageTemplateStatus::paused: return QStringLiteral("Temporarily paused");
    case MessageTemplateStatus::failed: return QStringLiteral("Unavailable");
    }
    return QStringLiteral("Draft");
}

QVariantMap WhatsAppTemplatesViewModel::rowOf(const MessageTemplate& t)
{
    QString subtitle = MessageTemplate::languageDisplayName(t.language);
    const QString category = t.categoryDisplayName();
    // Without a category the subtitle is the language alone, with no dangling dot.
    if (!category.isEmpty())
        subtitle += QStringLiteral(" \u00b7 ") + category;
    // Drafts, failed templates and those waiting for review cannot be edited; the last also say so
    // in their label.
    const bool editable = t.status == MessageTemplateStatus::approved || t.status == MessageTemplateStatus::rejected ||
                          t.status == MessageTemplateStatus::paused;
    // A reason left on a template that is no longer rejected is not shown. One made of spaces
    // alone becomes empty below; any other keeps its text as it came.
    const QString reason = t.status == MessageTemplateStatus::rejected ? t.rejectionReason.value_or(QString()) : QString();
    return {{QStringLiteral("id"), t.id},
            {QStringLiteral("name"), t.templateName},
            {QStringLiteral("subtitle"), subtitle},
            {QStringLiteral("status"), MessageTemplateStatusX::toWire(t.status)},
            {QStringLiteral("statusLabel"), statusLabel(t.status)},
            {QStringLiteral("rejectionReason"), reason.trimmed().isEmpty() ? QString() : reason},
            {QStringLiteral("editLabel"), t.status == MessageTemplateStatus::pendingApproval
                                              ? QStringLiteral("Edit (review in progress)")
                                              : QStringLiteral("Edit")},
            {QStringLiteral("editEnabled"), editable}};
}

void WhatsAppTemplatesViewModel::_apply(const QList<MessageTemplate>& list)
{
    QVariantList rows;
    // Cleared along with the rows, so a template missing from the new list can no longer be opened
    // by its id.
    _byId.clear();
    for (const auto& t : list) {
        rows << rowOf(t);
        _byId.insert(t.id, t);
    }
    _rows->reset(rows);
    // Set here as well as on countChanged: a first list without templates leaves the count at 0,
    // which need not count as a change.
    setEmpty(_rows->count() == 0);
    // The flag is taken and cleared in one step, so the first list after a manual sync starts the
    // countdown and later lists do not restart it.
    if (std::exchange(_clearMessageAfterLoad, false))
        _messageTimer.start(_messageHoldMs);
}

void WhatsAppTemplatesViewModel::start()
{
    // The stored list is asked for first, so the page need not wait for the sync to show
    // templates.
    _load();
    _autoSync();
}

void WhatsAppTemplatesViewModel::reload() { _load(); }

QCoro::Task<void> WhatsAppTemplatesViewModel::_load()
{
    auto task = load([service = _service]() mutable { return service.listWhatsAppTemplates(); },
                     [this](QList<MessageTemplate> list) { _apply(list); }, LoadFailure(loadFailedText));
    co_await std::move(task);
}

QCoro::Task<void> WhatsAppTemplatesViewModel::reloadAfterAction()
{
    auto task = _load();
    co_await std::move(task);
}

void WhatsAppTemplatesViewModel::_autoSync()
{
    const qint64 now = _now();
    // The time is shared by all pages, so leaving and opening the page again within the interval
    // sends no second sync.
    if (lastSync() && now - *lastSync() < autoSyncIntervalMs)
        return;
    // Set before the sync is sent: a failing sync counts too.
    lastSync() = now;
    // The sync, then the list it changed; a sync the page started by itself fails silently.
    load(
        [service = _service]() mutable -> QCoro::Task<QList<MessageTemplate>> {
            try {
                auto sync = service.syncTemplates();
                co_await std::move(sync);
            } catch (const std::exception&) {
            }
            // Outside the try on purpose of the error path: a failed sync still leads to this
            // read, while a failure of the read itself reaches load().
            auto list = service.listWhatsAppTemplates();
            co_return co_await std::move(list);
        },
        [this](QList<MessageTemplate> list) { _apply(list); }, LoadFailure(loadFailedText));
}

void WhatsAppTemplatesViewModel::sync()
{
    if (busy())
        return;
    _syncMessage.clear();
    // A countdown left from an earlier sync would otherwise clear the new message too soon.
    _messageTimer.stop();
    _clearMessageAfterLoad = false;
    emit syncChanged();
    // Shared by the request, which writes the result, and the success callback, which reads it;
    // both run after this function may have returned.
    auto result = std::make_shared<std::optional<TemplateSyncResult>>();
    act(
        [service = _service, result]() mutable -> QCoro::Task<void> {
            auto call = service.syncTemplates();
            *result = co_await std::move(call);
        },
        Outcome{.failTitle = syncFailedText},
        [this, result] {
            _syncMessage = *result ? (*result)->summaryMessage() : QStringLiteral("Up to date");
            // A manual sync also puts off the next automatic one. It is noted on success, whereas
            // _autoSync() notes the time before sending.
            lastSync() = _now();
            // Cleared a while after the list that follows has been read.
            _clearMessageAfterLoad = true;
            emit syncChanged();
        });
}

void WhatsAppTemplatesViewModel::openCreate()
{
    if (!_canManage)
        return;
    // Set before the signal, since a directly connected handler runs inside the emit.
    _formOpen = true;
    emit openForm(QVariant());
}

void WhatsAppTemplatesViewModel::openEdit(const QString& id)
{
    const auto it = _byId.constFind(id);
    if (!_canManage || it == _byId.constEnd())
        return;
    _formOpen = true;
    // The form's start() accepts exactly a MessageTemplate in the QVariant. It gets a copy, so
    // edits there do not touch _byId.
    emit openForm(QVariant::fromValue(*it));
}

void WhatsAppTemplatesViewModel::shownAgain()
{
    // The first showing, or a return from somewhere other than the form, reads nothing here.
    if (!_formOpen)
        return;
    _formOpen = false;
    _load();
}

void WhatsAppTemplatesViewModel::remove(const QString& id)
{
    if (!_canManage)
        return;
    MessageTemplateService service = _service;
    confirmThenActOnRow(
        Question{QStringLiteral("Remove this template?"), QStringLiteral("Remove"),
                 QStringLiteral("This removes the template from WhatsApp too. You can't reuse this template's name for about a "
                                "month."),
                 QStringLiteral("Cancel")},
        _rows, id, [service, id]() mutable { return service.deleteTemplate(id); },
        Outcome{.successTitle = QStringLiteral("Template removed."),
                .failTitle = QStringLiteral("I had trouble removing that template. Please try again."),
                .deletesRecord = true},
        [this, id]() {
            // Reached after the deletion has succeeded; a refused one leaves both the row and its
            // record in place.
            _byId.remove(id);
            // A list asked before the removal still holds the template: only a newer one may show.
            if (loading())
                _load();
            else
                dropPendingLoads();
            return dropRow();
        });
}
