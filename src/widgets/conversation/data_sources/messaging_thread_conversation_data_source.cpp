#include "widgets/conversation/data_sources/messaging_thread_conversation_data_source.h"

#include "services/pending_actions_for_thread_service.h"
#include "services/social_messaging_service.h"
#include "services/user_feedback.h"
#include "services/whatsapp_messaging_service.h"
#include "state/app_scope.h"
#include "utils/debug_print.h"
#include "core/pending_action_format.h"
#include "view_models/team_context_view_model.h"
#include "widgets/conversation/dm_reply_card_facts.h"
#include "utils/app_clock.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

void log(const QString& line) { debugPrint(QStringLiteral("[MessagingThreadConversationDataSource] ") + line); }

// The record whose kind decides who may answer a thread draft.
const ordered_json& dmReplyRecord()
{
    static const ordered_json record{{"actionType", "DM_REPLY"}};
    return record;
}

// The text of a refused answer's toast, by the service's outcome code.
QString refusalText(const std::optional<QString>& outcome)
{
    if (outcome == QLatin1String("requires_template_picker"))
        return QStringLiteral("Send a WhatsApp template to reopen the conversation.");
    if (outcome == QLatin1String("window_closed"))
        return QStringLiteral("The 24-hour reply window has closed on this thread.");
    if (outcome == QLatin1String("pa_not_pending"))
        return QStringLiteral("This draft was already handled — refresh to see the latest.");
    return QStringLiteral("Please try again in a moment.");
}

}  // namespace

MessagingThreadConversationDataSource::MessagingThreadConversationDataSource(QString conversationId,
                                                                             std::optional<QString> igAccountId, QString pageId,
                                                                             PendingActionsForThreadService* pendingActions,
                                                                             QString platform, QObject* parent)
    : ConversationDataSource(parent), _conversationId(std::move(conversationId)), _igAccountId(std::move(igAccountId)),
      _pageId(std::move(pageId)), _pendingActions(pendingActions), _platform(std::move(platform))
{
    _rows = new MessagingThreadRows(this);
    _permissions = []() -> std::optional<TeamMemberPermissions> {
        auto* team = AppScope::instance().teamContext();
        if (!team || !team->currentTeam())
            return std::nullopt;
        return team->currentTeam()->permissions;
    };
    if (_pendingActions)
        connect(_pendingActions, &PendingActionsForThreadService::changed, this, [this] {
            _rebuild();
            emit changed();
        });
    _rebuild();
}

MessagingThreadConversationDataSource::~MessagingThreadConversationDataSource() = default;

void MessagingThreadConversationDataSource::setPermissionsLookup(PermissionsLookup lookup)
{
    _permissions = std::move(lookup);
    emit changed();
}

bool MessagingThreadConversationDataSource::mayDecide() const
{
    return PendingActionFormat::mayDecide(dmReplyRecord(), _permissions ? _permissions() : std::nullopt);
}

bool MessagingThreadConversationDataSource::_isOutgoing(const SocialDMMessage& message) const
{
    if (!message.from)
        return false;
    const QString& sender = message.from->id;
    return (!_pageId.isEmpty() && sender == _pageId) || (_igAccountId && !_igAccountId->isEmpty() && sender == *_igAccountId);
}

QList<ConversationMessage> MessagingThreadConversationDataSource::messages() const
{
    QList<ConversationMessage> out;
    for (const auto& m : _messages) {
        ConversationMessage row;
        row.createdAt = m.createdAt();
        row.text = m.message && !m.message->isEmpty() ? *m.message : QStringLiteral("[Attachment]");
        if (m.from) {
            row.metadata.insert(QStringLiteral("fromId"), m.from->id);
            row.metadata.insert(QStringLiteral("fromName"), m.from->name);
        }
        row.metadata.insert(QStringLiteral("outgoing"), _isOutgoing(m));
        out << row;
    }
    return out;
}

QList<HitlInterruptCell> MessagingThreadConversationDataSource::hitlCells() const
{
    QList<HitlInterruptCell> out;
    if (!_pendingActions)
        return out;
    for (const auto& s : _pendingActions->snapshots())
        out << HitlInterruptCell{s.id, s.createdAt, s, _dimmed && s.status == QLatin1String("PENDING")};
    return out;
}

