#pragma once
// The toolkit's focus chain follows the order a list's items were made in, and a ListView makes
// its rows as they come near sight: a row scrolled away and made again comes after the rows below
// it, and Tab from it leaves the list past them (a chat answer made again above a tall approval
// card sent Tab from its copy button out of the transcript, past the card's buttons). This keeps
// the items of `view` in the rows' order (its header, the rows by their `index`, its footer)
// each time one is made, so that Tab and Shift+Tab go through the rows as they stand on screen.
// A delegate with required properties must declare `required property int index` to be ordered.
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class ListRowOrder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged)
public:
    explicit ListRowOrder(QObject* parent = nullptr);

    QQuickItem* view() const { return _view; }
    void setView(QQuickItem* view);

    // Puts the view's items in the rows' order now.
    Q_INVOKABLE void order();

signals:
    void viewChanged();

private:
    void orderSoon();

    QPointer<QQuickItem> _view;
    QMetaObject::Connection _children;
    bool _queued = false;
};
