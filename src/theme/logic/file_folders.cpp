/*
 * Gives QML one shared object, kept in C++ ownership so the engine does not delete it, and works
 * out the start folder at each call.
 */
#include "theme/logic/file_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QStandardPaths>

FileFolders& FileFolders::instance()
{
    static FileFolders folders;
    return folders;
}

FileFolders* FileFolders::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QString FileFolders::startFolderPath()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The platform may name a documents folder that does not exist on disk.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}
