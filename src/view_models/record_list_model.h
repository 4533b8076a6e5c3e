#pragma once
// The rows of a list that change one at a time. Each row is a record keyed by its id (the value
// of its `idKey` field); a view binds the model and keeps its delegates and its scroll position
// while single rows change, because every change tells the view only the rows and fields it
// touched:
//   reset(rows)       the whole list (a model reset: a first page, a new filter)
//   appendPage(rows)  rows inserted at the end, as one range
//   insertRuns(runs)  runs of rows inserted where they belong (a sorted merge), one range each
//   upsert(id, row)   the row replaced, dataChanged for the fields that differ; a row no one has
//                     yet is inserted
//   patch(id, fields) some fields of a row changed, the rest kept
//   remove(id)        the row removed, as one range
//   setBusy(id, on)   the row's busy flag (an action on it runs); it belongs to the action, so
//                     it stays across reset, upsert and remove until the action clears it
//
// Roles: one per field, named as the field (`model.name` or `required property string name` in a
// delegate), taken from the names given at construction or else from the fields of the first rows
// that come (a later reset adds the fields new rows bring). Besides them: `modelData`, the whole
// row (a delegate written for a list of maps keeps reading `modelData.name`), and `rowBusy`. A
// field that is no role yet (it came after the roles were fixed) is still in `modelData`.
// A row may be any QVariant; only a map has fields and an id.
#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class RecordListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("rows are filled by a view model or a PaginatedListController")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { ModelDataRole = Qt::UserRole + 1, RowBusyRole, FirstFieldRole };
    // Where upsert() puts a row that is not in the list yet.
    enum class Placement { end, start };

    // Roles from the first rows; rows keyed by "id".
    explicit RecordListModel(QObject* parent = nullptr);
    // Roles named `fields` (fixed: no reset adds any), rows keyed by `idKey`.
    RecordListModel(QString idKey, const QStringList& fields, QObject* parent = nullptr);

    QString idKey() const { return _idKey; }
    // Set before the first rows come.
    void setIdKey(const QString& key);

    int count() const { return int(_rows.size()); }
    const QVariantList& rows() const { return _rows; }
    // The id of row `row` ("" for a row without one, or out of range).
    QString idAt(int row) const;
    // The row whose id is `id` (null when none).
    QVariant record(const QString& id) const;
    bool contains(const QString& id) const { return _index.contains(id); }
    bool isBusy(const QString& id) const { return _busy.contains(id); }

    void reset(const QVariantList& rows);
    // The list as `rows` gives it, changed in place where it can be: rows whose ids are gone are
    // removed and, while the ids left stand in the same order, each row is changed in place (a
    // view keeps its items, the keys on them and its scroll); a new row, a new order, a repeated
    // or empty id shows the list anew (a reset).
    void sync(const QVariantList& rows);
    void appendPage(const QVariantList& rows);
    // Each run's rows go before row `first` of the list as it was before the call (`first` equal
    // to its size: at the end); runs in ascending `first`.
    struct Run {
        int first = 0;
        QVariantList rows;
    };
    void insertRuns(const QList<Run>& runs);
    void upsert(const QString& id, const QVariant& row, Placement where = Placement::end);
    // Sets `fields` on the row `id`; false when no row has that id.
    bool patch(const QString& id, const QVariantMap& fields);
    // False when no row has that id.
    bool remove(const QString& id);
    void setBusy(const QString& id, bool busy);

    // Row `row` as it was given (a map for a record; null out of range).
    Q_INVOKABLE QVariant get(int row) const;
    // The row of `id`, -1 when none.
    Q_INVOKABLE int indexOf(const QString& id) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The role of a field ("modelData" and "rowBusy" included), -1 when there is none.
    int roleOf(const QString& name) const;

signals:
    void countChanged();
    // After every change of the rows (not of a busy flag).
    void rowsChanged();

private:
    QString idOf(const QVariant& row) const;
    void addFieldsOf(const QVariantList& rows);
    void rebuildIndex();
    void emitRowChanged(int row, const QList<int>& roles);

    QString _idKey = QStringLiteral("id");
    QList<QString> _fields;
    QHash<QString, int> _fieldRole;
    bool _fieldsFixed = false;
    QVariantList _rows;
    QHash<QString, int> _index;  // id -> first row with it
    QSet<QString> _busy;
};
