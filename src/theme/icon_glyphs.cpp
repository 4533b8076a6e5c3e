#include "theme/icon_glyphs.h"

#include "theme/bundled_fonts.h"

#include <QHash>

char32_t IconGlyphs::fontCodePoint(int serviceCodePoint)
{
    // Service code point -> Material Design Icons code point (name of the glyph).
    static const QHash<int, char32_t> map = {
        {57808, 0xF134},  // tasks, pending actions: checkbox-marked-circle-outline
        {57443, 0xF0ED},  // calendar, today: calendar
        {57591, 0xF14E},  // decisions, concerns inbox: clipboard-text
        {57745, 0xF535},  // analytics: trending-up
        {57622, 0xF28C},  // conversations: forum
        {57780, 0xF068},  // engine activity: auto-fix
        {57553, 0xF4FE},  // goals: target
        {58021, 0xF336},  // strategies: lightbulb-outline
        {57764, 0xF00F},  // competitors: account-multiple-outline
        {57422, 0xF065},  // mentions: at
        {57576, 0xF352},  // constituencies: map-marker-radius
        {57623, 0xF181},  // public comments: comment-multiple-outline
        {58381, 0xF36A},  // direct messages: message-text-outline
        {57718, 0xF4D2},  // reviews: star-outline
        {57615, 0xF1F0},  // inbox queue: email-outline
        {58323, 0xF449},  // invoices: receipt
        {57860, 0xF114},  // cash position: cash
        {57909, 0xF12A},  // social activity, marketing: chart-line
        {58239, 0xF5F6},  // vendor health: heart-pulse
        {57554, 0xF430},  // issue pulse: pulse
        {57548, 0xF395},  // press, stories, bills: newspaper
        {57759, 0xF017},  // leader spotlight: account-star
        {57765, 0xF4DC},  // floor pulse: store
        {57949, 0xF128},  // production: chart-bar
        {58097, 0xF2E0},  // mortality and health: hospital
        {57641, 0xF073},  // feed and raw materials: barley
        {58048, 0xF4A3},  // reservations: silverware
        {58028, 0xF5B5},  // staff: worker
        {58235, 0xF3D6},  // inventory and wastage: package-variant
        {57514, 0xF1B3},  // revenue: currency-usd
        {58297, 0xF583},  // footfall: walk
        {58342, 0xF1A7},  // inventory health: cube-outline
        {58903, 0xF150},  // attendance: clock
    };
    return map.value(serviceCodePoint, fallback);
}

QString IconGlyphs::glyph(int serviceCodePoint) const
{
    const char32_t cp = fontCodePoint(serviceCodePoint);
    return QString::fromUcs4(&cp, 1);
}

QString IconGlyphs::fontFile() { return BundledFonts::file(BundledFonts::iconFontFile()); }
