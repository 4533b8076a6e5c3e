#pragma once
// "/content": the user's conversations in the order the service gives them, 20 a page, the next
// page once the reader passes 80 % of the list, page 1 again on pull to refresh. Each row is a
// conversation card: its title, the last message of the page that came with it, its source's icon
// and its last update; a tap opens the conversation.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

struct Conversation;

class ContentViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    READ_PROPERTY(QVariantList, cards, changed, _pages->rows()->rows())
    COMPUTED_PROPERTY(bool, hasMore, changed)
public:
    static constexpr int pageSize = 20;
    static constexpr double prefetchAt = 0.8;
    static inline const QString loadFailedText = QStringLiteral("Failed to load conversations");

    explicit ContentViewModel(QObject* parent = nullptr);

    // One list row of a conversation: "id", "title", "subtitle" (the last message of the page that
    // came with it, empty without one), "icon" (its source's, else the generic conversation icon)
    // and "updatedAt".
    static QVariantMap card(const Conversation& conversation);

    Q_INVOKABLE void start() { _pages->loadInitialPage(); }
    Q_INVOKABLE void refresh() { _pages->refresh(); }
    // The list's scroll position and its largest offset.
    Q_INVOKABLE void scrolled(double position, double maxExtent) { _pages->onScroll(position, maxExtent); }
    Q_INVOKABLE void open(const QString& id);

signals:
    void changed();
    void pushRoute(const QString& location);

private:
    PaginatedListController* _pages;
};
