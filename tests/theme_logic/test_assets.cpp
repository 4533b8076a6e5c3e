// Every image asset that a QML file or a C++ source names is in the resources and loads: an icon
// named but never shipped shows as an empty square, with no warning.
#include "build_paths.h"
#include "test_main.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>

class TestAssets : public QObject {
    Q_OBJECT

    // The asset paths named in the sources: full "assets/…" literals, and brand files asked for
    // through BrandConfig::asset, which every brand must ship.
    static QSet<QString> namedAssets()
    {
        static const QRegularExpression literal(QStringLiteral("\"(assets/[A-Za-z0-9_./-]+\\.(?:svg|png))\""));
        static const QRegularExpression brandAsset(QStringLiteral("BrandConfig::asset\\(QStringLiteral\\(\"([^\"]+)\"\\)\\)"));
        QSet<QString> names;
        QDirIterator it(QString::fromUtf8(build_paths::sourceDir) + QStringLiteral("/src"),
                        {QStringLiteral("*.qml"), QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (const auto& m : literal.globalMatch(text))
                names << m.captured(1);
            for (const auto& m : brandAsset.globalMatch(text))
                for (const QString& brand : {QStringLiteral("mendara"), QStringLiteral("quorvel")})
                    names << QStringLiteral("assets/%1/%2").arg(brand, m.captured(1));
        }
        return names;
    }

private slots:
    void everyNamedAssetShipsAndLoads()
    {
        const QSet<QString> names = namedAssets();
        // The sign-in page's marks are among them; a scan that finds nothing proves nothing.
        for (const QString& expected :
             {QStringLiteral("assets/icons/x.svg"), QStringLiteral("assets/icons/microsoft.svg"),
              QStringLiteral("assets/mendara/splash_logo.png"), QStringLiteral("assets/quorvel/splash_logo.png")})
            QVERIFY2(names.contains(expected), qPrintable(expected));
        QStringList broken;
        for (const QString& name : names) {
            const QString path = QStringLiteral(":/") + name;
            if (!QFile::exists(path))
                broken << name + QStringLiteral(" (missing)");
            else if (name.endsWith(QLatin1String(".svg")) ? !QSvgRenderer(path).isValid() : QImage(path).isNull())
                broken << name + QStringLiteral(" (does not load)");
        }
        broken.sort();
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
    }
};

APP_TEST_CLASS(TestAssets)
#include "test_assets.moc"