std::optional<QString> MessagingThreadConversationDataSource::errorMessage() const
{
    return _messages.isEmpty() ? _error : std::nullopt;
}

void MessagingThreadConversationDataSource::appendOptimisticOutgoing(const QString& text)
{
    if (_disposed)
        return;
    SocialDMMessage m;
    m.id = QStringLiteral("local_") + QString::number(AppClock::msecsSinceEpoch());
    m.message = text;
    m.createdTime = AppClock::now().toString(Qt::ISODateWithMs);
    m.from = SocialParticipant{_pageId, QStringLiteral("You")};
    _messages << m;
    _rebuild();
    emit changed();
    emit outgoingAppended();
}

void MessagingThreadConversationDataSource::setActivePaDimmed(bool flag)
{
    if (flag == _dimmed)
        return;
    _dimmed = flag;
    _rebuild();
    emit changed();
}

QCoro::Task<void> MessagingThreadConversationDataSource::initialLoad()
{
    if (_pendingActions)
        _pendingActions->refresh();  // alongside the thread's fetch
    if (_loaded || _loading)
        co_return;
    auto fetch = _fetch();
    co_await std::move(fetch);
}

QCoro::Task<void> MessagingThreadConversationDataSource::refresh()
{
    if (_pendingActions)
        _pendingActions->refresh();
    auto fetch = _fetch();
    co_await std::move(fetch);
}

QCoro::Task<void> MessagingThreadConversationDataSource::_fetch()
{
    const int generation = ++_generation;
    _loading = true;
    _error.reset();
    emit changed();
    QPointer<MessagingThreadConversationDataSource> self(this);
    std::optional<SocialMessagesResponse> fetched;
    std::optional<QString> refusal;
    try {
        // With no message held the page shows the failure ("Failed to load messages"); with
        // messages on screen they stay, and only the client's toast tells it.
        auto task = _page(std::nullopt, _messages.isEmpty());
        fetched = co_await std::move(task);
    } catch (const std::exception& e) {
        if (self)
            log(QStringLiteral("fetch failed: ") + QString::fromUtf8(e.what()));
        refusal = AsyncViewModel::refusalText(e);
    }
    // A later fetch owns the state now; the source may be gone too.
    if (!self || _disposed || generation != _generation)
        co_return;
    if (fetched) {
        // The platforms answer newest first.
        std::reverse(fetched->data.begin(), fetched->data.end());
        _placeNewest(std::move(fetched->data), fetched->after);
        _loadingOlder = false;
        _loaded = true;
    } else {
        // A member who may not read the thread is told so, in the words of every other refusal.
        _error = refusal.value_or(QStringLiteral("Failed to load messages"));
    }
    _refused = !fetched && refusal.has_value();
    _loading = false;
    _rebuild();
    emit changed();
}

void MessagingThreadConversationDataSource::_placeNewest(QList<SocialDMMessage> newest, std::optional<QString> after)
{
    // The messages held from the first one the newest page holds again are what it now says of
    // them; the older pages the reader scrolled up to stay above, with their cursor. A newest page
    // that reaches none of the messages held (more came meanwhile than a page holds) replaces
    // them: kept, they would sit above a gap.
    QSet<QString> ids;
    for (const auto& m : newest)
        if (!m.id.isEmpty())
            ids.insert(m.id);
    const auto overlap = std::find_if(_messages.cbegin(), _messages.cend(),
                                      [&ids](const SocialDMMessage& m) { return ids.contains(m.id); });
    if (!_loaded || overlap == _messages.cend() || overlap == _messages.cbegin()) {
        _messages = std::move(newest);
        _after = std::move(after);
        return;
    }
    QList<SocialDMMessage> merged(_messages.cbegin(), overlap);
    merged += std::move(newest);
    _messages = std::move(merged);
}

QCoro::Task<SocialMessagesResponse> MessagingThreadConversationDataSource::_page(std::optional<QString> cursor, bool quiet) const
{
    if (_platform == QLatin1String("whatsapp"))
        return WhatsAppMessagingService::getMessagesPage(_conversationId, std::move(cursor), quiet);
    return SocialMessagingService::getMessagesPage(_conversationId, _igAccountId, _pageId, _platform, std::move(cursor), quiet);
}

