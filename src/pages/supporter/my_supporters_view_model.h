#pragma once
// "/my-supporters": the leader's supporters, 20 a page while the list scrolls (the next page
// within 200 px of its end), filtered by level and tags on the service and searched by name or
// e-mail over the pages loaded, on every keystroke and without a request; the figures by level of
// the first page's answer; and a supporter's tags, added and removed from the detail sheet. The
// pages come through a PaginatedListController: a next page or an older load that lands after a
// newer full load began is dropped.
#include "core/qml_properties.h"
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
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    CONSTANT_PROPERTY(RecordFilterModel*, shown, _shown)
    READ_PROPERTY(QString, search, changed, _search)
    READ_PROPERTY(QString, level, changed, _level ? SupportLevelExtension::apiValue(*_level) : QString())
    READ_PROPERTY(QStringList, allTags, changed, _allTags)
    READ_PROPERTY(QStringList, selectedTags, changed, _selectedTags)
    READ_PROPERTY(int, total, changed, _figures.total)
    READ_PROPERTY(int, sensitive, changed, _figures.sensitive)
    READ_PROPERTY(int, regular, changed, _figures.regular)
    READ_PROPERTY(int, full, changed, _figures.full)
    READ_PROPERTY(bool, loadingMore, changed, _pages->isLoadingMore())
    READ_PROPERTY(bool, noneShown, changed, _shown->rowCount() == 0)
    COMPUTED_PROPERTY(QString, emptyTitle, changed)
    COMPUTED_PROPERTY(QString, emptyText, changed)
    Q_PROPERTY(QString cardName READ cardName CONSTANT)
    // "+ Add" and a tag's remove are offered: changing a supporter's tags takes the right to
    // manage the supporters (a member who may only view them is refused by the service).
    CONSTANT_PROPERTY(bool, canManage, _canManage)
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
    // From the detail sheet, under `busy`. Either closes the sheet and reloads (closeSheet) only
    // once the service took the change, so a failed add leaves the add-tag dialog open with its
    // text and a failed removal leaves the tag on the sheet. A failure of either is told in a toast.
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
    bool _canManage;
};
