#pragma once
// The one source of colour and type for every view. Each colour token is a pair of values, one for
// the dark and one for the light theme; the members read the pair for the brightness in force.
// The brightness follows the app's theme mode ("system", "light" or "dark"); "system" follows
// the platform's colour scheme. Every token notifies on a switch, so bound views recolour live.
#include "core/qml_properties.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;
class ThemeProvider;

struct ColorPair {
    QColor dark;
    QColor light;
    QColor pick(bool isDark) const { return isDark ? dark : light; }
};

// One shadow of a shadow list: colour, offset, blur and spread.
struct BoxShadow {
    QColor color;
    qreal dx = 0;
    qreal dy = 0;
    qreal blur = 0;
    qreal spread = 0;
    bool operator==(const BoxShadow&) const = default;
};

// One base text style of the text theme.
struct TextStyleSpec {
    int size = 16;
    int weight = 400;
    qreal letterSpacing = 0;
    qreal lineHeight = 1.4;  // a multiple of the size
    const char* colorToken = "txtPrimary";
};

// X-list of the plain colour tokens: name, dark, light.
#define APP_THEME_PLAIN_TOKENS(X)                   \
    X(bg, 0xFF1E1E1E, 0xFFF5F1E8)                   \
    X(bgSecondary, 0xFF282828, 0xFFF3F0EA)          \
    X(bgTertiary, 0xFF353535, 0xFFEDE9E0)           \
    X(bgCard, 0xFF2D2D2D, 0xFFFAF8F4)               \
    X(panelSurface, 0xFF2D2D2D, 0xFFE9E3D6)         \
    X(sidebarBackground, 0xFF181818, 0xFFF0ECE3)    \
    X(sidebarBorderColor, 0xFF3C3C3C, 0xFFE4DFD5)   \
    X(chatBubbleUser, 0xFF333333, 0xFFE8E2D2)       \
    X(documentCanvas, 0xFF1F1F1F, 0xFFFFFFFF)       \
    X(documentGridLine, 0xFF333333, 0xFFE5E5E5)     \
    X(shimmerBg, 0xFF222222, 0xFFF5F5F2)            \
    X(shimmerHl, 0xFF363636, 0xFFFFFFFF)            \
    X(txtPrimary, 0xFFB8B8B8, 0xFF1A1A1A)           \
    X(txtSecondary, 0xFF949494, 0xFF555B64)         \
    X(txtTertiary, 0xFF949494, 0xFF676E79)          \
    X(txtMuted, 0xFF5A5A5A, 0xFFD1D5DB)             \
    X(bdrLight, 0xFF3C3C3C, 0xFFEAE7E2)             \
    X(bdrMedium, 0xFF4A4A4A, 0xFFDCD8D0)            \
    X(bdrStrong, 0xFF505050, 0xFFB8B0A4)            \
    X(bdrNeutral, 0x30FFFFFF, 0x20000000)           \
    X(dividerClr, 0xFF333333, 0x1A111827)           \
    X(warmSurfaceClr, 0xFF2D2D2D, 0xFFFCFAF8)       \
    X(warmSurfaceMutedClr, 0xFF282828, 0xFFFAF7F4)  \
    X(warmBorderSubtleClr, 0xFF3C3C3C, 0xFFE8E2DA)  \
    X(warmTextNearBlackClr, 0xFFB8B8B8, 0xFF2D2923) \
    X(warmTextBodyClr, 0xFF949494, 0xFF5C564E)      \
    X(warmTextMutedClr, 0xFF949494, 0xFF746C64)     \
    X(successClr, 0xFF34A853, 0xFF0F7B0F)           \
    X(successBg, 0xFF1A2E1A, 0xFFE1F5E1)            \
    X(warningClr, 0xFFE8A33D, 0xFFCA5D00)           \
    X(warningBg, 0xFF2E2518, 0xFFFFF4E1)            \
    X(errorBg, 0xFF2E1A1A, 0xFFFFE7E8)              \
    X(infoClr, 0xFF4DA3E8, 0xFF0078D4)              \
    X(infoBg, 0xFF1A2230, 0xFFE1F5FE)

// The derived tokens (computed from the accent or other tokens).
#define APP_THEME_DERIVED_TOKENS(X) \
    X(bdrHairline)                  \
    X(fieldFill)                    \
    X(hitlCardBg)                   \
    X(hitlHeaderColor)              \
    X(hitlBorderColor)              \
    X(hitlSeparatorColor)           \
    X(avatarBg)                     \
    X(avatarFg)                     \
    X(primaryText)                  \
    X(errorText)                    \
    X(markedErrorText)              \
    X(successText)

