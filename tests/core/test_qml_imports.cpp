// Every QML module the app imports is installed on this machine. A module missing at run time is
// not seen at build time (the build links against C++ libraries, not QML modules): the view that
// imports it fails only when a user opens it. This check reads the import lines of every QML file
// of the app, then follows each installed module's own QML files and qmldir, so that a module
// one of them needs (the file dialog's Qt.labs.folderlistmodel) is found missing as well.
#include "build_paths.h"
#include "test_main.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {
// Modules a module loads from C++ with no import line to show it: QtQuick.Dialogs falls back to its
// own QML dialogs where the platform has no native one (always so on Linux without a desktop theme).
const QHash<QString, QStringList> kLoadedAtRunTime{
    {QStringLiteral("QtQuick.Dialogs"), {QStringLiteral("QtQuick.Dialogs.quickimpl")}},
};

struct Import {
    QString uri;
    QString from;  // file:line of the first import seen
};

// "import QtQuick.Controls 2.15 as C" -> "QtQuick.Controls"; quoted (folder, script) imports are not modules.
QList<Import> importsOf(const QString& path)
{
    static const QRegularExpression line(QStringLiteral(R"(^\s*import\s+([A-Za-z_][A-Za-z0-9_]*(?:\.[A-Za-z_][A-Za-z0-9_]*)*))"));
    QList<Import> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    int number = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        ++number;
        const auto m = line.match(QString::fromUtf8(raw));
        if (m.hasMatch())
            out << Import{m.captured(1), QStringLiteral("%1:%2").arg(path).arg(number)};
    }
    return out;
}

QStringList qmlFilesUnder(const QString& root, bool stopAtOtherModules)
{
    QStringList files;
    QDirIterator it(root, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(QFileInfo(path).absolutePath());
        bool skip = false;
        QString walked = root;
        for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            walked += QLatin1Char('/') + part;
            // "+Material" and the like: file selectors of styles the app does not use; "designer":
            // Qt Design Studio's property sheets, never loaded by an app.
            if (part.startsWith(QLatin1Char('+')) || part == QLatin1String("designer") ||
                (stopAtOtherModules && QFileInfo::exists(walked + QStringLiteral("/qmldir")))) {
                skip = true;
                break;
            }
        }
        if (!skip)
            files << path;
    }
    return files;
}

// The app's own module URIs, as its CMake lists declare them.
QSet<QString> ownModules(const QString& sourceDir)
{
    QSet<QString> uris;
    static const QRegularExpression declared(QStringLiteral(R"(app_layer_library\(\s*\S+\s+\S+\s+(App(?:\.[A-Za-z]+)+))"));
    QDirIterator it(sourceDir, {QStringLiteral("CMakeLists.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        auto matches = declared.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext())
            uris << matches.next().captured(1);
    }
    return uris;
}

// The folder of an installed module, or empty.
QString moduleFolder(const QString& uri, const QStringList& importPaths)
{
    const QString relative = QString(uri).replace(QLatin1Char('.'), QLatin1Char('/'));
    for (const QString& base : importPaths) {
        if (base.startsWith(QLatin1String("qrc:")) || base.startsWith(QLatin1Char(':')))
            continue;
        const QString folder = base + QLatin1Char('/') + relative;
        if (QFileInfo::exists(folder + QStringLiteral("/qmldir")))
            return folder;
    }
    return {};
}

// "depends X" / "import X" lines of a qmldir.
QStringList qmldirDependencies(const QString& folder)
{
    QStringList out;
    QFile file(folder + QStringLiteral("/qmldir"));
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        // "optional import" lines (the platforms' own styles) are loaded only where they exist.
        const QStringList words = QString::fromUtf8(raw).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() > 1 && (words[0] == QLatin1String("depends") || words[0] == QLatin1String("import")))
            out << words[1];
    }
    return out;
}

