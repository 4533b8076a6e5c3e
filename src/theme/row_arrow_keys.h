#pragma once
// Up and Down walk a popup's list of choices as in any menu: Down moves the keys to the row below
// the one that holds them, Up to the row above, each with its focus ring; from the popup's own
// frame (opened by a click, or by the keys before any row was reached) Down goes to the first row
// and Up to the last. The first and last rows keep the keys. A row is any control the keys reach
// by Tab inside `area`; rows beside one another (a header's button beside its title) count as one
// line, which the arrows step over together. Only keys that no control under the focus took reach
// here: a field, a box or a slider in the popup keeps its own arrows. Return, Enter and Space
// choose the row as they press any button; Escape and Tab keep their ways.
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class RowArrowKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The item the rows stand in, which sees the arrows the rows let go up (a popup's own item).
    Q_PROPERTY(QQuickItem* area READ area WRITE setArea NOTIFY areaChanged)
public:
    explicit RowArrowKeys(QObject* parent = nullptr);

    QQuickItem* area() const { return _area; }
    void setArea(QQuickItem* area);

    // Called as the popup opens: the keys start on the popup itself, not on the row an earlier
    // opening left them on (a focus scope gives them back there, without a ring, and a Return
    // would press that row unseen), so that Down goes to the first row.
    Q_INVOKABLE void begin();

    // The row after (`forward`) or before the one holding the keys in `area`, or null at the end.
    static QQuickItem* rowBeside(QQuickItem* area, QQuickItem* held, bool forward);

signals:
    void areaChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QQuickItem> _area;
};
