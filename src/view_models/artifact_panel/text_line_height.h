#pragma once
// Gives every paragraph of a text area's document one proportional line height. Qt Quick's text
// areas have no line height of their own; their document's block format does. New paragraphs
// take the format of the one they split from, so only text that arrives whole (the document's
// first text, a paste) is formatted here, and the first text's formatting is kept out of the undo
// history.
#include "core/qml_properties.h"

#include <QObject>
#include <QPointer>
// Complete here: the document property reaches QML, whose meta-types need the full type.
#include <QQuickTextDocument>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

class TextLineHeight : public QObject {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QQuickTextDocument*, document, setDocument, documentChanged, _document)
    WRITE_PROPERTY(qreal, factor, setFactor, factorChanged, _factor)
public:
    explicit TextLineHeight(QObject* parent = nullptr);

    void setDocument(QQuickTextDocument* document);
    void setFactor(qreal factor);

    // Sets the line height on the paragraphs of the characters from `position` on, `length` long.
    static void apply(QTextDocument* document, int position, int length, qreal factor);

signals:
    void documentChanged();
    void factorChanged();

private:
    void _changed(int position, int removed, int added);

    QPointer<QQuickTextDocument> _document;
    qreal _factor = 1.0;
    bool _applying = false;
};
