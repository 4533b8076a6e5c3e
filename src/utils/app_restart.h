#pragma once
#include <QObject>

// The app-restart counter: raising it makes the root view build a new router and a new scope
// of app-wide state objects. Nothing in the app raises it on its own.
class AppRestart : public QObject {
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY valueChanged)
public:
    static AppRestart& notifier()
    {
        static AppRestart* n = new AppRestart();
        return *n;
    }
    int value() const { return _value; }
    void setValue(int v)
    {
        if (v == _value)
            return;
        _value = v;
        emit valueChanged(v);
    }
    void raise() { setValue(_value + 1); }

signals:
    void valueChanged(int value);

private:
    int _value = 0;
};
