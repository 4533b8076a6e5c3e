#pragma once
// How a plain item last took the keys: by a click, or by the keyboard. A control tells this
// itself (its visualFocus), an Item does not, so its focus ring would show after a click that
// gives it the keys as if Tab had reached it. One filter on the application notes each item that
// takes the focus from a pointer (forceActiveFocus(Qt.MouseFocusReason)) and forgets it when the
// keys reach it again by Tab, Shift+Tab or a shortcut. A press of the pointer anywhere in the window
// counts as such a click for the plain item holding the keys then. Any other arrival (the window activated
// again, a page shown again giving the focus back, a popup closing) keeps what the item last had.
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QtQml/qqmlregistration.h>

class FocusArrivals : public QObject {
    Q_OBJECT
public:
    // Made by install(), as the application's child.
    explicit FocusArrivals(QObject* parent);
    // Once per application; later calls do nothing.
    static void install();
    static FocusArrivals* instance();

    bool byPointer(const QObject* item) const { return _byPointer.contains(item); }
    // Whether the last press was of the pointer rather than a key: what a field holding the keys
    // cannot tell about a popup opening over it (a click on the rail leaves the keys in the field).
    bool lastPressByPointer() const { return _lastPressByPointer; }

signals:
    void arrived(QObject* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markByPointer(QObject* item);

    QSet<const QObject*> _byPointer;
    bool _lastPressByPointer = false;
};

// The arrival of one item's focus, read from QML: a focus ring of a plain item shows only while
// `byPointer` is false.
class FocusArrival : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool byPointer READ byPointer NOTIFY byPointerChanged)
public:
    explicit FocusArrival(QObject* parent = nullptr);

    QQuickItem* item() const { return _item; }
    void setItem(QQuickItem* item);
    bool byPointer() const { return _byPointer; }

signals:
    void itemChanged();
    void byPointerChanged();

private:
    void read();

    QPointer<QQuickItem> _item;
    bool _byPointer = false;
};

// The same record asked for from QML, by what gives the keys back to an item later (a page shown
// again): keys a click put there come back without the ring.
class FocusArrivalsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(FocusArrivals)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE bool byPointer(QQuickItem* item) const
    {
        const auto* arrivals = FocusArrivals::instance();
        return item && arrivals && arrivals->byPointer(item);
    }
    Q_INVOKABLE bool lastPressByPointer() const
    {
        const auto* arrivals = FocusArrivals::instance();
        return arrivals && arrivals->lastPressByPointer();
    }
};
