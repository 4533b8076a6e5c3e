#include "theme/app_theme.h"
#include "theme/bundled_images.h"
#include "theme/button_keys.h"
#include "theme/focus_arrival.h"
#include "theme/focus_in_sight.h"
#include "theme/typing_places.h"

#include "providers/theme_provider.h"
#include "utils/debug_print.h"
#include "state/app_scope.h"
#include "theme/bundled_fonts.h"
#include "theme/icon_glyphs.h"
#include "theme/provider_icons.h"
#include "theme/strip_palette.h"

#include <QEvent>
#include <cmath>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QJSEngine>
#include <QPalette>

namespace {
QColor argb(quint32 v) { return QColor::fromRgba(v); }

const QHash<QString, ColorPair>& plainTokens()
{
    static const QHash<QString, ColorPair> table = [] {
        QHash<QString, ColorPair> t;
#define APP_THEME_ROW(name, d, l) t.insert(QStringLiteral(#name), ColorPair{argb(d), argb(l)});
        APP_THEME_PLAIN_TOKENS(APP_THEME_ROW)
#undef APP_THEME_ROW
        return t;
    }();
    return table;
}

const QHash<QString, TextStyleSpec>& textStyles()
{
    static const QHash<QString, TextStyleSpec> table = {
        {QStringLiteral("displayLarge"), {38, 700, -0.2, 1.2, "txtPrimary"}},
        {QStringLiteral("displayMedium"), {30, 700, 0, 1.25, "txtPrimary"}},
        {QStringLiteral("displaySmall"), {26, 600, 0.1, 1.3, "txtPrimary"}},
        {QStringLiteral("headlineLarge"), {22, 600, 0.1, 1.4, "txtPrimary"}},
        {QStringLiteral("headlineMedium"), {20, 600, 0.15, 1.4, "txtPrimary"}},
        {QStringLiteral("headlineSmall"), {18, 600, 0.2, 1.4, "txtPrimary"}},
        {QStringLiteral("bodyLarge"), {17, 400, 0.2, 1.6, "txtPrimary"}},
        {QStringLiteral("bodyMedium"), {16, 400, 0.2, 1.55, "txtPrimary"}},
        {QStringLiteral("bodySmall"), {14, 300, 0.25, 1.4, "txtSecondary"}},
        {QStringLiteral("labelLarge"), {16, 500, 0.2, 1.4, "txtSecondary"}},
        {QStringLiteral("labelMedium"), {14, 400, 0.2, 1.4, "txtSecondary"}},
        {QStringLiteral("labelSmall"), {12, 300, 0.6, 1.4, "txtTertiary"}},
        // The section style of the surfaces: not a text-theme slot, but named the same way.
        {QStringLiteral("section"), {12, 600, 0.6, 1.3, "txtPrimary"}},
    };
    return table;
}

QVariantMap shadowMap(const BoxShadow& s)
{
    return {{QStringLiteral("color"), s.color},
            {QStringLiteral("dx"), s.dx},
            {QStringLiteral("dy"), s.dy},
            {QStringLiteral("blur"), s.blur},
            {QStringLiteral("spread"), s.spread}};
}
}  // namespace

AppTheme& AppTheme::instance()
{
    static AppTheme* theme = new AppTheme();
    return *theme;
}