// One line per module that does not resolve: its name and who needs it.
QStringList unresolvedModules(const QString& appQmlRoot, const QSet<QString>& own, const QStringList& importPaths)
{
    QStringList missing;
    QSet<QString> seen;
    QList<Import> pending;
    for (const QString& file : qmlFilesUnder(appQmlRoot, false))
        pending << importsOf(file);
    while (!pending.isEmpty()) {
        const Import next = pending.takeFirst();
        if (seen.contains(next.uri))
            continue;
        seen.insert(next.uri);
        if (own.contains(next.uri))
            continue;
        const QString folder = moduleFolder(next.uri, importPaths);
        if (folder.isEmpty()) {
            missing << next.uri + QStringLiteral(" (imported by ") + next.from + QLatin1Char(')');
            continue;
        }
        for (const QString& uri : qmldirDependencies(folder))
            pending << Import{uri, folder + QStringLiteral("/qmldir")};
        for (const QString& uri : kLoadedAtRunTime.value(next.uri))
            pending << Import{uri, next.uri + QStringLiteral(" at run time")};
        for (const QString& file : qmlFilesUnder(folder, true))
            pending << importsOf(file);
    }
    missing.sort();
    return missing;
}

QStringList engineImportPaths()
{
    QQmlEngine engine;
    return engine.importPathList();
}

// A copy of an import tree made of links, without one module's folder.
bool linkTreeWithout(const QString& from, const QString& to, const QString& leftOut)
{
    QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.absoluteFilePath() == leftOut)
            continue;
        if (leftOut.startsWith(entry.absoluteFilePath() + QLatin1Char('/'))) {
            if (!QDir().mkpath(target) || !linkTreeWithout(entry.absoluteFilePath(), target, leftOut))
                return false;
        } else if (!QFile::link(entry.absoluteFilePath(), target)) {
            return false;
        }
    }
    return true;
}
}  // namespace

class QmlImportsTest : public QObject {
    Q_OBJECT
private slots:
    void everyModuleTheAppImportsIsInstalled()
    {
        const QString src = QString::fromUtf8(build_paths::sourceDir) + QStringLiteral("/src");
        const QSet<QString> own = ownModules(src);
        QVERIFY2(own.contains(QStringLiteral("App.Views")), "the app's own modules were not found in its CMake lists");
        const QStringList missing = unresolvedModules(src, own, engineImportPaths());
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("QML modules not installed (add their packages to scripts/packages.sh):\n") +
                            missing.join(QLatin1Char('\n'))));
    }

    // The same check on a machine without one package, through the module that needs it: the
    // import tree of this machine without Qt.labs.folderlistmodel (qml6-module-qt-labs-folderlistmodel).
    void aModuleMissingBehindAnotherIsNamed()
    {
        const QString qtQml = QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
        const QString leftOut = QDir(qtQml).absoluteFilePath(QStringLiteral("Qt/labs/folderlistmodel"));
        if (!QFileInfo::exists(leftOut + QStringLiteral("/qmldir")))
            QSKIP("Qt.labs.folderlistmodel is not installed here: the check above fails already");
        QTemporaryDir machine;
        QVERIFY(linkTreeWithout(QDir(qtQml).absolutePath(), machine.path(), leftOut));

        // An app whose only QML opens a file dialog, and one importing a module nobody ships.
        QTemporaryDir app;
        QFile dialog(app.filePath(QStringLiteral("SavePage.qml")));
        QVERIFY(dialog.open(QIODevice::WriteOnly));
        dialog.write("import QtQuick\nimport QtQuick.Dialogs as D\nItem { D.FileDialog {} }\n");
        dialog.close();
        QFile other(app.filePath(QStringLiteral("Other.qml")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("import QtQuick 2.15\n  import Vendor.Charts 1.0 as Charts\nItem {}\n");
        other.close();

        const QStringList missing = unresolvedModules(app.path(), {}, {machine.path()});
        QCOMPARE(missing.size(), 2);
        QVERIFY2(missing[0].startsWith(QStringLiteral("Qt.labs.folderlistmodel (imported by ")), qPrintable(missing[0]));
        QVERIFY2(missing[1].startsWith(QStringLiteral("Vendor.Charts (imported by ")) &&
                     missing[1].endsWith(QStringLiteral("Other.qml:2)")),
                 qPrintable(missing[1]));
        // With the package in place, only the module nobody ships is missing.
        QCOMPARE(unresolvedModules(app.path(), {}, {qtQml}).size(), 1);
    }
};

APP_TEST_CLASS(QmlImportsTest)
#include "test_qml_imports.moc"
