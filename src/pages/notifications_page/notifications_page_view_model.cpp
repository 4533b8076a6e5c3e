/*
 * Lists the notifications, marks them read one by one or all together, and opens what a tapped one
 * points to. Entries and rows are parallel: a row's key is its entry's position, and each change
 * of read state is written to both before the unread count is worked out again. A tap marks the
 * row at once and takes it back if the service refuses, while marking all waits for the service
 * first. A counter of completed mark-all runs lets a late refusal of a single mark see that it no
 * longer matters.
 */
#include "pages/notifications_page/notifications_page_view_model.h"

#include "services/logging_http_client.h"

#include <stdexcept>

namespace {
const QStringList inboxRowFields = {QStringLiteral("key"),  QStringLiteral("id"),        QStringLiteral("title"),
                                    QStringLiteral("body"), QStringLiteral("timestamp"), QStringLiteral("read"),
                                    QStringLiteral("type")};

// A mark-all the service refused; the page says nothing itself (the HTTP client's toast does).
class InboxMarkAllRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
}  // namespace

NotificationsPageViewModel::NotificationsPageViewModel(QObject* parent)
    : AsyncViewModel(parent), _rows(new RecordListModel(QStringLiteral("key"), inboxRowFields, this))
{
    _fetch = [] { return NotificationService::instance().fetchNotifications(); };
    _markOne = [](QString id) { return NotificationService::instance().markNotificationAsRead(std::move(id)); };
    _markAll = [] { return NotificationService::instance().markAllAsRead(); };
    _navigate = [](const ordered_json& data) { NotificationService::instance().navigateBasedOnNotification(data); };
}

// The key is the position and not the id, because several entries may share an id. tap() turns it
// back into an index, so it is only valid for the list it was built from.
QVariantMap NotificationsPageViewModel::rowOf(const NotificationModel& entry, int index)
{
    return {{QStringLiteral("key"), QString::number(index)},
            {QStringLiteral("id"), entry.id},
            {QStringLiteral("title"), entry.title},
            {QStringLiteral("body"), entry.body},
            {QStringLiteral("timestamp"), entry.timestamp},
            {QStringLiteral("read"), entry.read},
            {QStringLiteral("type"), entry.notificationType()}};
}

void NotificationsPageViewModel::start()
{
    // Further calls do nothing, even after a failed load; reading again goes through reload().
    if (_started)
        return;
    _started = true;
    reload();
}

void NotificationsPageViewModel::reload()
{
    Fetch fetch = _fetch;
    auto task = load(
        [fetch]() -> QCoro::Task<QList<NotificationModel>> {
            try {
                auto call = fetch();
                co_return co_await std::move(call);
            } catch (const std::exception& e) {
                // Logged and thrown on, so that load() still sees the failure and can show its
                // text.
                FileLogger::log(logPrefix + QStringLiteral("❌ Failed to fetch notifications: ") + QString::fromUtf8(e.what()));
                throw;
            }
        },
        [this](QList<NotificationModel> entries) { show(std::move(entries)); }, LoadFailure(loadFailedText));
    Q_UNUSED(task);
}

void NotificationsPageViewModel::show(QList<NotificationModel> entries)
{
    // The entries are replaced before the rows are built from them, so each key matches its place
    // in the new list.
    _entries = std::move(entries);
    QVariantList rows;
    rows.reserve(_entries.size());
    for (int i = 0; i < _entries.size(); ++i)
        rows << rowOf(_entries.at(i), i);
    _rows->reset(rows);
    setEmpty(_entries.isEmpty());
    countUnread();
}

void NotificationsPageViewModel::countUnread()
{
    int unread = 0;
    for (const auto& e : _entries)
        unread += e.read ? 0 : 1;
    // The signal goes out only when the number has really changed.
    if (unread == _unread)
        return;
    _unread = unread;
    emit unreadCountChanged();
}

