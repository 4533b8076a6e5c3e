#pragma once
// Where the platform's file dialogs open: the user's documents folder, or their home folder when
// there is none. Left unset, a dialog opens in the process's working directory, which on a
// desktop is wherever the app was started from (its install folder, a shortcut's folder).
#include "core/qml_properties.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class FileFolders : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // As a file URL, for a dialog's folder.
    CONSTANT_PROPERTY(QUrl, startFolder, QUrl::fromLocalFile(startFolderPath()))
public:
    static FileFolders& instance();
    static FileFolders* create(QQmlEngine*, QJSEngine*);

    static QString startFolderPath();

private:
    FileFolders() = default;
};
