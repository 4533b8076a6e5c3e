/*
 * Holds rows as variants, finds them by id through a hash from id to row number, and offers their
 * fields to views as roles. `reset` replaces everything, `sync` tries to keep the rows in place,
 * and the other edits insert, change or remove rows with the matching model signals. The hash must
 * follow every shift in `_rows`, as lookups and edits by id rely on it. Busy ids are kept apart
 * from the rows and survive their replacement.
 */
#include "view_models/record_list_model.h"

#include <QSet>

#include <algorithm>

namespace {
// Names QML gives a delegate itself, or the model's own roles: never a field's role.
bool reservedName(const QString& name)
{
    static const QSet<QString> reserved{QStringLiteral("modelData"), QStringLiteral("rowBusy"), QStringLiteral("index"),
                                        QStringLiteral("model"), QStringLiteral("hasModelChildren")};
    return name.isEmpty() || reserved.contains(name);
}
}  // namespace

RecordListModel::RecordListModel(QObject* parent) : QAbstractListModel(parent) {}

// Fixes the roles for good: a field not named here is reachable through `modelData` alone. Skipped
// names leave no gap, so name, index, name, age gives name the first role and age the next.
RecordListModel::RecordListModel(QString idKey, const QStringList& fields, QObject* parent)
    : QAbstractListModel(parent), _idKey(std::move(idKey)), _fieldsFixed(true)
{
    for (const QString& field : fields) {
        if (reservedName(field) || _fieldRole.contains(field))
            continue;
        _fieldRole.insert(field, FirstFieldRole + int(_fields.size()));
        _fields << field;
    }
}

void RecordListModel::setIdKey(const QString& key)
{
    if (key.isEmpty() || key == _idKey)
        return;
    _idKey = key;
    rebuildIndex();
}

// A row that is not a map, or lacks the key, has an empty id and cannot be looked up. Ids are
// compared as text, so the number 7 and the string "7" are the same id.
QString RecordListModel::idOf(const QVariant& row) const
{
    if (row.typeId() != QMetaType::QVariantMap)
        return {};
    return row.toMap().value(_idKey).toString();
}

QString RecordListModel::idAt(int row) const { return row >= 0 && row < count() ? idOf(_rows.at(row)) : QString(); }

QVariant RecordListModel::record(const QString& id) const
{
    const int row = indexOf(id);
    return row < 0 ? QVariant() : _rows.at(row);
}

int RecordListModel::indexOf(const QString& id) const { return id.isEmpty() ? -1 : _index.value(id, -1); }

QVariant RecordListModel::get(int row) const { return row >= 0 && row < count() ? _rows.at(row) : QVariant(); }

