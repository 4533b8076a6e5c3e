#pragma once
// The keyboard's place in a list kept across the list being made anew. A page reloads its list
// after an action on a row (the list goes behind its placeholder cards and comes back), or a row's
// answer replaces the rows: the delegates are made again, the item that held the keys is gone and
// the keys fall to the page, so the next Tab would start at its top. This watches the lists inside
// `area` (any ListView or GridView there, and those made later): while the keys are on a row it
// notes the row's record (its `id`, read from the view's model), its place and the control that
// held them; when they fall out of the row to nobody (the row destroyed, hidden or disabled) and
// the keyboard had put them there (also when they went on to a menu or a question over the page
// that leaves them to nobody as it closes), it gives them back, once the rows are in again and the control
// takes the keys, to the same control of the same record's row, or where that row is gone to the
// row now at its place (or the last), by Tab so that its ring shows. Keys a click put there, keys
// taken by anything else meanwhile (a field, another page) and a press of the pointer in between
// leave the focus as it is.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

class ListFocusKeeper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* area READ area WRITE setArea NOTIFY areaChanged)
public:
    explicit ListFocusKeeper(QObject* parent = nullptr);

    QQuickItem* area() const { return _area; }
    void setArea(QQuickItem* area);

    // What `area` shows was made anew (a state's content loaded): a row waiting for the keys may
    // be back.
    Q_INVOKABLE void contentChanged();

signals:
    void areaChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the keys stood: the view, its name (a view made anew is found by it), the row's record
    // id and index, and the name of the control in the row (empty: the row itself).
    struct Place {
        QPointer<QQuickItem> view;
        QString viewName;
        QString id;
        int index = -1;
        QString control;
    };

    void followWindow();
    void focusMoved();
    bool placeOf(QQuickItem* item, Place& place) const;
    bool fellToNobody(QQuickItem* now) const;
    Q_SLOT void giveBackSoon();
    void giveBack();
    void forget();

    QPointer<QQuickItem> _area;
    QPointer<QQuickWindow> _window;
    QMetaObject::Connection _windowFocus;
    // What a give-back waiting for its row listens to.
    QList<QMetaObject::Connection> _waits;
    // The item in a row holding the keys, where it stands, and whether the keyboard put them there.
    QPointer<QQuickItem> _held;
    Place _place;
    bool _inRow = false;
    // The keys went from the row to a menu or question over the page, and are there still.
    bool _inOverlay = false;
    bool _byKeys = false;
    // The keys fell out of that row to nobody: they go back once it is in again.
    bool _pending = false;
    // A key was pressed since the keys fell (a row they reach then is the user's choice).
    bool _inputSinceFall = false;
    bool _queued = false;
};
