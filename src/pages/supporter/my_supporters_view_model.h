#pragma once
// "/my-supporters": the leader's supporters, 20 a page while the list scrolls (the next page
// within 200 px of its end), filtered by level and tags on the service and searched by name or
// e-mail over the pages loaded, on every keystroke and without a request; the figures by level of
// the first page's answer; and a supporter's tags, added and removed from the detail sheet. The
// pages come through a PaginatedListController: a next page or an older load that lands after a
// newer full load began is dropped.
#include "models/supporter/supporter.h"
#include "view_models/async_view_model.h"
#include "view_models/record_filter_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class MySupportersViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PaginatedListController* list READ list CONSTANT)
    Q_PROPERTY(RecordFilterModel* shown READ shown CONSTANT)
    Q_PROPERTY(QString search READ search NOTIFY changed)
    Q_PROPERTY(QString level READ level NOTIFY changed)
    Q_PROPERTY(QStringList allTags READ allTags NOTIFY changed)
    Q_PROPERTY(QStringList selectedTags READ selectedTags NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(int sensitive READ sensitive NOTIFY changed)
    Q_PROPERTY(int regular READ regular NOTIFY changed)
    Q_PROPERTY(int full READ full NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool noneShown READ noneShown NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString cardName READ cardName CONSTANT)
public:
    static constexpr int pageSize = 20;
    static constexpr double nextPageWithinPx = 200;
    static inline const QString loadFailedText = QStringLiteral("Failed to load supporters");

    explicit MySupportersViewModel(QObject* parent = nullptr);

    // A supporter as a row of the list and the sheet.
    static QVariantMap rowOf(const EnrichedSupporter& supporter);
    // The figures from the first page's "metadata": by "byLevel" when it has one, else the count
    // of the supporters loaded as the total and zeros.
    struct Figures {
        int total = 0, sensitive = 0, regular = 0, full = 0;
    };
    static Figures figuresOf(const QVariantMap& metadata, int loaded);

    PaginatedListController* list() const { return _pages; }
    RecordFilterModel* shown() const { return _shown; }
    QString search() const { return _search; }
    QString level() const { return _level ? SupportLevelExtension::apiValue(*_level) : QString(); }
    QStringList allTags() const { return _allTags; }
    QStringList selectedTags() const { return _selectedTags; }
    int total() const { return _figures.total; }
    int sensitive() const { return _figures.sensitive; }
    int regular() const { return _figures.regular; }
    int full() const { return _figures.full; }
    bool loadingMore() const { return _pages->isLoadingMore(); }
    bool noneShown() const { return _shown->rowCount() == 0; }
    QString emptyTitle() const;
    QString emptyText() const;
    QString cardName() const;

    Q_INVOKABLE void start() { reload(); }
    // Pull-down, "Try Again", a filter or tag change: page 1 again.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void setSearch(const QString& text);
    // "" for All; the level already chosen asks for nothing.
    Q_INVOKABLE void setLevel(const QString& wireLevel);
    Q_INVOKABLE void toggleTag(const QString& tag);
    // The list's scroll position: within 200 px of its end, the next page.
    Q_INVOKABLE void scrolled(double contentY, double contentHeight, double viewHeight);
    // The add-tag dialog's suggestions for `text`: the leader's tags containing it (any case)
    // that the supporter does not carry yet.
    Q_INVOKABLE QStringList suggestions(const QString& text, const QStringList& carried) const;
    // From the detail sheet; each closes the sheet and reloads once the service answered.
    Q_INVOKABLE void addTag(const QString& supporterId, const QString& text);
    Q_INVOKABLE void removeTag(const QString& supporterId, const QString& tag);

signals:
    void changed();
    void closeSheet();

private:
    void _changeTag(const QString& supporterId, const QString& tag, bool add);
    void _listChanged();

    PaginatedListController* _pages;
    RecordFilterModel* _shown;
    QString _search;
    std::optional<SupportLevel> _level;
    QStringList _allTags;
    QStringList _selectedTags;
    Figures _figures;
};