// Appends new names and leaves known ones alone, so a field's role stays `FirstFieldRole` plus its
// position in `_fields`; `data()` counts on that.
void RecordListModel::addFieldsOf(const QVariantList& rows)
{
    if (_fieldsFixed)
        return;
    for (const QVariant& row : rows) {
        if (row.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap map = row.toMap();
        for (auto it = map.keyBegin(); it != map.keyEnd(); ++it) {
            if (reservedName(*it) || _fieldRole.contains(*it))
                continue;
            _fieldRole.insert(*it, FirstFieldRole + int(_fields.size()));
            _fields << *it;
        }
    }
}

// When an id occurs twice the first row owns it: a, b, a gives a 0 and b 1.
void RecordListModel::rebuildIndex()
{
    _index.clear();
    for (int i = 0; i < count(); ++i) {
        const QString id = idOf(_rows.at(i));
        if (!id.isEmpty() && !_index.contains(id))
            _index.insert(id, i);
    }
}

void RecordListModel::reset(const QVariantList& rows)
{
    const int before = count();
    beginResetModel();
    // Views read the roles again after a reset, so new fields may become roles here.
    addFieldsOf(rows);
    _rows = rows;
    // Busy flags stay: they belong to the actions still running, which clear them.
    rebuildIndex();
    endResetModel();
    if (count() != before)
        emit countChanged();
    emit rowsChanged();
}

// Keeps the delegates when the new rows are the present ones, in the same order, with some
// possibly gone. From a, b, c to a, c just b is removed; a new id or another order ends in a full
// reset.
void RecordListModel::sync(const QVariantList& rows)
{
    QStringList ids;
    ids.reserve(rows.size());
    for (const QVariant& row : rows)
        ids << idOf(row);
    const QSet<QString> wanted(ids.cbegin(), ids.cend());
    QStringList kept;
    // Ids must be present and unique in the new rows, and in the loop below in the present ones
    // too; otherwise edits by id could hit the wrong row.
    bool plain = wanted.size() == ids.size() && !wanted.contains(QString());
    for (int i = 0; plain && i < count(); ++i) {
        const QString id = idAt(i);
        plain = !id.isEmpty() && indexOf(id) == i;
        if (wanted.contains(id))
            kept << id;
    }
    if (!plain || kept != ids) {
        reset(rows);
        return;
    }
    // Backwards, so a removal does not shift the rows still to be visited.
    for (int i = count() - 1; i >= 0; --i)
        if (const QString id = idAt(i); !wanted.contains(id))
            remove(id);
    // All ids exist by now, so this changes rows in place, and an unchanged row emits nothing.
    for (int i = 0; i < rows.size(); ++i)
        upsert(ids.at(i), rows.at(i));
}

// Rows are added even if their id is already present; lookups then keep finding the earlier row.
void RecordListModel::appendPage(const QVariantList& rows)
{
    if (rows.isEmpty())
        return;
    // Roles are fixed once rows exist: only the first rows of an empty model name them.
    if (_rows.isEmpty() && _fields.isEmpty())
        addFieldsOf(rows);
    const int first = count();
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    _rows.append(rows);
    for (int i = first; i < count(); ++i) {
        const QString id = idOf(_rows.at(i));
        if (!id.isEmpty() && !_index.contains(id))
            _index.insert(id, i);
    }
    endInsertRows();
    emit countChanged();
    emit rowsChanged();
}

// Each run's `first` is a position in the list before any insertion, and the runs must come in
// ascending order for the search below. With a, b, c and the runs x, y at 1 and z at 2, the result
// is a, x, y, b, z, c.
void RecordListModel::insertRuns(const QList<Run>& runs)
{
    if (runs.isEmpty())
        return;
    if (_rows.isEmpty() && _fields.isEmpty())
        for (const auto& run : runs)
            addFieldsOf(run.rows);
    // Where each run lands once the runs before it are in, and how far the rows at or after each
    // place move: the index shifts by those counts instead of hashing every id again.
    QList<int> places, moved;
    int inserted = 0;
    for (const auto& run : runs) {
        places << std::clamp(run.first, 0, count());
        inserted += int(run.rows.size());
        moved << inserted;
    }
    // In that example `moved` is 2, 3: a stays at 0, b goes from 1 to 3 and c from 2 to 5.
    for (auto it = _index.begin(); it != _index.end(); ++it) {
        const auto after = std::upper_bound(places.cbegin(), places.cend(), it.value());
        if (after != places.cbegin())
            it.value() += moved.at(int(after - places.cbegin()) - 1);
    }
    // From the last run to the first: the places of the earlier ones stay as given.
    for (int r = int(runs.size()) - 1; r >= 0; --r) {
        const QVariantList& rows = runs.at(r).rows;
        // Qt's insert signal needs a last row not before the first, so an empty run is passed
        // over.
        if (rows.isEmpty())
            continue;
        const int at = places.at(r);
        beginInsertRows({}, at, at + int(rows.size()) - 1);
        // Opens the whole gap first, so the rows behind it move once per run.
        _rows.insert(at, rows.size(), QVariant());
        std::copy(rows.cbegin(), rows.cend(), _rows.begin() + at);
        endInsertRows();
    }
    for (int r = 0, shift = 0; r < runs.size(); ++r) {
        const QVariantList& rows = runs.at(r).rows;
        for (int k = 0; k < rows.size(); ++k) {
            const QString id = idOf(rows.at(k));
            // `shift` counts the rows of the earlier runs: z has place 2 and two rows before it,
            // so it ends at 4.
            const int row = places.at(r) + shift + k;
            // The first row with an id keeps it: a new row before it takes it over.
            const auto it = _index.find(id);
            if (!id.isEmpty() && (it == _index.end() || it.value() > row))
                _index.insert(id, row);
        }
        shift += int(rows.size());
    }
    emit countChanged();
    emit rowsChanged();
}

void RecordListModel::emitRowChanged(int row, const QList<int>& roles)
{
    const QModelIndex at = index(row);
    emit dataChanged(at, at, roles);
}

// `where` matters just for a new id; a known row is replaced where it stands.
void RecordListModel::upsert(const QString& id, const QVariant& row, Placement where)
{
    const int at = indexOf(id);
    if (at < 0) {
        if (_rows.isEmpty() && _fields.isEmpty())
            addFieldsOf({row});
        const int position = where == Placement::start ? 0 : count();
        beginInsertRows({}, position, position);
        _rows.insert(position, row);
        // A row at the end shifts no other, so one entry is enough. A row put at the start moves
        // all those after it.
        if (position == count() - 1 && !id.isEmpty())
            _index.insert(id, position);
        else
            rebuildIndex();
        endInsertRows();
        emit countChanged();
        emit rowsChanged();
        return;
    }
    const QVariant old = _rows.at(at);
    // An equal row is silent, which spares views needless updates during `sync`.
    if (old == row)
        return;
    QList<int> roles{ModelDataRole};
    if (old.typeId() == QMetaType::QVariantMap && row.typeId() == QMetaType::QVariantMap) {
        const QVariantMap before = old.toMap();
        const QVariantMap after = row.toMap();
        // A missing field reads as an invalid variant, so a field that appears or disappears
        // normally counts as changed.
        for (auto it = _fieldRole.cbegin(); it != _fieldRole.cend(); ++it)
            if (before.value(it.key()) != after.value(it.key()))
                roles << it.value();
    } else {
        // Without two maps there is nothing to compare field by field, so all field roles are
        // reported.
        for (const int role : std::as_const(_fieldRole))
            roles << role;
    }
    _rows[at] = row;
    // The id itself may have changed with the row.
    if (idOf(row) != id)
        rebuildIndex();
    emitRowChanged(at, roles);
    emit rowsChanged();
}

// Merges over a copy and leaves the comparison to `upsert`, so fields not named keep their values
// and views hear just of the roles that differ.
bool RecordListModel::patch(const QString& id, const QVariantMap& fields)
{
    const int at = indexOf(id);
    if (at < 0)
        return false;
    QVariantMap row = _rows.at(at).toMap();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        row.insert(it.key(), it.value());
    upsert(id, row);
    return true;
}

bool RecordListModel::remove(const QString& id)
{
    const int at = indexOf(id);
    if (at < 0)
        return false;
    beginRemoveRows({}, at, at);
    _rows.removeAt(at);
    // The rows behind have moved up, and a second row with the same id, if there is one, now takes
    // it over.
    rebuildIndex();
    endRemoveRows();
    emit countChanged();
    emit rowsChanged();
    return true;
}

// The id need not have a row yet: the flag is kept and shows once such a row arrives.
void RecordListModel::setBusy(const QString& id, bool busy)
{
    if (id.isEmpty() || busy == _busy.contains(id))
        return;
    if (busy)
        _busy.insert(id);
    else
        _busy.remove(id);
    const int at = indexOf(id);
    if (at >= 0)
        emitRowChanged(at, {RowBusyRole});
}

// A flat list: a valid parent is one of its rows, and those have no children.
int RecordListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant RecordListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const QVariant& row = _rows.at(index.row());
    switch (role) {
    case ModelDataRole: return row;
    case RowBusyRole: return _busy.contains(idOf(row));
    default: break;
    }
    // Undoes the numbering from `addFieldsOf`: the first field role gives 0, the first entry of
    // `_fields`.
    const int field = role - FirstFieldRole;
    if (field < 0 || field >= _fields.size() || row.typeId() != QMetaType::QVariantMap)
        return {};
    return row.toMap().value(_fields.at(field));
}

QHash<int, QByteArray> RecordListModel::roleNames() const
{
    QHash<int, QByteArray> names{{ModelDataRole, QByteArrayLiteral("modelData")}, {RowBusyRole, QByteArrayLiteral("rowBusy")}};
    for (auto it = _fieldRole.cbegin(); it != _fieldRole.cend(); ++it)
        names.insert(it.value(), it.key().toUtf8());
    return names;
}

// Gives -1 for a name that has no role.
int RecordListModel::roleOf(const QString& name) const
{
    if (name == QLatin1String("modelData"))
        return ModelDataRole;
    if (name == QLatin1String("rowBusy"))
        return RowBusyRole;
    return _fieldRole.value(name, -1);
}
