#pragma once
// "/associates": the Bot tab (category I: the leader's supporter card, generated, copied, made
// anew after the question, since a new card kills the old link) and the Supporters tab (category
// II: the leader's supporters, searched by name or e-mail and filtered by status over the pages
// loaded, which follow the scroll, and removed by ending the relation). The page shows a short
// placeholder at start and on pull-down; each tab is made afresh when it is shown.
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
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
public:
    static constexpr int placeholderMs = 500;
    explicit AssociatesPageViewModel(QObject* parent = nullptr);
    int tab() const { return _tab; }
    void setTab(int tab);
    bool loading() const { return _timer.isActive(); }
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
    Q_PROPERTY(bool hasCard READ hasCard NOTIFY changed)
    Q_PROPERTY(QString cardId READ cardId NOTIFY changed)
    Q_PROPERTY(QString supportLink READ supportLink NOTIFY changed)
    Q_PROPERTY(QString qrCode READ qrCode NOTIFY changed)
    Q_PROPERTY(QString cardName READ cardName CONSTANT)
    // The error card's text: a failed check, or a generation that brought no card.
    Q_PROPERTY(QString cardError READ cardError NOTIFY changed)
public:
    static inline const QString generateFailedText = QStringLiteral("Failed to generate card");
    explicit BotTabViewModel(QObject* parent = nullptr);

    bool hasCard() const { return _card.has_value(); }
    QString cardId() const { return _card ? _card->cardId : QString(); }
    QString supportLink() const { return _card ? _card->supportLink : QString(); }
    QString qrCode() const { return _card ? _card->qrCode : QString(); }
    QString cardName() const;
    QString cardError() const { return _noCardGenerated ? generateFailedText : errorMessage(); }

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
};

class SupportersTabViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PaginatedListController* list READ list CONSTANT)
    Q_PROPERTY(RecordFilterModel* shown READ shown CONSTANT)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)
    Q_PROPERTY(QString statusFilter READ statusFilter WRITE setStatusFilter NOTIFY changed)
    Q_PROPERTY(bool noneShown READ noneShown NOTIFY changed)
    Q_PROPERTY(bool filtered READ filtered NOTIFY changed)
    Q_PROPERTY(QString cardName READ cardName CONSTANT)
public:
    static inline const QString loadFailedPrefix = QStringLiteral("Failed to load supporters: ");
    explicit SupportersTabViewModel(QObject* parent = nullptr);
    void setClockForTesting(std::function<QDateTime()> clock) { *_clock = std::move(clock); }

    // A supporter as a card of the tab, its "joined" measured back from `now`.
    static QVariantMap rowOf(const EnrichedSupporter& supporter, const QDateTime& now);

    PaginatedListController* list() const { return _pages; }
    RecordFilterModel* shown() const { return _shown; }
    QString search() const { return _search; }
    void setSearch(const QString& text);
    QString statusFilter() const { return _status; }
    // "all", "confirmed", "pending" or "suspended"
    void setStatusFilter(const QString& filter);
    bool noneShown() const { return _shown->rowCount() == 0; }
    bool filtered() const { return !_search.isEmpty() || _status != QLatin1String("all"); }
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
};
