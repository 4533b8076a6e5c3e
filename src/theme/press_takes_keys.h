#pragma once
// A press on `button` takes the keys, as a desktop push button does: Space or Return then acts on
// what was pressed, not on the button or control the keys were on before (a Back left there by
// Tab would otherwise take a Return meant for the Submit just clicked). Keys in a text field stay
// there: a Send, a Clear or an Insert beside it is pressed on the way to typing on. The button
// keeps `focusPolicy: Qt.TabFocus`, so the toolkit takes nothing on a press itself; keys given
// here come by the mouse, which shows no focus ring. Every theme button has one, and lists show
// many buttons: a plain object listening to its button's presses, with nothing for QML to make.
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class PressTakesKeys : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // A button of the toolkit (its `pressed` is read by name); when none is given, the button this
    // is declared in, with no binding to make for it.
    Q_PROPERTY(QQuickItem* button READ button WRITE setButton NOTIFY buttonChanged)
public:
    explicit PressTakesKeys(QObject* parent = nullptr);

    QQuickItem* button() const { return _button; }
    void setButton(QQuickItem* button);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void buttonChanged();

private slots:
    void pressedChanged();

private:
    QPointer<QQuickItem> _button;
    QMetaObject::Connection _watch;
};
