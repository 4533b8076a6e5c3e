#pragma once
// Pure rules behind the design-system views: page windows, sort cycles, relative times, icon
// choices, centring widths and popup placement. QML reads them through the UiLogic singleton; the
// rules are tested here without a view.
#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <utility>

class QQmlEngine;
class QJSEngine;

enum class PopupAlign { start, end, center };
enum class ElegantSortDirection { ascending, descending };

struct ElegantTableSort {
    int columnIndex = 0;
    ElegantSortDirection direction = ElegantSortDirection::descending;
    bool operator==(const ElegantTableSort&) const = default;
};

// The stretch an edit changed: in the text after it, [start, end) replaced what `restore` held
// before. Putting `restore` back over that stretch undoes the edit and leaves the rest alone.
struct EditSpan {
    int start = 0;
    int end = 0;
    QString restore;
};

struct PopupPosition {
    qreal left = 0;
    qreal top = 0;
    bool above = false;
};

namespace UiRules {
// The numbered-page window of a pagination footer; 0 stands for a gap ("…").
QList<int> windowedPages(int currentPage, int totalPages);
// The next sort after a tap on the header of `column`: none → descending → ascending → none.
std::optional<ElegantTableSort> nextSort(const std::optional<ElegantTableSort>& current, int column);
// "Just now", "5m ago", "3h ago", "6d ago", else "07 Mar" (day and month of the timestamp's own zone).
QString relativeTime(const QDateTime& timestamp, const QDateTime& now);
// The middle of the short relative times: "5m ago", "3h ago", "2d ago" for an age of at least a
// minute and under `days` days; nothing outside that (each list words the rest its own way).
std::optional<QString> shortAge(qint64 minutes, qint64 days);
// The document row's age: "3d ago", "2h ago", "Just now", "12m ago".
QString formattedCreatedAt(const QDateTime& created, const QDateTime& now);
// The icon name of a notification type (see the notification row's table); none → "bell".
QString notificationIcon(const QString& type);
// The icon asset of an update's platform ("news" reads as "newspaper"), website icon as fallback.
QString updateIconPath(const QString& platform);
QString authorDateLine(const QString& author, const QString& date);
// A time of day in the locale's short form, to the minute: some locales' short form (the "C"
// one's among them) carries seconds, which a time picked to the minute never has.
QString timeOfDay(int hour, int minute, const QLocale& locale);
// The width below which centred content gives up its side room rather than shrink further.
inline constexpr qreal kReadableContentWidth = 600;
// How far a page keeps its cards, fields and texts from the pane's edges at every width.
inline constexpr qreal kPageMargin = 16;
// The width rows centre at on a wide window: w − 2·inset clamped to 0..max, where the side room
// shrinks (to none) as far as it must to keep the content at kReadableContentWidth (or max, if
// smaller); the parent's width still limits the result.
qreal centeredWidth(qreal available, qreal maxContentWidth, qreal sideInset);
// Where an elegant popup opens. `menuHeight` is the height the menu draws; without it (0) the
// height is guessed from the item count (48 a row and 16), which is only right for tall rows.
// Opening below, a menu that would pass the window's bottom moves up to stay inside it.
PopupPosition elegantPopupPosition(const QRectF& anchor, const QSizeF& available, qreal menuWidth, PopupAlign align,
                                   int itemCount, qreal menuHeight = 0);
// The same for a menu at a point; `menuSize` the size it draws (an empty size: guessed from the
// item count, 40 a row and 12, at least 180 wide).
QPointF customPopupPosition(const QPointF& position, const QSizeF& window, int itemCount, const QSizeF& menuSize = {});
bool isWebUrl(const QString& url);
// The span `after` differs from `before` in: the longest common start, then the longest common
// end of what is left (never overlapping the start), so a typed letter among equal ones is found
// where the caret left it.
EditSpan changedSpan(const QString& before, const QString& after);
// Characters in a text as the service counts a limited text: Unicode code points, so an emoji or
// another character past the first 65,536 (two UTF-16 units) is one, and so is a lone half of a
// pair (it reaches the service as one replacement character).
int characterCount(QStringView text);
// The text's first `limit` characters (all of it below 1): never cut between a pair's halves.
QString firstCharacters(const QString& text, int limit);
// What to take out of a text `excess` characters over its limit, as [start, end) in the text's
// UTF-16 positions (what a text editor's caret and remove() use): the characters put in last
// before the caret, or the text's last ones when fewer stand before it. Always whole characters;
// nothing when the text is not over.
std::optional<std::pair<int, int>> overflowSpan(const QString& text, int caret, int excess);
}  // namespace UiRules

