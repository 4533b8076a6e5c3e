#pragma once
// Keys taken from `control` by disabling it (while what it started is under way: a save, a
// request, a browser sign-in) come back as keyboard focus: Qt hands them back on enabling for no
// keyboard reason, which would hide the focus ring, so the user would not see where they are to
// go on with Space, Return or Tab. A click never shows the ring: only keys the ring marked count.
// Every theme button has one, and lists show many buttons: a plain object listening to its
// control's signals, rather than a QML object with its own connections and bindings to make.
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class FocusRingKeeper : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // A control of the toolkit (its visualFocus and focusReason are read and set by name); when
    // none is given, the control this is declared in, with no binding to make for it.
    Q_PROPERTY(QQuickItem* control READ control WRITE setControl NOTIFY controlChanged)
    Q_PROPERTY(bool keysTakenByDisabling READ keysTakenByDisabling NOTIFY keysTakenByDisablingChanged)
public:
    explicit FocusRingKeeper(QObject* parent = nullptr);

    QQuickItem* control() const { return _control; }
    void setControl(QQuickItem* control);

    void classBegin() override {}
    void componentComplete() override;
    bool keysTakenByDisabling() const { return _keysTakenByDisabling; }

signals:
    void controlChanged();
    void keysTakenByDisablingChanged();

private slots:
    void visualFocusChanged();

private:
    void setKeysTaken(bool taken);
    void enabledChanged();
    void activeFocusChanged(bool focused);
    // Disabled itself or by a container around it: a disabled focus scope (a Loader, a card) takes
    // the keys before its controls are told they are disabled.
    bool disabled() const;

    QPointer<QQuickItem> _control;
    bool _keysTakenByDisabling = false;
    QList<QMetaObject::Connection> _watch;
};
