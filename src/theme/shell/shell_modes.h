#pragma once
// The coarse area of the desktop shell a path belongs to, derived from the path alone, and the
// arithmetic of the shell's slots. One table: the conversation paths of the mode table are also
// the surfaces on which the document panel stays attached to its conversation.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class ShellMode { dashboard, conversation, setup, commandCenter, settings, scope };

namespace ShellModes {

struct ModeRow {
    ShellMode mode;
    const char* name;   // as QML reads it
    QStringList paths;  // each matches itself and every path below it
};
// In declaration order: the first matching row wins.
const QList<ModeRow>& table();
QString name(ShellMode mode);

// The mode of a location path (no query), or none.
std::optional<ShellMode> _modeForPath(const QString& path);
// The shell's middle column of a mode: "sidebar", "setup", "commandCenter", "settings", "scope",
// or empty for the dashboard and for no mode.
QString _middleColumnForMode(std::optional<ShellMode> mode);
// The seven conversation paths (and everything below them).
bool _isConversationSurface(const QString& path);
// "/switching" and every path that begins with "/onboarding" are shown bare.
bool isBarePath(const QString& path);

// Rail entries: the icon asset, default label and target route of a mode.
struct RailEntry {
    ShellMode mode;
    QString iconAsset;  // the dashboard entry uses the brand's monogram
    QString label;
    QString route;
};
QList<RailEntry> railEntries();

constexpr double kMiddleColumnWidth = 280;
constexpr double kExpandedMinWidth = 840;
constexpr double kComposerInset = 144;
constexpr double kCenteredMaxWidth = 1280;

// The document panel's width in a window W wide, from the stored width (none: the default).
struct PanelWidth {
    double width;
    double max;
    double defaultWidth;
};
PanelWidth panelSlotWidth(double windowWidth, std::optional<double> storedWidth);
// The width after a drag of dx (to the left widens).
double panelWidthAfterDrag(double currentWidth, double dx, double windowWidth);

// The main pane's bottom inset: clear of the floating composer unless the composer never shows
// on the path or a modal surface is open.
double mainPaneBottomInset(bool composerNeverShown, int openModals);

}  // namespace ShellModes