#define APP_THEME_TEXT_SLOTS(X) \
    X(displayLarge)             \
    X(displayMedium)            \
    X(displaySmall)             \
    X(headlineLarge)            \
    X(headlineMedium)           \
    X(headlineSmall)            \
    X(bodyLarge)                \
    X(bodyMedium)               \
    X(bodySmall)                \
    X(labelLarge)               \
    X(labelMedium)              \
    X(labelSmall)

class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    READ_PROPERTY(bool, isDark, themeChanged, _dark)
    READ_PROPERTY(QString, themeMode, themeChanged, _mode)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString monoFontFamily READ monoFontFamily CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    // The width of the theme's hairline borders (chips, cards, fields, menus): one device pixel.
    // A half logical pixel falls between device pixels at a ratio of 1, and the software renderer
    // then draws it broken, with gaps and uneven sides.
    Q_PROPERTY(qreal hairline READ hairline CONSTANT)
    // The "on" colour of switches, check boxes, sliders and selected options, and the fill of the
    // filled buttons: the accent's deeper shade in both themes. The plain accent stands out from the
    // light page by less than 3:1 and carries a white label at only 3.2:1; this shade gives white
    // 4.5:1 and still 3:1 against the dark cards.
    READ_PROPERTY(QColor, controlAccent, themeChanged, controlAccentFor(_dark))
#define APP_THEME_PROP(name, d, l) Q_PROPERTY(QColor name READ name NOTIFY themeChanged)
    APP_THEME_PLAIN_TOKENS(APP_THEME_PROP)
#undef APP_THEME_PROP
#define APP_THEME_PROP(name) Q_PROPERTY(QColor name READ name NOTIFY themeChanged)
    APP_THEME_DERIVED_TOKENS(APP_THEME_PROP)
#undef APP_THEME_PROP
    Q_PROPERTY(QVariantList shadowThemed READ shadowThemedList NOTIFY themeChanged)
    Q_PROPERTY(QVariantList shadowThemedMd READ shadowThemedMdList NOTIFY themeChanged)

public:
    static AppTheme& instance();
    static AppTheme* create(QQmlEngine*, QJSEngine*);

    // Fixed colours, the same in both themes.
    static QColor accent() { return QColor(0xD9, 0x75, 0x48); }
    static QColor primary() { return QColor(0x3D, 0x4A, 0x94); }
    static QColor onPrimary() { return QColor(0xF5, 0xF8, 0xFA); }
    static QColor secondary() { return QColor(0x6A, 0x3D, 0x94); }
    static QColor error() { return QColor(0xE3, 0x2C, 0x2C); }
    // One device pixel in logical pixels at the application's device pixel ratio (1 without one).
    static qreal hairline();

    static QString fontFamily() { return QStringLiteral("NeueHaasGrotesk"); }
    static QString monoFontFamily();
    // Loads every bundled face (UI family, emoji, monospace) and the icon font once and maps the
    // design's family name onto them. Before any text is drawn: the start-up does it while the
    // splash, which has no text, is the window's only content.
    static void registerFonts();

    // Pins the theme mode ("system", "light", "dark") without a theme provider; tests and
    // off-screen renders use it. An empty mode returns to following the app's theme provider.
    Q_INVOKABLE void setModeOverride(const QString& mode);
    // The platform's colour scheme is dark (what "system" follows).
    static bool platformPrefersDark();
    void setPlatformDarkForTesting(std::optional<bool> dark);

#define APP_THEME_GETTER(name, d, l) QColor name() const;
    APP_THEME_PLAIN_TOKENS(APP_THEME_GETTER)
#undef APP_THEME_GETTER
#define APP_THEME_GETTER(name) QColor name() const;
    APP_THEME_DERIVED_TOKENS(APP_THEME_GETTER)