AppTheme* AppTheme::create(QQmlEngine* engine, QJSEngine*)
{
    // Every engine that draws the design can read its pictures without probing the image plugins.
    if (engine && !engine->imageProvider(QLatin1String(BundledImageProvider::kProviderId)))
        engine->addImageProvider(QLatin1String(BundledImageProvider::kProviderId), new BundledImageProvider);
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

AppTheme::AppTheme()
{
    registerFonts();
    if (qApp)
        qApp->installEventFilter(this);
    // Every engine that draws the design's buttons gives them the activation keys.
    ButtonKeys::install();
    FocusInSight::install();
    FocusArrivals::install();
    TypingPlaces::install();
    // The theme mode belongs to the app scope's theme provider; a restart replaces the provider.
    connect(&AppScope::instance(), &AppScope::scopeChanged, this, [this] { _follow(AppScope::instance().theme()); });
    _follow(AppScope::instance().theme());
}

void AppTheme::registerFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Every face the app ships is registered here, while the window shows only the splash: a font
    // registered once text is on screen makes Qt Quick drop its font engines and glyph caches, and
    // on the threaded render loop the render thread then frees FreeType faces that the main thread's
    // font cache still lists (each thread keeps its own list), so the next text laid out on the main
    // thread reads a freed face and crashes.
    BundledFonts::loadUiFonts();
    BundledFonts::loadExtraFonts();
    // The icon font is a file beside the app, not a compiled resource.
    if (const QString icons = IconGlyphs::fontFile(); icons.isEmpty() || QFontDatabase::addApplicationFont(icons) < 0)
        debugPrint(QStringLiteral("[AppTheme] could not load the icon font"));
    // The design names its UI family "NeueHaasGrotesk"; the embedded Inter stands in for it. Arabic
    // and Hebrew, which neither Inter nor JetBrains Mono has, come from the bundled Noto faces named
    // ahead of anything the system would pick (its oblique and light faces lack both scripts), and
    // the colour emoji font draws pictographs.
    const QStringList scripts = {QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Sans Hebrew")};
    QFont::insertSubstitutions(fontFamily(),
                               QStringList{QStringLiteral("Inter")} + scripts + QStringList{QStringLiteral("Noto Color Emoji")});
    QFont::insertSubstitutions(QStringLiteral("JetBrains Mono"), scripts + QStringList{QStringLiteral("Noto Color Emoji")});
    // Texts that name no family (plain Text, TextField, Label) inherit the application font, so the
    // UI family is the default everywhere rather than the platform's own.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QFont appFont = QGuiApplication::font();
        appFont.setFamily(fontFamily());
        QGuiApplication::setFont(appFont);
    }
}

QString AppTheme::monoFontFamily()
{
    registerFonts();
    return QStringLiteral("JetBrains Mono");
}

void AppTheme::_follow(ThemeProvider* provider)
{
    if (_provider == provider)
        return;
    disconnect(_providerConnection);
    _provider = provider;
    if (provider)
        _providerConnection = connect(provider, &ThemeProvider::themeModeChanged, this, &AppTheme::_recompute);
    _recompute();
}

void AppTheme::setModeOverride(const QString& mode)
{
    _override = mode;
    _recompute();
}

bool AppTheme::platformPrefersDark()
{
    // Qt 6.4 has no colour-scheme hint: the platform palette's window colour tells a dark scheme.
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightnessF() < 0.5;
}

void AppTheme::setPlatformDarkForTesting(std::optional<bool> dark)
{
    _platformDarkForTesting = dark;
    _recompute();
}

bool AppTheme::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        _recompute();
    return QObject::eventFilter(watched, event);
}

void AppTheme::_recompute()
{
    QString mode = !_override.isEmpty() ? _override : (_provider ? _provider->themeMode() : QStringLiteral("system"));
    bool dark = false;
    if (mode == QLatin1String("dark"))
        dark = true;
    else if (mode == QLatin1String("light"))
        dark = false;
    else {
        mode = QStringLiteral("system");
        dark = _platformDarkForTesting ? *_platformDarkForTesting : platformPrefersDark();
    }
    if (dark == _dark && mode == _mode)
        return;
    _dark = dark;
    _mode = mode;
    emit themeChanged();
}

#define APP_THEME_GETTER(name, d, l) \
    QColor AppTheme::name() const { return _dark ? argb(d) : argb(l); }
APP_THEME_PLAIN_TOKENS(APP_THEME_GETTER)
#undef APP_THEME_GETTER