// The graphics the windows draw with, and the camera's web view's graphics context.
namespace WebGraphics {
// Before the application object: on a machine whose only OpenGL is a software rasteriser (Linux
// with no GPU render node, or one forced to software), the windows draw through Qt Quick's own
// software renderer and no OpenGL is set up, so a start loads no OpenGL stack; the web engine then
// composites in software and gets its context only when a web view is first made. Elsewhere the
// web engine shares the windows' OpenGL, which must be allowed before the application object. A
// backend named in QT_QUICK_BACKEND or QSG_RHI_BACKEND is kept.
void chooseForStart();
// The context the web engine needs, made now when the windows draw in software and none exists
// yet; true when a web view can be made. False too where the web engine would refuse to start
// and end the process with it (below): the camera then shows its failed state and the app goes on.
bool prepareForWebView();
// Whether the web engine starts on this machine: on Linux its browser refuses to run as root
// without its sandbox switched off (QTWEBENGINE_DISABLE_SANDBOX=1, or --no-sandbox among the
// Chromium flags or the arguments), and ends the whole process. The app never switches the
// sandbox off itself.
bool engineCanStart(bool runningAsRoot, const QString& sandboxDisabledVariable, const QString& chromiumFlags,
                    const QStringList& arguments);
}  // namespace WebGraphics

class UiLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal pageMargin READ pageMargin CONSTANT)
public:
    static UiLogic& instance();
    static UiLogic* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE QVariantList windowedPages(int currentPage, int totalPages) const;
    // The next sort as {columnIndex, direction: "ascending"|"descending"}, or an empty map for none.
    // `direction` is the current sort's direction ("" for none).
    Q_INVOKABLE QVariantMap nextSort(int sortColumn, const QString& direction, int tappedColumn) const;
    // The app's clock (utils/app_clock.h): views never read the real clock through JavaScript's Date.
    Q_INVOKABLE QDateTime now() const;
    Q_INVOKABLE qint64 nowMs() const;
    Q_INVOKABLE QString relativeTime(const QDateTime& timestamp) const;
    Q_INVOKABLE QString formattedCreatedAt(const QDateTime& created) const;
    Q_INVOKABLE QString notificationIcon(const QString& type) const;
    Q_INVOKABLE QString updateIconPath(const QString& platform) const;
    Q_INVOKABLE QString authorDateLine(const QString& author, const QString& date) const;
    // UiRules::timeOfDay in the locale of that name (a QML locale's `name`).
    Q_INVOKABLE QString timeOfDay(int hour, int minute, const QString& localeName) const;
    Q_INVOKABLE qreal centeredWidth(qreal available, qreal maxContentWidth = 1280, qreal sideInset = 96) const;
    Q_INVOKABLE bool isExpanded(qreal windowWidth) const { return windowWidth >= 840; }
    qreal pageMargin() const { return UiRules::kPageMargin; }
    // {left, top, above} of an elegant popup in the overlay's coordinates.
    Q_INVOKABLE QVariantMap elegantPopupPosition(const QRectF& anchor, const QSizeF& available, qreal menuWidth,
                                                 const QString& align, int itemCount, qreal menuHeight = 0) const;
    Q_INVOKABLE QPointF customPopupPosition(const QPointF& position, const QSizeF& window, int itemCount,
                                            const QSizeF& menuSize = {}) const;
    Q_INVOKABLE bool isWebUrl(const QString& url) const { return UiRules::isWebUrl(url); }
    // Called right before a web view is made (WebGraphics::prepareForWebView).
    Q_INVOKABLE bool prepareWebView() const { return WebGraphics::prepareForWebView(); }
    // Opens an http or https address in the browser; anything else is refused (returns false).
    Q_INVOKABLE bool openExternal(const QString& url) const;
    Q_INVOKABLE void copyText(const QString& text) const;
    Q_INVOKABLE QString clipboardText() const;
    // "Relevance: 7.5/10".
    Q_INVOKABLE QString relevanceText(double score) const;
    Q_INVOKABLE QString trimmed(const QString& text) const { return text.trimmed(); }
    Q_INVOKABLE QString upper(const QString& text) const { return text.toUpper(); }
    // Local midnight of the day: what the date picker answers.
    Q_INVOKABLE QDateTime startOfDay(const QDateTime& day) const { return day.toLocalTime().date().startOfDay(); }
    // A snapshot URL made unique per reload so that the image is fetched again.
    Q_INVOKABLE QString reloadUrl(const QString& url, int counter) const;
    // Whether `validator` (a QML IntValidator, RegularExpressionValidator, ...) finds `text`
    // invalid: not even the start of an acceptable text. The theme's field keeps such an edit
    // out; no validator refuses nothing.
    Q_INVOKABLE bool refuses(QObject* validator, const QString& text) const;
    // The edit that turned `before` into `after`, to undo it: [start, end, restoreEnd], where
    // `after`'s [start, end) replaced `before`'s [start, restoreEnd).
    Q_INVOKABLE QList<int> changedSpan(const QString& before, const QString& after) const;
    // A limited text control's rules (UiRules above): what it counts, what it keeps of a text
    // given longer than its limit (the text itself when it fits or there is none: -1), and
    // [start, end) to remove from an edit that went `excess` characters past it ([] for none).
    Q_INVOKABLE int characterCount(const QString& text) const { return UiRules::characterCount(text); }
    Q_INVOKABLE QString limitedText(const QString& text, int limit) const;
    Q_INVOKABLE QList<int> overflowSpan(const QString& text, int caret, int excess) const;

private:
    UiLogic() = default;
};