#undef APP_THEME_GETTER

    // The pair of a plain token by name; unknown names give an invalid pair.
    static std::optional<ColorPair> pair(const QString& token);
    Q_INVOKABLE QColor token(const QString& name) const;

    // A colour with its alpha replaced by `alpha` (0..1), not multiplied.
    Q_INVOKABLE static QColor withAlpha(const QColor& color, qreal alpha);
    Q_INVOKABLE QColor accentAdapted(const QColor& color) const;
    Q_INVOKABLE QColor accentText(const QColor& color, qreal alpha = 1.0) const;
    Q_INVOKABLE QColor accentBgTint(const QColor& color) const;
    Q_INVOKABLE QColor subtleOverlay(qreal a) const;
    static QColor controlAccentFor(bool) { return QColor(0xBE, 0x59, 0x28); }
    // The forms for QML bindings, which pass `AppTheme.isDark` as `dark`: a binding is evaluated
    // again when a property it reads changes, and it never sees what a C++ method reads, so a
    // binding over the plain forms above keeps the old theme's colour after a theme change.
    Q_INVOKABLE static QColor accentAdaptedFor(bool dark, const QColor& color);
    Q_INVOKABLE static QColor accentTextFor(bool dark, const QColor& color, qreal alpha = 1.0);
    Q_INVOKABLE static QColor accentBgTintFor(bool dark, const QColor& color);
    Q_INVOKABLE static QColor subtleOverlayFor(bool dark, qreal a);
    Q_INVOKABLE QColor tokenFor(bool dark, const QString& name) const;
    // `color` with its lightness moved away from `surface` (hue and saturation kept) until the two
    // reach `ratio` of contrast (4.5 for text, 3 for icons), or as far as black or white go; a
    // colour that already reaches it comes back as it is. For brand tints drawn as text on a card
    // or on a fill of their own.
    Q_INVOKABLE static QColor legibleOn(const QColor& color, const QColor& surface, qreal ratio = 4.5);
    // The contrast of two opaque colours, 1 to 21, as the accessibility guidelines count it.
    static qreal contrastRatio(const QColor& a, const QColor& b);

    QList<BoxShadow> shadowThemed() const;
    QList<BoxShadow> shadowThemedMd() const;
    static QList<BoxShadow> shadowThemedFor(bool dark);
    static QList<BoxShadow> shadowThemedMdFor(bool dark);
    QVariantList shadowThemedList() const { return toVariant(shadowThemed()); }
    QVariantList shadowThemedMdList() const { return toVariant(shadowThemedMd()); }
    static QVariantList toVariant(const QList<BoxShadow>& shadows);

    // Box decorations as maps: color, borderColor, borderWidth, radius (or radii), shadows.
    Q_INVOKABLE QVariantMap cleanCardDecorationThemed(const QVariantMap& options = {}) const;
    Q_INVOKABLE static QVariantMap cleanCardDecoration();
    Q_INVOKABLE static QVariantMap chipDecoration();
    Q_INVOKABLE QVariantMap bottomSheetDecorationThemed() const;

    // Text styles by text-theme slot. `weight` or `size` below 0 keep the slot's own.
    static std::optional<TextStyleSpec> textStyle(const QString& slot);
    Q_INVOKABLE QFont font(const QString& slot, int weight = -1, qreal size = -1) const;
    Q_INVOKABLE qreal lineHeight(const QString& slot) const;   // multiple of the size
    Q_INVOKABLE QColor styleColor(const QString& slot) const;  // the colour the themes give the slot
    Q_INVOKABLE QVariantMap textStyleMap(const QString& slot) const;
    // The token name of the slot's colour ("txtPrimary"); QML reads AppTheme[name] to stay bound.
    Q_INVOKABLE static QString colorTokenOf(const QString& slot);
    static QFont makeFont(int size, int weight, qreal letterSpacing);
    Q_INVOKABLE QFont customFont(qreal size, int weight, qreal letterSpacing = 0) const;

    // The fixed colour of a semantic tone: critical, warning, success, info, neutral (accent).
    Q_INVOKABLE static QColor toneColor(const QString& tone);
    Q_INVOKABLE static QString providerIconAsset(const QString& provider, const QString& fallback = QString());
    Q_INVOKABLE static QColor stripColorFor(const QString& key);
    // "assets/icons/x.svg" (the asset names of the design) → a URL QML can load.
    Q_INVOKABLE static QString assetUrl(const QString& assetPath);

signals:
    void themeChanged();

private:
    AppTheme();
    void _follow(ThemeProvider* provider);
    void _recompute();
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool _dark = false;
    QString _mode = QStringLiteral("system");
    QString _override;
    std::optional<bool> _platformDarkForTesting;
    QPointer<ThemeProvider> _provider;
    QMetaObject::Connection _providerConnection;
};
