#pragma once
// The text fields of a form view model, each a QString property that notifies formChanged.
#include <QString>

// A text field of a form: a QString property that notifies formChanged.
#define APP_TEXT_PROPERTY(name, setter)                                \
    Q_PROPERTY(QString name READ name WRITE setter NOTIFY formChanged) \
public:                                                                \
    QString name() const { return _##name; }                           \
    void setter(const QString& v)                                      \
    {                                                                  \
        if (v == _##name)                                              \
            return;                                                    \
        _##name = v;                                                   \
        emit formChanged();                                            \
    }                                                                  \
                                                                       \
private:                                                               \
    QString _##name;
