#pragma once
// One tab of the contacts page: a paged table of people or of lists, 25 rows a page, read through
// the call its visibility filter selects ("" both, "PUBLIC", "PRIVATE") with the page's applied
// search. Loads go through the page kit, so the answer of a load that a newer one superseded is
// dropped; a failed load keeps the rows read before, and with none shows that it failed, or that
// the member may not read them. Another filter or search drops the rows shown as it is read: a
// failure then shows the error, not the former query's rows.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

struct ContactsTabPage {
    QVariantList rows;
    int totalPages = 0;
};

class ContactsTabViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the contacts page")
    CONSTANT_PROPERTY(QString, kind, _kind == Kind::people ? QStringLiteral("people") : QStringLiteral("lists"))
    READ_PROPERTY(QVariantList, rows, changed, _rows)
    READ_PROPERTY(int, page, changed, _page)
    READ_PROPERTY(int, totalPages, changed, _totalPages)
    READ_PROPERTY(QString, filter, changed, _filter)
    COMPUTED_PROPERTY(QString, emptyTitle, changed)
    COMPUTED_PROPERTY(QString, emptyText, changed)
public:
    static constexpr int pageSize = 25;
    enum class Kind { people, lists };
    // One page of the tab: (page, filter, search) -> rows and total pages; throws on failure.
    using Reader = std::function<QCoro::Task<ContactsTabPage>(int page, QString filter, std::optional<QString> search)>;

    ContactsTabViewModel(Kind kind, QObject* parent = nullptr);
    void setReaderForTesting(Reader reader) { _reader = std::move(reader); }

    void setQuery(const QString& query) { _query = query; }
    // Loads `page` with the tab's filter and the applied query.
    QCoro::Task<void> loadPage(int page);
    Q_INVOKABLE void showPage(int page);
    // Try Again: the page last asked for, which is not the one shown when its read failed.
    Q_INVOKABLE void retry() { showPage(_asked); }
    void setFilter(const QString& filter);

    // The people and lists readers of the service, one row map per record.
    static Reader peopleReader();
    static Reader listsReader();

signals:
    void changed();

private:
    Kind _kind;
    Reader _reader;
    QVariantList _rows;
    int _page = 1;
    int _asked = 1;
    int _totalPages = 1;
    QString _filter;
    QString _query;
    // The filter and search the rows shown answer.
    QString _shownFilter;
    QString _shownQuery;
};