void MessagingThreadConversationDataSource::loadOlder() { loadOlderTask(); }

QCoro::Task<void> MessagingThreadConversationDataSource::loadOlderTask()
{
    if (!_after || _loadingOlder || _loading || _disposed)
        co_return;
    const int generation = _generation;
    _loadingOlder = true;
    emit changed();
    QPointer<MessagingThreadConversationDataSource> self(this);
    std::optional<SocialMessagesResponse> fetched;
    std::optional<QString> refusal;
    try {
        auto task = _page(_after);
        fetched = co_await std::move(task);
    } catch (const std::exception& e) {
        if (self)
            log(QStringLiteral("older messages failed: ") + QString::fromUtf8(e.what()));
    }
    // A fetch of the newest page replaced the thread meanwhile: this page belonged to the old one.
    if (!self || _disposed || generation != _generation)
        co_return;
    _loadingOlder = false;
    if (fetched) {
        std::reverse(fetched->data.begin(), fetched->data.end());
        // A platform that pages by place starts the older page again at a message already shown
        // once a reply came in between: the thread lists each message once.
        QSet<QString> held;
        for (const auto& m : _messages)
            held.insert(m.id);
        fetched->data.removeIf([&held](const SocialDMMessage& m) { return !m.id.isEmpty() && held.contains(m.id); });
        _messages = fetched->data + _messages;
        _after = fetched->after;
        _rebuild();
    }
    // A failed page keeps its cursor: scrolling up again asks for it once more.
    emit changed();
}

QCoro::Task<void> MessagingThreadConversationDataSource::handleHitlAction(QString id, HitlAction action)
{
    if (!_pendingActions)
        co_return;
    // The rows offer no answers to a member without the right; nothing is sent for one either.
    if (!mayDecide()) {
        log(QStringLiteral("answer refused: the acting member may not decide replies"));
        co_return;
    }
    QPointer<PendingActionsForThreadService> service = _pendingActions;
    if (action == HitlAction::approve) {
        QPointer<MessagingThreadConversationDataSource> self(this);
        auto task = service->approve(id);
        co_await std::move(task);
        if (!self || _disposed || !service)
            co_return;
        // The service sent the approved reply into the thread: read the thread again so its
        // bubble shows here now, not only when the thread is next opened. Only for an approval
        // the service confirmed (a repeated tap, or a draft no longer listed, sent nothing).
        bool confirmed = false;
        for (const auto& s : service->snapshots())
            if (s.id == id)
                confirmed = s.status == QLatin1String("APPROVED") && !s.isOptimistic;
        if (!confirmed)
            co_return;
        auto fetch = _fetch();
        co_await std::move(fetch);
        if (self && !_disposed && _loaded && !_error)
            emit outgoingAppended();
    } else {
        auto task = service->decline(id);
        co_await std::move(task);
    }
}

QCoro::Task<void> MessagingThreadConversationDataSource::invoke(QString id, HitlAction action)
{
    std::optional<QString> title, text;
    try {
        auto task = handleHitlAction(id, action);
        co_await std::move(task);
    } catch (const PendingActionApiError& e) {
        title = e.message;
        text = refusalText(e.outcome);
    } catch (const std::exception&) {
        title = action == HitlAction::approve ? QStringLiteral("Could not approve the draft")
                                              : QStringLiteral("Could not decline the draft");
        text = QStringLiteral("Please try again in a moment.");
    }
    // Told even when the thread was left meanwhile, through the app-wide toasts: an answer that
    // did not go through must not read as done.
    if (title)
        notifyUser(*title, *text, ToastVariant::error);
}

void MessagingThreadConversationDataSource::act(const QString& id, const QString& action)
{
    if (action == QLatin1String("approve"))
        invoke(id, HitlAction::approve);
    else if (action == QLatin1String("reject"))
        invoke(id, HitlAction::reject);
}

void MessagingThreadConversationDataSource::dispose()
{
    _disposed = true;
    if (_pendingActions)
        disconnect(_pendingActions, nullptr, this, nullptr);
}