QColor AppTheme::bdrHairline() const { return withAlpha(bdrNeutral(), 0.3); }
// The fill that marks a borderless field's bounds on a card: black at 2.5 % on the light theme.
// The same black is lost on the dark theme's cards, so the field's edges showed there only while it
// was focused; the dark theme lifts the field with the subtle white overlay instead.
QColor AppTheme::fieldFill() const { return subtleOverlayFor(_dark, 0.025); }
QColor AppTheme::hitlCardBg() const { return _dark ? argb(0xFF2A2420) : argb(0xFFFDF6F0); }
QColor AppTheme::hitlHeaderColor() const { return _dark ? withAlpha(accent(), 0.85) : argb(0xFFBF5A28); }
QColor AppTheme::hitlBorderColor() const { return withAlpha(accent(), _dark ? 0.25 : 0.35); }
QColor AppTheme::hitlSeparatorColor() const { return withAlpha(accent(), _dark ? 0.12 : 0.18); }
QColor AppTheme::avatarBg() const { return _dark ? withAlpha(Qt::white, 0.12) : accentBgTint(accent()); }
QColor AppTheme::avatarFg() const { return _dark ? QColor(Qt::white) : accentText(accent()); }
// The brand's deep blue for words, icons and marks: on the dark theme's cards the plain shade
// stands out by less than 2:1; its shade that reads as text there is used instead.
QColor AppTheme::primaryText() const { return _dark ? legibleOn(primary(), bgCard(), 4.5) : primary(); }
// The error red drawn as words or as the icon beside them. On the dark theme the plain red stands
// out from the page by 3.7:1 and from a card by 3.1:1; its lighter shade that reads as text on the
// lightest surface words sit on there (and so on every darker one) is used instead. A fill behind
// white words keeps the plain red, which white reads on.
QColor AppTheme::errorText() const { return _dark ? legibleOn(error(), bgTertiary(), 4.5) : error(); }
// The red words some pages draw in the design system's own #E53E3E (a task's overdue time, a failed
// step, a document's "FAILED"): that red on the light theme, as those pages always had it, and the
// red for words on the dark, where #E53E3E stands out by less than 4:1.
QColor AppTheme::markedErrorText() const { return _dark ? errorText() : QColor(0xE5, 0x3E, 0x3E); }
// The success green drawn as words (a banner's "OTP sent!"): the light theme's deep green, and on
// the dark theme the shade of its green that reads as text on the lightest surface words sit on.
QColor AppTheme::successText() const { return _dark ? legibleOn(successClr(), bgTertiary(), 4.5) : successClr(); }

std::optional<ColorPair> AppTheme::pair(const QString& token)
{
    const auto& t = plainTokens();
    const auto it = t.find(token);
    if (it == t.end())
        return std::nullopt;
    return *it;
}

QColor AppTheme::token(const QString& name) const
{
    if (const auto p = pair(name))
        return p->pick(_dark);
    const int index = metaObject()->indexOfProperty(name.toLatin1().constData());
    if (index >= 0) {
        const QVariant v = metaObject()->property(index).read(this);
        if (v.canConvert<QColor>())
            return v.value<QColor>();
    }
    return {};
}

QColor AppTheme::withAlpha(const QColor& color, qreal alpha)
{
    QColor c = color;
    c.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return c;
}

QColor AppTheme::accentAdaptedFor(bool dark, const QColor& color)
{
    if (!dark)
        return color;
    float h = 0, s = 0, l = 0, a = 0;
    color.toHsl().getHslF(&h, &s, &l, &a);
    s = std::clamp(s * 0.8f, 0.0f, 1.0f);
    l = std::clamp(l + 0.15f, 0.0f, 0.9f);
    QColor out = QColor::fromHslF(h < 0 ? 0 : h, s, l, a);
    return out.toRgb();
}

QColor AppTheme::accentAdapted(const QColor& color) const { return accentAdaptedFor(_dark, color); }

QColor AppTheme::accentText(const QColor& color, qreal alpha) const { return accentTextFor(_dark, color, alpha); }

QColor AppTheme::accentBgTint(const QColor& color) const { return accentBgTintFor(_dark, color); }

QColor AppTheme::subtleOverlay(qreal a) const { return subtleOverlayFor(_dark, a); }

QColor AppTheme::accentTextFor(bool dark, const QColor& color, qreal alpha)
{
    const QColor adapted = accentAdaptedFor(dark, color);
    if (!dark || !adapted.isValid())
        return withAlpha(adapted, alpha);
    // The brand's deep indigo and purple stay below 4:1 on the dark surfaces even once adapted:
    // lift the lightness further until the text, as drawn at `alpha`, reaches 4.5:1 on the
    // lightest surface text sits on (so on every darker one too), and on that surface washed
    // with the colour's own tint (`accentBgTintFor`), which a selected chip or a badge puts
    // under it; aimed a little above, so the colour rounded to 8 bits a channel as it is drawn
    // still reaches it. Light colours pass as they are.
    const QColor surface = plainTokens().value(QStringLiteral("bgTertiary")).dark;
    const qreal a = std::clamp(alpha, 0.0, 1.0);
    const auto over = [](const QColor& c, qreal ca, const QColor& under) {
        return QColor::fromRgbF(c.redF() * ca + under.redF() * (1 - ca), c.greenF() * ca + under.greenF() * (1 - ca),
                                c.blueF() * ca + under.blueF() * (1 - ca));
    };
    const QColor wash = accentBgTintFor(dark, color);
    const QColor washed = over(wash, wash.alphaF(), surface);
    const auto legible = [&](const QColor& c) {
        return contrastRatio(over(c, a, surface), surface) >= 4.6 && contrastRatio(over(c, a, washed), washed) >= 4.6;
    };
    float h = 0, s = 0, l = 0, unused = 0;
    adapted.toHsl().getHslF(&h, &s, &l, &unused);
    QColor out = adapted;
    for (int step = 1; !legible(out) && step <= 50; ++step)
        out = QColor::fromHslF(h < 0 ? 0 : h, s, std::min(1.0f, l + step * 0.02f)).toRgb();
    return withAlpha(out, alpha);
}

