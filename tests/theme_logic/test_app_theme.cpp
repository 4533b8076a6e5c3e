#include "test_env.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "theme/bundled_fonts.h"
#include "theme/provider_icons.h"
#include "theme/strip_palette.h"
#include "state/app_scope.h"

#include <QFontInfo>
#include <QSignalSpy>

class TestAppTheme : public QObject {
    Q_OBJECT
    TestEnv env;
    // Members are initialised in the order they are declared, so env is built before the singleton
    // is first asked for here. This is a reference, not a copy: whatever a case sets is seen by
    // the next one.
    AppTheme& theme = AppTheme::instance();

private slots:
    // A status colour drawn as text reaches the ratio asked on its surface, lightened on a dark
    // card and darkened on a light one, its hue kept; one that already reads stays as it is.
    void legibleOnReachesTheRatio_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("surface");
        // QTest wants a row's value to have exactly the column's type, which is why the icon row
        // says 3.0; a plain 3 would be an int and be rejected.
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("unchanged");
        QTest::newRow("paused grey on the dark card") << QColor("#8C837A") << QColor("#2D2D2D") << 4.5 << false;
        QTest::newRow("approved green on the dark card") << QColor("#0F7B0F") << QColor("#2D2D2D") << 4.5 << false;
        QTest::newRow("indigo on the dark card, an icon") << QColor("#3D4A94") << QColor("#2D2D2D") << 3.0 << false;
        QTest::newRow("paused grey on a cream fill") << QColor("#8C837A") << QColor("#FBF1E3") << 4.5 << false;
        QTest::newRow("rejected red on a pink fill") << QColor("#E53E3E") << QColor("#FFEDED") << 4.5 << false;
        QTest::newRow("indigo on the light card already reads") << QColor("#3D4A94") << QColor("#FAF8F5") << 4.5 << true;
    }
    void legibleOnReachesTheRatio()
    {
        QFETCH(QColor, color);
        QFETCH(QColor, surface);
        QFETCH(qreal, ratio);
        QFETCH(bool, unchanged);
        const QColor out = AppTheme::legibleOn(color, surface, ratio);
        QVERIFY2(AppTheme::contrastRatio(out, surface) >= ratio,
                 qPrintable(out.name() + QStringLiteral(" at ") + QString::number(AppTheme::contrastRatio(out, surface))));
        // Both sides are bool, so this also fails when a row marked as changing comes back
        // untouched. QColor equality compares the colour's spec as well as its values, hence
        // toRgb() on the input.
        QCOMPARE(out == color.toRgb(), unchanged);
        // A near-grey has no dependable hue, so it is left out below a saturation of 0.05. The
        // paused grey still counts: its channels run from 122 to 140, giving 18 / (510 - 262),
        // about 0.07. Hue is a fraction of a full turn, so 0.02 allows 7.2 degrees.
        if (!unchanged && color.hslSaturationF() > 0.05)
            QVERIFY2(std::abs(out.hslHueF() - color.hslHueF()) < 0.02, qPrintable(out.name()));
    }
    // QTest runs this after every test function and data row, also when one fails halfway. Without
    // it a forced mode would leak into themeModeOfTheProviderSwitchesLive, which sets no override
    // and expects the provider to decide.
    void cleanup() { theme.setModeOverride({}); }

    // The brand's blue drawn as words or marks reads on the pages and cards of either theme.
    void primaryTextReads_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("light") << "light";
        QTest::newRow("dark") << "dark";
    }
    void primaryTextReads()
    {
        QFETCH(QString, mode);
        theme.setModeOverride(mode);
        // primaryText() is asked after the override, so one colour per mode has to read on all
        // three surfaces; changing any of them can break this case.
        for (const QColor& surface : {theme.bg(), theme.bgSecondary(), theme.bgCard()})
            QVERIFY2(AppTheme::contrastRatio(theme.primaryText(), surface) >= 4.5,
                     qPrintable(theme.primaryText().name() + QStringLiteral(" on ") + surface.name() + QStringLiteral(" at ") +
                                QString::number(AppTheme::contrastRatio(theme.primaryText(), surface))));
    }

    void tokensFollowTheMode_data()
    {
        // The expected values are written as name(HexArgb) gives them: alpha first, in lower case.
        // "#30ffffff" is white at alpha 0x30, 48 of 255. The strings are compared as text, so
        // upper-case digits would fail.
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("dark");
        QTest::addColumn<QString>("light");
        QTest::newRow("bg") << "bg"
                            << "#ff1e1e1e"
                            << "#fff5f1e8";
        QTest::newRow("bgCard") << "bgCard"
                                << "#ff2d2d2d"
                                << "#fffaf8f4";
        QTest::newRow("txtPrimary") << "txtPrimary"
                                    << "#ffb8b8b8"
                                    << "#ff1a1a1a";
        QTest::newRow("bdrNeutral") << "bdrNeutral"
                                    << "#30ffffff"
                                    << "#20000000";
        QTest::newRow("dividerClr") << "dividerClr"
                                    << "#ff333333"
                                    << "#1a111827";
        QTest::newRow("infoBg") << "infoBg"
                                << "#ff1a2230"
                                << "#ffe1f5fe";
        QTest::newRow("hitlCardBg") << "hitlCardBg"
                                    << "#ff2a2420"
                                    << "#fffdf6f0";
        QTest::newRow("hitlHeaderColor") << "hitlHeaderColor"
                                         << "#d9d97548"
                                         << "#ffbf5a28";
        QTest::newRow("hitlBorderColor") << "hitlBorderColor"
                                         << "#40d97548"
                                         << "#59d97548";
        QTest::newRow("avatarFg") << "avatarFg"
                                  << "#ffffffff"
                                  << "#ffd97548";
        // In both modes this is the avatarFg colour at alpha 0x1f, 31 of 255 or about 12%, so the
        // two rows change together.
        QTest::newRow("avatarBg") << "avatarBg"
                                  << "#1fffffff"
                                  << "#1fd97548";
    }
    void tokensFollowTheMode()
    {
        QFETCH(QString, token);
        QFETCH(QString, dark);
        QFETCH(QString, light);
        // Both modes are checked in one run on the same object, so a token that kept its dark
        // value after the switch would fail at the light comparison.
        theme.setModeOverride(QStringLiteral("dark"));
        QVERIFY(theme.isDark());
        QCOMPARE(theme.token(token).name(QColor::HexArgb), dark);
        theme.setModeOverride(QStringLiteral("light"));
        QVERIFY(!theme.isDark());
        QCOMPARE(theme.token(token).name(QColor::HexArgb), light);
    }

    void hairlineReplacesTheAlpha()
    {
        theme.setModeOverride(QStringLiteral("dark"));
        // bdrNeutral has alpha 0x30 in dark and 0x20 in light, yet the hairline has 0x4d (77 of
        // 255, about 0.3) in both. Scaling the old alpha by 0.3 would give about 14 in dark
        // instead.
        QCOMPARE(theme.bdrHairline().name(QColor::HexArgb), QStringLiteral("#4dffffff"));
        theme.setModeOverride(QStringLiteral("light"));
        QCOMPARE(theme.bdrHairline().name(QColor::HexArgb), QStringLiteral("#4d000000"));
    }

    void themeModeOfTheProviderSwitchesLive()
    {
        QSignalSpy spy(&theme, &AppTheme::themeChanged);
        // Fixes what the platform reports, so that the "system" step below doesn't depend on the
        // machine running the test.
        theme.setPlatformDarkForTesting(false);
        AppScope::instance().theme()->setThemeMode(QStringLiteral("dark"));
        QVERIFY(theme.isDark());
        QCOMPARE(theme.themeMode(), QStringLiteral("dark"));
        AppScope::instance().theme()->setThemeMode(QStringLiteral("light"));
        QVERIFY(!theme.isDark());
        AppScope::instance().theme()->setThemeMode(QStringLiteral("system"));
        QVERIFY(!theme.isDark());
        theme.setPlatformDarkForTesting(true);
        QVERIFY(theme.isDark());
        // The effective mode flips when dark is set, when light is set and when the platform turns
        // dark under "system". Going from light to "system" on a light platform changes nothing
        // visible, so the count is only a lower bound.
        QVERIFY(spy.count() >= 3);
        theme.setPlatformDarkForTesting(std::nullopt);
    }

    void accentAdapted()
    {
        theme.setModeOverride(QStringLiteral("light"));
        QCOMPARE(theme.accentAdapted(AppTheme::accent()), AppTheme::accent());
        theme.setModeOverride(QStringLiteral("dark"));
        const QColor c = theme.accentAdapted(AppTheme::accent());
        // Two steps of slack per channel leave room for rounding in the colour conversion.
        QVERIFY2(std::abs(c.red() - 0xDD) <= 2 && std::abs(c.green() - 0xA8) <= 2 && std::abs(c.blue() - 0x91) <= 2,
                 qPrintable(c.name()));
        // Lightness 0.8 ends at 0.9, not 0.95.
        const QColor light = QColor::fromHslF(0.5, 0.5, 0.8);
        QCOMPARE(qRound(theme.accentAdapted(light).lightnessF() * 100), 90);
        // accentText is opaque by default even from a translucent colour.
        QCOMPARE(theme.accentText(AppTheme::withAlpha(AppTheme::accent(), 0.5)).alpha(), 255);
        // 0.15 * 255 is 38.25, so the alpha expected is 38.
        QCOMPARE(theme.accentBgTint(AppTheme::accent()).alpha(), qRound(0.15 * 255));
    }

    // The forms QML bindings call take the theme as an argument and answer as the plain forms do
    // in that theme.
    void bindingFormsAgree()
    {
        // A translucent colour makes the comparison cover alpha too: with an opaque one, a form
        // that dropped or kept the alpha wrongly could still agree.
        const QColor translucent = AppTheme::withAlpha(QColor(0x3D, 0x4A, 0x94), 0.5);
        for (const bool dark : {false, true}) {
            theme.setModeOverride(dark ? QStringLiteral("dark") : QStringLiteral("light"));
            QCOMPARE(AppTheme::accentAdaptedFor(dark, translucent), theme.accentAdapted(translucent));
            QCOMPARE(AppTheme::accentTextFor(dark, translucent, 0.7), theme.accentText(translucent, 0.7));
            QCOMPARE(AppTheme::accentBgTintFor(dark, translucent), theme.accentBgTint(translucent));
            QCOMPARE(AppTheme::subtleOverlayFor(dark, 0.05), theme.subtleOverlay(0.05));
            QCOMPARE(theme.tokenFor(dark, QStringLiteral("bgCard")), theme.token(QStringLiteral("bgCard")));
        }
        theme.setModeOverride(QString());
    }

    void subtleOverlay()
    {
        theme.setModeOverride(QStringLiteral("dark"));
        // The opacity asked for is the one light mode uses as it is, in black; dark mode answers
        // the same 0.05 with white at 0.08.
        QCOMPARE(theme.subtleOverlay(0.05), AppTheme::withAlpha(Qt::white, 0.08));
        theme.setModeOverride(QStringLiteral("light"));
        QCOMPARE(theme.subtleOverlay(0.05), AppTheme::withAlpha(Qt::black, 0.05));
    }

    void decorationsAndShadows()
    {
        theme.setModeOverride(QStringLiteral("dark"));
        QVariantMap d = theme.cleanCardDecorationThemed();
        QCOMPARE(d.value("color").value<QColor>(), theme.bgCard());
        // At a device pixel ratio of 2 the stored width has to be 0.5, since 0.5 * 2 is one device
        // pixel.
        QCOMPARE(d.value("borderColor").value<QColor>(), theme.bdrHairline());
        // The hairline is one device pixel: half a pixel draws broken in the software renderer.
        QCOMPARE(d.value("borderWidth").toReal() * qGuiApp->devicePixelRatio(), 1.0);
        QCOMPARE(AppTheme::cleanCardDecoration().value("borderWidth").toReal(), d.value("borderWidth").toReal());
        QCOMPARE(d.value("radius").toReal(), 16.0);
        // A dark card carries no shadow, although shadowThemedMd() still gives one in the same
        // mode.
        QVERIFY(d.value("shadows").toList().isEmpty());
        QCOMPARE(theme.shadowThemedMd().size(), 1);
        theme.setModeOverride(QStringLiteral("light"));
        QCOMPARE(theme.shadowThemed().size(), 3);
        // fromRgba() keeps the alpha byte, here 4 of 255, which the QColor constructor taking a
        // QRgb would ignore. The parentheses stop the preprocessor from splitting the braces at
        // their commas into extra macro arguments.
        QCOMPARE(theme.shadowThemed().at(1), (BoxShadow{QColor::fromRgba(0x04000000), 0, 4, 16, -2}));
        // The override keys differ from the keys of the result: borderRadius comes back as radius,
        // and backgroundColor as color.
        d = theme.cleanCardDecorationThemed({{"borderRadius", 6}, {"backgroundColor", QColor(Qt::red)}});
        QCOMPARE(d.value("radius").toReal(), 6.0);
        QCOMPARE(d.value("color").value<QColor>(), QColor(Qt::red));
        QCOMPARE(d.value("shadows").toList().size(), 3);
        // The unthemed form keeps its own translucent fill, alpha 0x0A or 10 of 255, whatever card
        // colour the mode has.
        QCOMPARE(AppTheme::cleanCardDecoration().value("color").value<QColor>(), QColor::fromRgba(0x0A2D8B3D));
    }

    void textStyles_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<qreal>("spacing");
        QTest::addColumn<qreal>("height");
        QTest::newRow("displayLarge") << "displayLarge" << 38 << 700 << -0.2 << 1.2;
        QTest::newRow("headlineSmall") << "headlineSmall" << 18 << 600 << 0.2 << 1.4;
        QTest::newRow("bodyMedium") << "bodyMedium" << 16 << 400 << 0.2 << 1.55;
        QTest::newRow("bodySmall") << "bodySmall" << 14 << 300 << 0.25 << 1.4;
        QTest::newRow("labelSmall") << "labelSmall" << 12 << 300 << 0.6 << 1.4;
    }
    void textStyles()
    {
        QFETCH(QString, slot);
        QFETCH(int, size);
        QFETCH(int, weight);
        QFETCH(qreal, spacing);
        QFETCH(qreal, height);
        // Spacing read back from the font is inexact: 0.2 px is 12.8 steps of 1/64, so 12 steps
        // give 0.1875, off by 0.0125 and within the 1/64 allowed.
        const QFont f = theme.font(slot);
        QCOMPARE(f.pixelSize(), size);
        QCOMPARE(int(f.weight()), weight);
        // The font keeps spacing in 1/64 px steps; the style itself holds the exact value.
        QVERIFY(std::abs(f.letterSpacing() - spacing) <= 1.0 / 64);
        QCOMPARE(AppTheme::textStyle(slot)->letterSpacing, spacing);
        QCOMPARE(theme.lineHeight(slot), height);
        // family() gives the name that was requested, not the font drawn; the next case uses
        // QFontInfo to learn what it resolves to.
        QCOMPARE(f.family(), QStringLiteral("NeueHaasGrotesk"));
        // A weight passed in wins over the slot's own: labelSmall is 300 by itself and 600 here.
        QCOMPARE(int(theme.font(slot, 600).weight()), 600);
    }

    void embeddedFontStandsInForTheDesignFamily()
    {
        // The app's own copies are found and loaded, not only whatever the machine has installed.
        QVERIFY(!BundledFonts::file(QStringLiteral("Inter-Regular.otf")).isEmpty());
        // Loading has to come before the QFontInfo checks, which resolve against the fonts the
        // application knows at that moment.
        QVERIFY(BundledFonts::loadUiFonts());
        QCOMPARE(QFontInfo(theme.font("bodyMedium")).family(), QStringLiteral("Inter"));
        QCOMPARE(QFontInfo(QFont(AppTheme::monoFontFamily())).family(), QStringLiteral("JetBrains Mono"));
    }

    void providerIcons()
    {
        // The lookup ignores case, and a key need not match its file's name: meta_ads shares the
        // facebook icon. An unknown key gives the fallback passed in, or an empty string when
        // there is none.
        QCOMPARE(providerIconAsset("LinkedIn"), QStringLiteral("assets/icons/linkedin.svg"));
        QCOMPARE(providerIconAsset("X"), QStringLiteral("assets/icons/x.svg"));
        QCOMPARE(providerIconAsset("meta_ads"), QStringLiteral("assets/icons/facebook.svg"));
        QCOMPARE(providerIconAsset("rtsp_camera"), QStringLiteral("assets/icons/automated.svg"));
        QCOMPARE(providerIconAsset("", "assets/icons/website.svg"), QStringLiteral("assets/icons/website.svg"));
        QCOMPARE(providerIconAsset("myspace"), QString());
        QCOMPARE(providerIconAsset("myspace", "assets/icons/updates.svg"), QStringLiteral("assets/icons/updates.svg"));
        // Every asset the table names is embedded.
        for (const char* key :
             {"twitter", "youtube", "facebook", "instagram", "linkedin", "reddit", "news", "newspaper", "telegram", "whatsapp",
              "medium", "pinterest", "tiktok", "snapchat", "quora", "github", "email", "connection"})
            QVERIFY2(QFile::exists(":/" + providerIconAsset(key)), key);
    }

    void stripColors()
    {
        QCOMPARE(stripColorFor(""), QColor(0x13, 0x03, 0x03));
        QCOMPARE(paletteHash("a"), 97);
        // The colour is picked by the hash modulo the palette's length: 97 % 12 is 1, the second
        // entry. Adding or removing a colour means changing the 12 here.
        QCOMPARE(stripColorFor("a"), stripPalette().at(97 % 12));
        // A surrogate pair counts as one code point.
        QCOMPARE(paletteHash(QString::fromUtf8("😀")), 0x1F600);
        // Long keys stay within 31 bits.
        const int h = paletteHash(QString(500, QLatin1Char('z')));
        // A hash that ran into the sign bit would be negative, and so could its remainder, which
        // is no valid index into the palette.
        QVERIFY(h >= 0);
        QCOMPARE(stripColorFor("same key"), stripColorFor("same key"));
    }
};

// The class is declared in a .cpp file, so its moc output has to be included below, after the
// class, for Q_OBJECT to link.
APP_TEST_CLASS(TestAppTheme)
#include "test_app_theme.moc"