void MessagingThreadConversationDataSource::_rebuild()
{
    const auto messages = this->messages();
    const auto cells = hitlCells();
    QList<MessagingThreadRows::Row> rows;
    rows.reserve(messages.size() + cells.size());
    QHash<QString, int> uses;
    for (const auto& entry : interleaveTranscript(messages, cells)) {
        MessagingThreadRows::Row r;
        r.draft = entry.hitl;
        r.createdAt = entry.createdAt;
        if (entry.hitl) {
            r.cell = cells.at(entry.index);
            r.id = r.cell.id;
        } else {
            r.message = messages.at(entry.index);
            // Keyed by the message's own id, not its place: an older page above moves every place.
            const QString& id = _messages.at(entry.index).id;
            r.id = QStringLiteral("message:") + id;
            if (const int use = uses[id]++; use > 0 || id.isEmpty())
                r.id += QLatin1Char('#') + QString::number(use);
        }
        rows << r;
    }
    _rows->setRows(std::move(rows));
}

QString threadTimeText(const QDateTime& at, const QLocale& locale)
{
    if (!at.isValid())
        return {};
    // Hour and minute as the locale writes them (with its AM/PM marker where it has one), never
    // the seconds some locales' short form carries.
    static const QRegularExpression seconds(QStringLiteral("[:.]?s+"));
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(seconds);
    // A zoned server time is an instant: the reader sees it on their own clock.
    return locale.toString(at.toLocalTime().time(), format.trimmed());
}

void MessagingThreadRows::setRows(QList<Row> rows)
{
    const auto same = [](const Row& a, const Row& b) { return a.draft == b.draft && a.id == b.id; };
    const int before = int(_rows.size());
    const int after = int(rows.size());
    int head = 0;
    while (head < before && head < after && same(_rows[head], rows[head]))
        ++head;
    int tail = 0;
    while (tail < before - head && tail < after - head && same(_rows[before - 1 - tail], rows[after - 1 - tail]))
        ++tail;
    if (head + tail == before && after > before) {
        // Every row kept, new ones between (older pages above, a sent reply below): inserted as
        // one range, so the view keeps the rows the reader is on where they are.
        beginInsertRows({}, head, head + (after - before) - 1);
        _rows = std::move(rows);
        endInsertRows();
        // The kept rows' contents may have changed (a draft dimmed, a status).
        if (head > 0)
            emit dataChanged(index(0), index(head - 1));
        if (tail > 0)
            emit dataChanged(index(after - tail), index(after - 1));
        return;
    }
    if (head == before && before == after) {
        _rows = std::move(rows);
        if (!_rows.isEmpty())
            emit dataChanged(index(0), index(int(_rows.size()) - 1));
        return;
    }
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
}

int MessagingThreadRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_rows.size()); }

QVariant MessagingThreadRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    const Row& r = _rows.at(index.row());
    switch (role) {
    case KindRole: return r.draft ? QStringLiteral("draft") : QStringLiteral("message");
    case RowIdRole: return r.id;
    case TextRole: return r.draft ? r.cell.snapshot.draftText().value_or(QString()) : r.message.text;
    case OutgoingRole: return !r.draft && r.message.metadata.value(QStringLiteral("outgoing")).toBool();
    case FromNameRole: return r.draft ? QString() : r.message.metadata.value(QStringLiteral("fromName")).toString();
    case CreatedAtRole: return r.createdAt;
    case SnapshotRole: return r.draft ? QVariant(DmReplyCardFacts::of(r.cell.snapshot)) : QVariant(QVariantMap());
    case DimmedRole: return r.draft && r.cell.dimmed;
    case TimeTextRole: return r.draft ? QString() : threadTimeText(r.createdAt);
    default: return {};
    }
}

QHash<int, QByteArray> MessagingThreadRows::roleNames() const
{
    return {{KindRole, "kind"},         {RowIdRole, "rowId"},       {TextRole, "text"},
            {OutgoingRole, "outgoing"}, {FromNameRole, "fromName"}, {CreatedAtRole, "createdAt"},
            {SnapshotRole, "snapshot"}, {DimmedRole, "dimmed"},     {TimeTextRole, "timeText"}};
}
