#include "theme/bundled_fonts.h"

#include "utils/debug_print.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

namespace {
bool g_uiLoaded = false;
bool g_extraLoaded = false;

QStringList candidateFolders()
{
    // Beside the executable when deployed; the build's copy while developing and testing.
    QStringList dirs;
    if (QCoreApplication::instance())
        dirs << QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
#ifdef APP_FONT_FILE_DIR
    dirs << QStringLiteral(APP_FONT_FILE_DIR);
#endif
    return dirs;
}

// The faces of one family group: the colour emoji and the monospace files by name, the UI family
// is every other face of the folder but the icon font, which the theme registers itself.
enum class Group { Ui, Extra, Other };
Group groupOf(const QString& fileName)
{
    if (fileName == BundledFonts::iconFontFile())
        return Group::Other;
    return fileName.startsWith(QLatin1String("NotoColorEmoji")) || fileName.startsWith(QLatin1String("JetBrainsMono"))
               ? Group::Extra
               : Group::Ui;
}

int loadGroup(Group group)
{
    const QString folder = BundledFonts::folder();
    if (folder.isEmpty()) {
        debugPrint(QStringLiteral("[AppTheme] fonts folder not found"));
        return 0;
    }
    int count = 0;
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.otf"), QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        if (groupOf(name) != group)
            continue;
        // By path, not by its bytes: the font engine maps the file while it reads the face's tables
        // and lets it go, and maps it again only for a face that is drawn.
        if (QFontDatabase::addApplicationFont(dir.filePath(name)) >= 0)
            ++count;
        else
            debugPrint(QStringLiteral("[AppTheme] could not load font ") + name);
    }
    return count;
}
}  // namespace

QString BundledFonts::iconFontFile() { return QStringLiteral("materialdesignicons-webfont.ttf"); }

QString BundledFonts::file(const QString& name)
{
    for (const QString& dir : candidateFolders()) {
        const QString path = dir + QLatin1Char('/') + name;
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

QString BundledFonts::folder()
{
    // Every file ships in the same folder: the first that holds the icon font holds the rest.
    const QString icons = file(iconFontFile());
    return icons.isEmpty() ? QString() : QFileInfo(icons).absolutePath();
}

bool BundledFonts::loadUiFonts()
{
    if (!g_uiLoaded)
        g_uiLoaded = loadGroup(Group::Ui) > 0;
    if (!g_uiLoaded)
        debugPrint(QStringLiteral("[AppTheme] no bundled UI fonts found"));
    return g_uiLoaded;
}

void BundledFonts::loadExtraFonts()
{
    if (g_extraLoaded)
        return;
    g_extraLoaded = true;
    loadGroup(Group::Extra);
}

bool BundledFonts::extraFontsLoaded() { return g_extraLoaded; }
