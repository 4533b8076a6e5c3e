#pragma once
// The conversation list of the shell's conversation column: 25 a page, search by title, a source
// filter, refresh, delete, and relative times that the view re-reads on its 60 s tick. The pages
// come through the list kit's controller: a newer first page wins over an older one, a page asked
// for on an older list never joins a newer one, and a new search or source drops the rows of the
// old one at once.
#include "core/qml_properties.h"
#include "models/conversation.h"
#include "models/pagination/pagination_models.h"
#include "utils/app_clock.h"
#include "view_models/record_list_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class ConversationSidebarViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    COMPUTED_PROPERTY(QVariantList, conversations, conversationsChanged)
    // The rows the column shows, the same as `conversations`: a reload (the tick, a resume,
    // Refresh) changes only the rows that differ, so the list keeps its scroll position and the
    // row that holds the keys.
    Q_PROPERTY(RecordListModel* rows READ rows CONSTANT)
    // The pages as they came, and the paging, loading and failure state the properties below read.
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    // Placeholder rows: the first page of this search and source is awaited. A reload (the tick,
    // Refresh, a new conversation) leaves what is on screen as it is meanwhile.
    COMPUTED_PROPERTY(bool, loading, stateChanged)
    READ_PROPERTY(bool, loadingMore, stateChanged, _pages->isLoadingMore())
    READ_PROPERTY(bool, hasMore, stateChanged, !_pages->hasReachedEnd())
    READ_PROPERTY(bool, refreshing, stateChanged, _refreshing)
    // The latest first-page load failed: with no rows on screen the column says it could not
    // load them (and offers a retry) rather than that there are none.
    COMPUTED_PROPERTY(bool, loadFailed, stateChanged)
    READ_PROPERTY(QString, query, stateChanged, _query)
    READ_PROPERTY(QStringList, selectedSources, stateChanged, _sources)
    Q_PROPERTY(QVariantList sourceOptions READ sourceOptions CONSTANT)
    READ_PROPERTY(QString, activeConversationId, activeConversationIdChanged, _activeId)
    // Raised on every 60 s tick: the rows' relative times bind to it and are read again.
    READ_PROPERTY(int, clock, clockChanged, _clock)
public:
    static constexpr int pageSize = 25;
    static constexpr qint64 reloadThrottleMs = 10000;
    static constexpr int tickMs = 60000;
    static constexpr int backgroundReloadSeconds = 30;
    using Fetch = std::function<QCoro::Task<PaginatedResponse<Conversation>>(PaginationParams, std::optional<QString> search,
                                                                             std::optional<QString> source)>;
    using Delete = std::function<QCoro::Task<bool>(QString id)>;

    explicit ConversationSidebarViewModel(QObject* parent = nullptr);
    ~ConversationSidebarViewModel() override;

    QVariantList sourceOptions() const;
    RecordListModel* rows() { return &_rows; }

    // The conversation a route location shows: its "conversationId" query value, else the id of a
    // "/conversation/<id>" path ("new" is none).
    static QString conversationIdOf(const QString& location);
    // The location is the page of a new conversation ("/conversation/new", "/chat").
    static bool beginsNewConversation(const QString& location);
    // The router moved: the open row follows, and the list reloads (at most once per 10 s).
    void locationChanged(const QString& location);
    // The periodic tick: times are read again, and the list reloads while the app is in front.
    void tick();
    void appBackgrounded();
    void appResumed();

    // The first page again, the rows shown staying meanwhile; unless forced, at most once per 10 s.
    Q_INVOKABLE void load(bool force = false) { loadConversations(force); }
    QCoro::Task<void> loadConversations(bool force = false);
    Q_INVOKABLE void loadMore() { loadMoreConversations(); }
    QCoro::Task<void> loadMoreConversations();
    Q_INVOKABLE void refresh() { manualRefresh(); }
    QCoro::Task<void> manualRefresh();
    Q_INVOKABLE void submitSearch(const QString& text);
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void toggleSource(const QString& source);
    Q_INVOKABLE void clearSources();
    // Deletes on the service; the row goes at once. False (and the list unchanged) on failure.
    QCoro::Task<bool> deleteConversation(QString id);
    Q_INVOKABLE void remove(const QString& id) { deleteConversation(id); }
    // The dialog text for deleting a conversation of this title.
    Q_INVOKABLE static QString deleteMessage(const QString& title);

    // "now", "5m", "3h", "6d", "2w".
    Q_INVOKABLE static QString relativeTime(const QDateTime& time);
    static QString relativeTime(const QDateTime& time, const QDateTime& now);

    void setFetch(Fetch fetch) { _fetch = std::move(fetch); }
    void setDelete(Delete del) { _delete = std::move(del); }
    // The source parameter of the requests: the selected sources in the order chosen.
    std::optional<QString> sourceParameter() const;
    std::optional<QString> searchParameter() const;

signals:
    void conversationsChanged();
    void stateChanged();
    void deleteFailed();
    void activeConversationIdChanged();
    void clockChanged();
    // The open conversation was deleted: the page should leave it.
    void activeConversationDeleted();

private:
    // The search or the sources changed: the rows of the former go, the list shows loading and is
    // read again from its start.
    void reloadForFilters();
    // The rows shown follow the pages held: removed, inserted where they now stand, or changed in
    // place, a row at a time.
    void syncRows();

    Fetch _fetch;
    Delete _delete;
    PaginatedListController* _pages;
    RecordListModel _rows{
        QStringLiteral("id"),
        {QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("updatedAt"), QStringLiteral("lastMessage")}};
    bool _refreshing = false;
    QString _query;
    QStringList _sources;
    QDateTime _lastLoad = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    QString _activeId;
    QString _lastLocation;
    bool _seenLocation = false;
    bool _backgrounded = false;
    QDateTime _lifecycleMark = AppClock::now();
    int _clock = 0;
    QTimer _tick;
};