void NotificationsPageViewModel::setRead(const QString& id, bool read)
{
    for (int i = 0; i < _entries.size(); ++i) {
        // All entries with the id are changed, not just the first. For ids a, b, a, marking a
        // patches rows 0 and 2; those already in the wanted state are skipped.
        if (_entries.at(i).id != id || _entries.at(i).read == read)
            continue;
        _entries[i] = _entries.at(i).withRead(read);
        _rows->patch(QString::number(i), {{QStringLiteral("read"), read}});
    }
    countUnread();
}

void NotificationsPageViewModel::setAllRead()
{
    for (int i = 0; i < _entries.size(); ++i) {
        if (_entries.at(i).read)
            continue;
        _entries[i] = _entries.at(i).withRead(true);
        _rows->patch(QString::number(i), {{QStringLiteral("read"), true}});
    }
    countUnread();
}

void NotificationsPageViewModel::open(const NotificationModel& entry) const
{
    // Checked first because the payload is dereferenced below.
    if (!entry.hasRoute()) {
        FileLogger::log(logPrefix + QStringLiteral("❓ No data payload, cannot navigate"));
        return;
    }
    if (_navigate)
        _navigate(*entry.data);
}

void NotificationsPageViewModel::tap(int row)
{
    if (row < 0 || row >= _rows->count())
        return;
    const QString key = _rows->idAt(row);
    const int index = key.toInt();
    if (index < 0 || index >= _entries.size())
        return;
    // A copy, because setRead() replaces the element and a reload may replace the whole list
    // before the answer arrives.
    const NotificationModel entry = _entries.at(index);
    // A row of this id still being marked opens once the service has answered, not once more now.
    for (int i = 0; i < _entries.size(); ++i)
        if (_entries.at(i).id == entry.id && _rows->isBusy(QString::number(i)))
            return;
    // Nothing to tell the service, so it opens at once with no request.
    if (entry.read) {
        open(entry);
        return;
    }
    // Shown read before the request leaves; the row stays busy until the service answered.
    setRead(entry.id, true);
    MarkOne mark = _markOne;
    const QString id = entry.id;
    // Remembers how many mark-all runs had finished at the tap. If it was 0 and one finishes
    // before this request is refused, 1 no longer equals 0 and the row stays read.
    const int allMarked = _allMarked;
    auto task = actOnRow(
        _rows, key,
        [mark, id]() -> QCoro::Task<ReadMark> {
            auto call = mark(id);
            // Assigned, not brace-initialised from the co_await: GCC 12 destroys such a temporary twice.
            ReadMark answer;
            answer.result = co_await std::move(call);
            co_return answer;
        },
        Outcome{},
        [this, key, entry, allMarked](ReadMark mark) {
            // A refusal arrives as a value and not as an exception, so this step runs for both
            // answers and the entry is opened either way.
            if (!mark.result) {
                FileLogger::log(logPrefix + QStringLiteral("❌ Failed to mark notification as read on server: ") + entry.id +
                                QStringLiteral(", Error: ") + mark.result.error);
                // A "Mark all as read" done meanwhile has marked it on the service.
                if (_allMarked == allMarked) {
                    setRead(entry.id, false);
                    FileLogger::log(logPrefix + QStringLiteral("🔄 Reverted UI state due to server error for notification: ") +
                                    entry.id);
                }
            }
            // Opened once the service has answered, also after a refusal.
            open(entry);
            // Read after any revert, so the record handed back has the read state that now
            // applies.
            return _rows->record(key);
        });
    Q_UNUSED(task);
}

// Unlike tap(), no row changes until the service has agreed, so a refusal leaves nothing to take
// back.
void NotificationsPageViewModel::markAllAsRead()
{
    MarkAll markAll = _markAll;
    auto task = act(
        [markAll]() -> QCoro::Task<void> {
            auto call = markAll();
            const auto result = co_await std::move(call);
            // The refusal comes back as a result; throwing it keeps the success step from marking
            // rows the service did not.
            if (!result)
                throw InboxMarkAllRefused(result.error.toStdString());
        },
        // The refusal is the HTTP client's toast; the page adds none of its own.
        Outcome{.failAsError = true},
        [this] {
            // Counted so that single marks still under way do not turn their rows back to unread
            // if they are refused later.
            ++_allMarked;
            setAllRead();
        });
    Q_UNUSED(task);
}