QColor AppTheme::accentBgTintFor(bool dark, const QColor& color)
{
    return withAlpha(accentAdaptedFor(dark, color), dark ? 0.15 : 0.12);
}

namespace {
qreal relativeLuminance(const QColor& c)
{
    const auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}
}  // namespace

qreal AppTheme::contrastRatio(const QColor& a, const QColor& b)
{
    const qreal la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor AppTheme::legibleOn(const QColor& color, const QColor& surface, qreal ratio)
{
    if (!color.isValid() || !surface.isValid() || contrastRatio(color, surface) >= ratio)
        return color;
    float h = 0, s = 0, l = 0, a = 0;
    color.toHsl().getHslF(&h, &s, &l, &a);
    // Towards white on a dark surface, towards black on a light one: whichever end the surface
    // leaves more room to.
    const bool lighten = contrastRatio(Qt::white, surface) >= contrastRatio(Qt::black, surface);
    QColor out = color.toRgb();
    for (int step = 1; step <= 50; ++step) {
        const float moved = std::clamp(lighten ? l + step * 0.02f : l - step * 0.02f, 0.0f, 1.0f);
        out = QColor::fromHslF(h < 0 ? 0 : h, s, moved, a).toRgb();
        if (contrastRatio(out, surface) >= ratio || moved <= 0.0f || moved >= 1.0f)
            break;
    }
    return out;
}

QColor AppTheme::subtleOverlayFor(bool dark, qreal a) { return dark ? withAlpha(Qt::white, a + 0.03) : withAlpha(Qt::black, a); }

QColor AppTheme::tokenFor(bool dark, const QString& name) const
{
    // A derived token is read from the theme as it is now: the binding that passes `dark` runs
    // again on every theme change, so the two agree.
    if (const auto p = pair(name))
        return p->pick(dark);
    return token(name);
}

QList<BoxShadow> AppTheme::shadowThemedFor(bool dark)
{
    if (dark)
        return {};
    return {{argb(0x03000000), 0, 1, 4, 0}, {argb(0x04000000), 0, 4, 16, -2}, {argb(0x02000000), 0, 10, 32, -4}};
}

QList<BoxShadow> AppTheme::shadowThemedMdFor(bool dark)
{
    if (dark)
        return {{argb(0x20000000), 0, 2, 8, 0}};
    return {{argb(0x06000000), 0, 2, 8, -2}, {argb(0x08000000), 0, 10, 28, -4}, {argb(0x04000000), 0, 20, 48, -8}};
}

QList<BoxShadow> AppTheme::shadowThemed() const { return shadowThemedFor(_dark); }
QList<BoxShadow> AppTheme::shadowThemedMd() const { return shadowThemedMdFor(_dark); }

QVariantList AppTheme::toVariant(const QList<BoxShadow>& shadows)
{
    QVariantList out;
    for (const BoxShadow& s : shadows)
        out.append(shadowMap(s));
    return out;
}

qreal AppTheme::hairline()
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return ratio > 0 ? 1.0 / ratio : 1.0;
}

QVariantMap AppTheme::cleanCardDecorationThemed(const QVariantMap& options) const
{
    const QVariant bg = options.value(QStringLiteral("backgroundColor"));
    const QVariant border = options.value(QStringLiteral("borderColor"));
    const QVariant radius = options.value(QStringLiteral("borderRadius"));
    const QVariant shadow = options.value(QStringLiteral("shadow"));
    return {{QStringLiteral("color"), bg.isValid() && !bg.isNull() ? bg.value<QColor>() : bgCard()},
            {QStringLiteral("borderColor"), border.isValid() && !border.isNull() ? border.value<QColor>() : bdrHairline()},
            {QStringLiteral("borderWidth"), hairline()},
            {QStringLiteral("radius"), radius.isValid() && !radius.isNull() ? radius.toReal() : 16.0},
            {QStringLiteral("shadows"), shadow.isValid() && !shadow.isNull() ? shadow.toList() : shadowThemedList()}};
}

