#pragma once
// Lets go of a PDF viewer's document without freeing what Qt Quick's image reader may still read.
//
// The pages of a PDF are drawn on the engine's image-reader thread, through a file object the
// document hands out and drops whenever its source changes or it is freed. That thread runs at the
// lowest priority: on a busy machine a page asked for before its view went can be read seconds
// later, and reading the dropped file then crashes. So a viewer's document never changes its
// source, and is never freed: when the viewer lets go of it, the document closes its PDF (under the
// PDF library's own lock, which every page drawing takes, so a page drawn after that comes out
// empty instead); what is kept is a few small objects and the one file handle the pages were read
// through, until the app quits.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PdfDocumentRelease : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Closes `document` (a PdfDocument no view shows any more) once the current event is handled.
    // Where the closing module is missing the document stays open: memory, not a crash.
    Q_INVOKABLE void release(QObject* document);

    // The closing module's file for a run whose executable does not sit beside it (a test's).
    static void setModuleForTesting(const QString& path);
};
