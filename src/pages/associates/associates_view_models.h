#pragma once
// "/associates": the Bot tab (category I: the leader's supporter card, generated, copied, made
// anew after the question, since a new card kills the old link) and the Supporters tab (category
// II: the leader's supporters, searched by name or e-mail and filtered by status over the pages
// loaded, which follow the scroll, and removed by ending the relation). The page shows a short
// placeholder at start and on pull-down; each tab is made afresh when it is shown.
#include "core/qml_properties.h"
#include "models/supporter/supporter.h"
#include "view_models/async_view_model.h"
#include "view_models/record_filter_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class AssociatesPageViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(int, tab, setTab, changed, _tab)
    READ_PROPERTY(bool, loading, changed, _timer.isActive())
public:
    static constexpr int placeholderMs = 500;
    explicit AssociatesPageViewModel(QObject* parent = nullptr);
    void setTab(int tab);
    // The placeholder again, the tab made afresh after it.
    Q_INVOKABLE void refresh();

signals:
    void changed();

private:
    int _tab = 0;
    QTimer _timer;
};

class BotTabViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, hasCard, changed, _card.has_value())
    READ_PROPERTY(QString, cardId, changed, _card ? _card->cardId : QString())
    READ_PROPERTY(QString, supportLink, changed, _card ? _card->supportLink : QString())
    READ_PROPERTY(QString, qrCode, changed, _card ? _card->qrCode : QString())
    Q_PROPERTY(QString cardName READ cardName CONSTANT)
    // The error card's text: a failed check, or a generation that brought no card.
    READ_PROPERTY(QString, cardError, changed, _noCardGenerated ? generateFailedText : errorMessage())
    // "Generate Card" and "Refresh Card" are offered: a new card takes the right to manage the
    // supporters (a member who may only view them is refused by the service).
    CONSTANT_PROPERTY(bool, canManage, _canManage)
public:
    static inline const QString generateFailedText = QStringLiteral("Failed to generate card");
    explicit BotTabViewModel(QObject* parent = nullptr);

    QString cardName() const;

    Q_INVOKABLE void checkExistingCard();
    Q_INVOKABLE void generateCard();
    // "Refresh Card": asks first, as the card page does, then generates.
    Q_INVOKABLE void refreshCard();
    Q_INVOKABLE void copyLink();
    Q_INVOKABLE void shareCard();

signals:
    void changed();

private:
    void _apply(std::optional<SupporterCard> card);
    std::optional<SupporterCard> _card;
    bool _noCardGenerated = false;
    bool _canManage;
};

class SupportersTabViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    CONSTANT_PROPERTY(RecordFilterModel*, shown, _shown)
    WRITE_PROPERTY(QString, search, setSearch, changed, _search)
    WRITE_PROPERTY(QString, statusFilter, setStatusFilter, changed, _status)
    READ_PROPERTY(bool, noneShown, changed, _shown->rowCount() == 0)
    READ_PROPERTY(bool, filtered, changed, !_search.isEmpty() || _status != QLatin1String("all"))
    Q_PROPERTY(QString cardName READ cardName CONSTANT)
    // "Remove" is offered: ending a supporter's relation takes the right to manage the supporters
    // (a member who may only view them is refused by the service).
    CONSTANT_PROPERTY(bool, canManage, _canManage)
public:
    static inline const QString loadFailedPrefix = QStringLiteral("Failed to load supporters: ");
    explicit SupportersTabViewModel(QObject* parent = nullptr);
    void setClockForTesting(std::function<QDateTime()> clock) { *_clock = std::move(clock); }

    // A supporter as a card of the tab, its "joined" measured back from `now`.
    static QVariantMap rowOf(const EnrichedSupporter& supporter, const QDateTime& now);

    void setSearch(const QString& text);
    // "all", "confirmed", "pending" or "suspended"
    void setStatusFilter(const QString& filter);
    QString cardName() const;

    Q_INVOKABLE void load() { _pages->reload(); }
    Q_INVOKABLE void loadMore() { _pages->loadNextPage(); }
    Q_INVOKABLE void remove(const QString& id);
    Q_INVOKABLE void edit(const QString& id);

signals:
    void changed();

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    PaginatedListController* _pages;
    RecordFilterModel* _shown;
    QString _search;
    QString _status = QStringLiteral("all");
    std::shared_ptr<std::function<QDateTime()>> _clock;
    bool _canManage;
};
