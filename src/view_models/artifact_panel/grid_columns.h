#pragma once
// Which of a table's columns a document grid shows, and in what order: the columns in their
// base order, less the hidden ones, with the columns frozen to the start first and the ones
// frozen to the end last (each group in the base order), so that a grid draws its frozen
// columns as one block at each side and its keys walk the columns in the order they are drawn.
// Both document grids (the CSV editor and the workbook viewer) keep their column state here.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class GridColumns {
public:
    enum class Side { none, start, end };

    // Every column of `count` shown in its own place, none hidden or frozen.
    void reset(int count)
    {
        _order.clear();
        for (int c = 0; c < count; ++c)
            _order << c;
        _hidden.clear();
        _frozen.clear();
    }
    int count() const { return int(_order.size()); }
    const QList<int>& baseOrder() const { return _order; }
    // Puts the column at `from` of the base order at `to` (a dragged title).
    void moveInBaseOrder(int from, int to)
    {
        if (from >= 0 && from < _order.size() && to >= 0 && to < _order.size() && from != to)
            _order.move(from, to);
    }

    // The columns shown, frozen to the start first and frozen to the end last.
    QList<int> shown() const
    {
        QList<int> start, middle, end;
        for (int c : _order) {
            if (_hidden.contains(c))
                continue;
            switch (sideOf(c)) {
            case Side::start: start << c; break;
            case Side::end: end << c; break;
            case Side::none: middle << c; break;
            }
        }
        return start + middle + end;
    }
    int shownOn(Side side) const
    {
        int n = 0;
        for (auto it = _frozen.cbegin(); it != _frozen.cend(); ++it)
            if (it.value() == side && !_hidden.contains(it.key()))
                ++n;
        return n;
    }

    Side sideOf(int column) const { return _frozen.value(column, Side::none); }
    void freeze(int column, Side side)
    {
        if (side == Side::none)
            _frozen.remove(column);
        else
            _frozen.insert(column, side);
    }
    static Side sideNamed(const QString& name)
    {
        return name == QLatin1String("start") ? Side::start : name == QLatin1String("end") ? Side::end : Side::none;
    }
    static QString nameOf(Side side)
    {
        return side == Side::start ? QStringLiteral("start") : side == Side::end ? QStringLiteral("end") : QString();
    }

    bool isHidden(int column) const { return _hidden.contains(column); }
    // Hides a column unless it is the last one shown (a grid keeps one column at least).
    bool hide(int column)
    {
        if (!_order.contains(column) || _hidden.contains(column) || _order.size() - _hidden.size() <= 1)
            return false;
        _hidden.insert(column);
        return true;
    }
    // Shows exactly the columns named; refused (false) when it would show none.
    bool showOnly(const QList<int>& columns)
    {
        QSet<int> hidden;
        for (int c : _order)
            if (!columns.contains(c))
                hidden.insert(c);
        if (hidden.size() >= _order.size())
            return false;
        _hidden = hidden;
        return true;
    }
    void showAll() { _hidden.clear(); }

private:
    QList<int> _order;  // every column, in the base order
    QSet<int> _hidden;
    QHash<int, Side> _frozen;
};
