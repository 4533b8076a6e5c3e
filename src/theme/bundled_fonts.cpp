#include "theme/bundled_fonts.h"

#include "utils/debug_print.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QResource>

namespace {
bool g_mounted = false;
bool g_uiLoaded = false;
bool g_extraLoaded = false;

bool mount()
{
    if (g_mounted)
        return true;
    const QString rcc = BundledFonts::file(QStringLiteral("app_fonts.rcc"));
    if (rcc.isEmpty() || !QResource::registerResource(rcc)) {
        debugPrint(QStringLiteral("[AppTheme] font resource app_fonts.rcc not found"));
        return false;
    }
    g_mounted = true;
    return true;
}

// The faces of one family group: the colour emoji and the monospace files by name, the UI family
// is everything else.
enum class Group { Ui, Extra };
Group groupOf(const QString& fileName)
{
    return fileName.startsWith(QLatin1String("NotoColorEmoji")) || fileName.startsWith(QLatin1String("JetBrainsMono"))
               ? Group::Extra
               : Group::Ui;
}

bool addFace(const QString& path)
{
    // The resource is stored uncompressed and mapped from its file, so the font engine reads the
    // mapped bytes in place instead of a heap copy of each file.
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.data()) {
        const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                         qsizetype(resource.size()));
        if (QFontDatabase::addApplicationFontFromData(bytes) >= 0)
            return true;
    } else if (QFontDatabase::addApplicationFont(path) >= 0) {
        return true;
    }
    debugPrint(QStringLiteral("[AppTheme] could not load font ") + path);
    return false;
}

int loadGroup(Group group)
{
    if (!mount())
        return 0;
    int count = 0;
    QDirIterator it(QStringLiteral(":/fonts"), QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (groupOf(QFileInfo(path).fileName()) == group && addFace(path))
            ++count;
    }
    return count;
}
}  // namespace

QString BundledFonts::file(const QString& name)
{
    // Beside the executable when deployed; the build's copy while developing and testing.
    QStringList dirs;
    if (QCoreApplication::instance())
        dirs << QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
#ifdef APP_FONT_FILE_DIR
    dirs << QStringLiteral(APP_FONT_FILE_DIR);
#endif
    for (const QString& dir : dirs) {
        const QString path = dir + QLatin1Char('/') + name;
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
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