QVariantMap AppTheme::cleanCardDecoration()
{
    return {{QStringLiteral("color"), argb(0x0A2D8B3D)},
            {QStringLiteral("borderColor"), argb(0x1F2D8B3D)},
            {QStringLiteral("borderWidth"), hairline()},
            {QStringLiteral("radius"), 16.0},
            {QStringLiteral("shadows"), toVariant(shadowThemedFor(false))}};
}

QVariantMap AppTheme::chipDecoration()
{
    return {{QStringLiteral("color"), argb(0xFFF3F0EA)},
            {QStringLiteral("borderColor"), argb(0x0A000000)},
            {QStringLiteral("borderWidth"), hairline()},
            {QStringLiteral("radius"), 8.0},
            {QStringLiteral("shadows"), QVariantList{}}};
}

QVariantMap AppTheme::bottomSheetDecorationThemed() const
{
    QVariantList shadows;
    if (!_dark)
        shadows.append(shadowMap({argb(0x0A000000), 0, -4, 16, 0}));
    return {{QStringLiteral("color"), bgCard()},  {QStringLiteral("borderColor"), QColor(Qt::transparent)},
            {QStringLiteral("borderWidth"), 0.0}, {QStringLiteral("radius"), 20.0},
            {QStringLiteral("topRadius"), 20.0},  {QStringLiteral("bottomRadius"), 0.0},
            {QStringLiteral("shadows"), shadows}};
}

std::optional<TextStyleSpec> AppTheme::textStyle(const QString& slot)
{
    const auto& t = textStyles();
    const auto it = t.find(slot);
    if (it == t.end())
        return std::nullopt;
    return *it;
}

QFont AppTheme::makeFont(int size, int weight, qreal letterSpacing)
{
    QFont f(fontFamily());
    f.setPixelSize(size);
    f.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
    f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont AppTheme::customFont(qreal size, int weight, qreal letterSpacing) const
{
    return makeFont(qRound(size), weight, letterSpacing);
}

QFont AppTheme::font(const QString& slot, int weight, qreal size) const
{
    const TextStyleSpec spec = textStyle(slot).value_or(TextStyleSpec{});
    return makeFont(size > 0 ? qRound(size) : spec.size, weight > 0 ? weight : spec.weight, spec.letterSpacing);
}

qreal AppTheme::lineHeight(const QString& slot) const { return textStyle(slot).value_or(TextStyleSpec{}).lineHeight; }

QColor AppTheme::styleColor(const QString& slot) const
{
    return token(QString::fromLatin1(textStyle(slot).value_or(TextStyleSpec{}).colorToken));
}

QString AppTheme::colorTokenOf(const QString& slot)
{
    return QString::fromLatin1(textStyle(slot).value_or(TextStyleSpec{}).colorToken);
}

QVariantMap AppTheme::textStyleMap(const QString& slot) const
{
    const TextStyleSpec spec = textStyle(slot).value_or(TextStyleSpec{});
    return {{QStringLiteral("size"), spec.size},
            {QStringLiteral("weight"), spec.weight},
            {QStringLiteral("letterSpacing"), spec.letterSpacing},
            {QStringLiteral("lineHeight"), spec.lineHeight},
            {QStringLiteral("color"), styleColor(slot)}};
}

QString AppTheme::providerIconAsset(const QString& provider, const QString& fallback)
{
    return ::providerIconAsset(provider, fallback);
}

QColor AppTheme::stripColorFor(const QString& key) { return ::stripColorFor(key); }

QString AppTheme::assetUrl(const QString& assetPath)
{
    if (assetPath.isEmpty())
        return {};
    if (assetPath.startsWith(QLatin1String("qrc:")) || assetPath.startsWith(QLatin1String("file:")) ||
        assetPath.startsWith(QLatin1String("http")))
        return assetPath;
    if (assetPath.startsWith(QLatin1Char(':')))
        return QStringLiteral("qrc") + assetPath;
    return QStringLiteral("qrc:/") + assetPath;
}

QColor AppTheme::toneColor(const QString& tone)
{
    if (tone == QLatin1String("critical"))
        return QColor(0xD9, 0x53, 0x4F);
    if (tone == QLatin1String("success"))
        return QColor(0x2D, 0x8B, 0x3D);
    if (tone == QLatin1String("info"))
        return QColor(0x00, 0x78, 0xD4);
    return accent();  // warning and neutral share the accent
}
