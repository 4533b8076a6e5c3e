#pragma once
// The typed-turn rules of the voice conversation page's input: a trimmed, non-empty text is sent
// unless the conversation is working on a turn; an empty field asks to speak instead.
#include "core/qml_properties.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class InteractionInputModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    VALUE_PROPERTY(QString, text, setText, changed, _text)
    VALUE_PROPERTY(bool, isProcessing, setProcessing, changed, _processing)
    READ_PROPERTY(bool, hasText, changed, !_text.trimmed().isEmpty())
public:
    using QObject::QObject;

    // The field's submit action: sends the trimmed text (no attachments) and clears the field.
    Q_INVOKABLE bool submit()
    {
        const QString t = _text.trimmed();
        if (t.isEmpty() || _processing)
            return false;
        emit send(t);
        setText(QString());
        emit clearRequested();
        return true;
    }
    // The pill: nothing while processing, send with text, otherwise speak.
    Q_INVOKABLE void tap()
    {
        if (_processing)
            return;
        if (hasText())
            submit();
        else
            emit voice();
    }

signals:
    void changed();
    void send(const QString& text);
    void voice();
    void clearRequested();

private:
    QString _text;
    bool _processing = false;
};
