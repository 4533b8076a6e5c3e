/*
 * Holds display rules as plain functions in UiRules, the graphics set-up for web views in
 * WebGraphics, and a singleton that offers the rules to QML. The rules take time, sizes and locale
 * as arguments; the UiLogic methods fill in the clock's time and turn structs, enums and optionals
 * into maps, strings and lists, with an empty one for no result. WebGraphics works in two steps:
 * chooseForStart() decides at start whether OpenGL contexts are shared, and prepareForWebView()
 * later makes a shared context if that was left out.
 */
#include "theme/logic/ui_logic.h"

#include "theme/provider_icons.h"
#include "utils/created_ago.h"
#include "utils/app_clock.h"
#include "utils/text_characters.h"
#include "utils/web_address.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QOpenGLContext>
#include <QRegularExpression>
#include <QTime>
#include <QQuickWindow>
#include <QGuiApplication>
#include <QJSEngine>
#include <QLocale>
#include <QUrl>
#include <QUrlQuery>
#include <QValidator>
#include <algorithm>
#ifndef Q_OS_WIN
#include <unistd.h>  // geteuid
#endif

namespace UiRules {

// Lists the page numbers for a pager, with 0 standing for a gap. Up to seven pages are listed in
// full. Page 10 of 20 gives 1, 0, 8, 9, 10, 11, 12, 0, 20.
QList<int> windowedPages(int currentPage, int totalPages)
{
    QList<int> out;
    if (totalPages <= 7) {
        for (int p = 1; p <= totalPages; ++p)
            out << p;
        return out;
    }
    QList<int> pages{1};
    // The first and last page are added separately, so the window around the current page leaves
    // them out and no page appears twice.
    for (int p = currentPage - 2; p <= currentPage + 2; ++p)
        if (p > 1 && p < totalPages)
            pages << p;
    pages << totalPages;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0 && pages[i] - pages[i - 1] > 1)
            out << 0;
        out << pages[i];
    }
    return out;
}

// Repeated taps on one column go from descending to ascending to unsorted, and a tap on another
// column starts again at descending.
std::optional<ElegantTableSort> nextSort(const std::optional<ElegantTableSort>& current, int column)
{
    if (!current || current->columnIndex != column)
        return ElegantTableSort{column, ElegantSortDirection::descending};
    if (current->direction == ElegantSortDirection::descending)
        return ElegantTableSort{column, ElegantSortDirection::ascending};
    return std::nullopt;
}

// Rounds down to the largest whole unit, so 1500 minutes give "1d ago". No value means the age is
// under a minute or has reached `days`, and the caller picks its own text.
std::optional<QString> shortAge(qint64 minutes, qint64 days)
{
    if (minutes < 1)
        return std::nullopt;
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("m ago");
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QString::number(hours) + QStringLiteral("h ago");
    if (hours / 24 < days)
        return QString::number(hours / 24) + QStringLiteral("d ago");
    return std::nullopt;
}

QString relativeTime(const QDateTime& timestamp, const QDateTime& now)
{
    // A timestamp in the future gives a negative count and reads "Just now". So does an invalid
    // one, for which secsTo() returns 0, and that keeps the month lookup below from running with
    // month 0.
    const qint64 minutes = timestamp.secsTo(now) / 60;
    if (minutes < 1)
        return QStringLiteral("Just now");
    if (const auto age = shortAge(minutes, 7))
        return *age;
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = timestamp.date();  // in the timestamp's own zone
    return QStringLiteral("%1 %2").arg(d.day(), 2, 10, QLatin1Char('0')).arg(QLatin1String(months[d.month() - 1]));
}

QString formattedCreatedAt(const QDateTime& created, const QDateTime& now) { return createdAgo(created, now); }

QString notificationIcon(const QString& type)
{
    if (type.isEmpty())
        return QStringLiteral("bell");
    static const QList<std::pair<QStringList, QString>> table = {
        {{"NEW_CONVERSATION", "CONVERSATION"}, "chat"},
        {{"CONTENT_READY", "DIGEST_READY", "ARTICLE"}, "document"},
        {{"PENDING_APPROVAL", "PENDING-APPROVAL", "APPROVAL", "TASK", "TODO"}, "approval"},
        {{"CONTENT_PROPOSAL_READY", "CONTENT_PROPOSAL"}, "sparkles"},
        {{"NEW_TWEET", "TWEET", "TWITTER", "X"}, "hash"},
        {{"NEW_NEWS", "NEWS", "NEWSPAPER"}, "newspaper"},
        {{"ONBOARDING", "WELCOME"}, "rocket"},
        {{"ACCOUNT", "PROFILE"}, "person"},
        {{"NEW_YOUTUBE_VIDEO", "YOUTUBE", "VIDEO"}, "play"},
        {{"NEW_FACEBOOK_POST", "FACEBOOK"}, "group"},
        {{"NEW_INSTAGRAM_POST", "INSTAGRAM", "NEW_REEL", "REEL"}, "camera"},
        {{"NEW_REDDIT_POST", "REDDIT"}, "bubbles"},
        {{"NEW_LINKEDIN_POST", "LINKEDIN"}, "briefcase"},
        {{"RESPONSE_SUGGESTION", "SUGGESTION"}, "bulb"},
        {{"WHATSAPP", "MESSAGE"}, "message"},
        {{"TELEGRAM"}, "plane"},
        {{"EMAIL", "MAIL"}, "envelope"},
        {{"CALENDAR", "EVENT"}, "calendar"},
        {{"REMINDER", "ALERT"}, "alert"},
        {{"ANALYTICS", "STATS"}, "chart"},
    };
    const QString key = type.toUpper();
    // Matches whole names regardless of case, and the first row that holds the name wins. An
    // unknown type gets the bell, as an empty one does.
    for (const auto& [keys, icon] : table)
        if (keys.contains(key))
            return icon;
    return QStringLiteral("bell");
}

QString updateIconPath(const QString& platform)
{
    QString key = platform.toLower();
    if (key == QLatin1String("news"))
        key = QStringLiteral("newspaper");
    return providerIconAsset(key, QStringLiteral("assets/icons/website.svg"));
}

QString authorDateLine(const QString& author, const QString& date)
{
    return author.isEmpty() ? date : author + QStringLiteral(" | ") + date;
}

QString timeOfDay(int hour, int minute, const QLocale& locale)
{
    // The seconds go with the separator before them ("HH:mm:ss", "h.mm.ss AP").
    static const QRegularExpression seconds(QStringLiteral("[:.]s{1,2}"));
    const QString format = locale.timeFormat(QLocale::ShortFormat).remove(seconds);
    return locale.toString(QTime(hour, minute), format);
}

qreal centeredWidth(qreal available, qreal maxContentWidth, qreal sideInset)
{
    // A wide window does not make a wide page: beside the rail and a menu column a 900 px window
    // leaves a list about 550 wide, and 96 of side room there would squeeze rows to a strip that
    // cuts their texts between empty margins. So the side room gives way first, down to none,
    // while the content is narrower than a readable width (or than its own maximum, if smaller).
    const qreal readable = std::min(maxContentWidth, kReadableContentWidth);
    // Half of what exceeds the readable width goes to each side, up to sideInset. If the readable
    // width were 600 and the inset 96, then 700 would give 50 a side and 600 of content, and 1000
    // would give 96 a side. The inner max keeps a negative inset from turning the clamp's limits
    // around.
    const qreal room = std::clamp((available - readable) / 2, 0.0, std::max(0.0, sideInset));
    return std::clamp(available - 2 * room, 0.0, maxContentWidth);
}

// Places a menu by its anchor, keeping 8 from the window's edges. Across, it tries the wanted
// alignment, then a flipped one, then a shifted position. Down, it opens below if the menu fits
// there or if there is at least as much room as above.
PopupPosition elegantPopupPosition(const QRectF& anchor, const QSizeF& available, qreal menuWidth, PopupAlign align,
                                   int itemCount, qreal menuHeight)
{
    auto leftFor = [&](PopupAlign a) {
        switch (a) {
        case PopupAlign::start: return anchor.left();
        case PopupAlign::end: return anchor.right() - menuWidth;
        case PopupAlign::center: return anchor.center().x() - menuWidth / 2;
        }
        return anchor.left();
    };
    auto fits = [&](qreal left) { return left >= 8 && left + menuWidth <= available.width() - 8; };
    PopupPosition pos;
    const qreal first = leftFor(align);
    if (fits(first)) {
        pos.left = first;
    } else {
        // Both end and center fall back to start; only start flips to end.
        const qreal flipped = leftFor(align == PopupAlign::start ? PopupAlign::end : PopupAlign::start);
        if (fits(flipped))
            pos.left = flipped;
        else  // no valid range when the window is narrower than the menu: keep it at the margin
            pos.left = std::max(8.0, std::min(first, available.width() - 8 - menuWidth));
    }
    // Until the menu has been measured, its height is estimated from the item count: 3 items give
    // 160. In a window 600 high with an anchor from 500 to 540, the 60 left below is too little,
    // so the menu opens above with its top at 336.
    const qreal estimated = menuHeight > 0 ? menuHeight : itemCount * 48 + 16;
    const qreal below = available.height() - anchor.bottom();
    if (below >= estimated + 8 || below >= anchor.top()) {
        pos.top = anchor.bottom() + 4;
        if (menuHeight > 0)  // a measured menu that would pass the bottom edge moves up, not past 8
            pos.top = std::max(8.0, std::min(pos.top, available.height() - 8 - menuHeight));
    } else {
        pos.above = true;
        pos.top = std::max(8.0, anchor.top() - estimated - 4);
    }
    return pos;
}

// Finds the single replaced stretch between two texts by cutting off their common start and end.
// Putting `restore` in place of start..end in `after` gives `before` again. From "cat" to "cart"
// the span is 2 to 3 with nothing to restore.
EditSpan changedSpan(const QString& before, const QString& after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    // The tail may not reach into the head. From "aa" to "aaa" the head takes 2, and an unlimited
    // tail would also take 2, which would put the end before the start.
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {int(head), int(after.size() - tail), before.mid(head, before.size() - tail - head)};
}

namespace {
// Tells whether a surrogate pair, one character in two UTF-16 units, starts at `at`. The position
// must not be negative, so callers check before they step back.
bool pairAt(QStringView text, qsizetype at)
{
    return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
}
// Where the character ending at `at` starts (a pair's two units go together).
qsizetype characterBefore(QStringView text, qsizetype at) { return at >= 2 && pairAt(text, at - 2) ? at - 2 : at - 1; }
}  // namespace

int characterCount(QStringView text) { return textCharacters(text); }

QString firstCharacters(const QString& text, int limit)
{
    if (limit < 1)
        return text;
    qsizetype at = 0;
    // Counts a pair as one character, so the cut cannot fall between its halves: a letter, a pair
    // and a letter with limit 2 keep three units.
    for (int taken = 0; taken < limit && at < text.size(); ++taken)
        at += pairAt(text, at) ? 2 : 1;
    return text.left(at);
}

// Chooses which characters to drop from a text that is `excess` too long: those just before the
// caret, where typing or pasting put them. For "abcdef" with excess 2, a caret at 4 gives 2 to 4.
std::optional<std::pair<int, int>> overflowSpan(const QString& text, int caret, int excess)
{
    if (excess <= 0 || text.isEmpty())
        return std::nullopt;
    qsizetype end = std::clamp<qsizetype>(caret, 0, text.size());
    if (end > 0 && pairAt(text, end - 1))  // a caret between a pair's halves stands after the pair
        ++end;
    qsizetype start = end;
    int taken = 0;
    for (; taken < excess && start > 0; ++taken)
        start = characterBefore(text, start);
    // Too few characters stand before the caret, so the whole excess comes off the end: "abcdef"
    // with the caret at 1 and excess 2 gives 4 to 6. An excess larger than the text takes all of
    // it.
    if (taken < excess) {
        end = text.size();
        start = end;
        for (taken = 0; taken < excess && start > 0; ++taken)
            start = characterBefore(text, start);
    }
    return std::pair{int(start), int(end)};
}

// Keeps a menu opened at a point inside the window by shifting it, without flipping. In a window
// 400 wide, a menu of 180 opened at 300 moves to 212. The left and top margins are applied last,
// so a menu larger than the window keeps its start in sight.
QPointF customPopupPosition(const QPointF& position, const QSizeF& window, int itemCount, const QSizeF& menuSize)
{
    const qreal width = menuSize.width() > 0 ? menuSize.width() : 180;
    qreal x = position.x();
    if (x + width > window.width() - 8)
        x = window.width() - width - 8;
    if (x < 8)
        x = 8;
    const qreal estimated = menuSize.height() > 0 ? menuSize.height() : itemCount * 40 + 12;
    qreal y = position.y();
    if (y + estimated > window.height() - 8)
        y = window.height() - estimated - 8;
    if (y < 8)
        y = 8;
    return {x, y};
}

bool isWebUrl(const QString& url) { return isWebAddress(url); }

}  // namespace UiRules

// Qt's global share context (QtGui exports them; AA_ShareOpenGLContexts sets one up at start).
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace WebGraphics {

// Has to run before the application object is made, because Qt reads the context sharing attribute
// while constructing it. The graphics API must likewise be set before the first window is drawn.
void chooseForStart()
{
    const QByteArray quickBackend = qgetenv("QT_QUICK_BACKEND");
    bool software = quickBackend == "software" || quickBackend == "softwarecontext";
#ifdef Q_OS_LINUX
    // The device check runs only when neither variable states a choice, so a backend set by the
    // user stays. Render nodes are device files, which QDir lists only with the System filter.
    if (quickBackend.isEmpty() && qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND")) {
        // Mesa with no render node can only rasterise in software (llvmpipe, some 50 MB mapped).
        software = qgetenv("LIBGL_ALWAYS_SOFTWARE") == "1" ||
                   QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty();
        if (software)
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
#endif
    // With software drawing no shared context is set up at start; prepareForWebView() makes one
    // when a web view is first needed.
    if (!software)
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

bool engineCanStart(bool runningAsRoot, const QString& sandboxDisabledVariable, const QString& chromiumFlags,
                    const QStringList& arguments)
{
    if (!runningAsRoot)
        return true;
    // Chromium refuses to run as root with its sandbox on, so one of these three switches must
    // have turned it off. The flag has to stand as a word of its own among the space-separated
    // flags.
    return sandboxDisabledVariable.trimmed() == QLatin1String("1") ||
           chromiumFlags.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QLatin1String("--no-sandbox")) ||
           arguments.contains(QLatin1String("--no-sandbox"));
}

namespace {
bool runningAsRoot()
{
#ifdef Q_OS_WIN
    return false;  // the sandbox there does not depend on the account
#else
    return ::geteuid() == 0;
#endif
}

bool engineStartsHere()
{
    // Worked out at the first call and kept, so the warning is logged once and later changes to
    // the environment have no effect. The application must exist by then, as its arguments are
    // read.
    static const bool starts = [] {
        const bool ok = engineCanStart(runningAsRoot(), qEnvironmentVariable("QTWEBENGINE_DISABLE_SANDBOX"),
                                       qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS"), QCoreApplication::arguments());
        if (!ok)
            qWarning("[WebGraphics] The web engine does not run as root with its sandbox on: camera feeds stay off");
        return ok;
    }();
    return starts;
}
}  // namespace

// Call this before making a web view, and make none if it returns false. Once a shared context is
// in place, later calls return true without making another.
bool prepareForWebView()
{
    if (!engineStartsHere())
        return false;
    if (qt_gl_global_share_context())
        return true;
    // Allowed at start, the context exists unless OpenGL failed there.
    if (QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
        return false;
    // Not allowed: the windows draw without OpenGL, so nothing but the web engine shares this one.
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    // The application owns the context as its parent, so a failed one is deleted here; it would
    // otherwise stay until exit, and each retry would add another.
    if (!context->create()) {
        delete context;
        return false;
    }
    qt_gl_set_global_share_context(context);
    return true;
}

}  // namespace WebGraphics

UiLogic& UiLogic::instance()
{
    // Made at first use and not deleted, so no destructor runs for it while the program shuts
    // down.
    static UiLogic* logic = new UiLogic();
    return *logic;
}

UiLogic* UiLogic::create(QQmlEngine*, QJSEngine*)
{
    // Without this the QML engine could take ownership of the object and delete it, though C++
    // code still uses it.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QVariantList UiLogic::windowedPages(int currentPage, int totalPages) const
{
    QVariantList out;
    for (int p : UiRules::windowedPages(currentPage, totalPages))
        out << p;
    return out;
}

QVariantMap UiLogic::nextSort(int sortColumn, const QString& direction, int tappedColumn) const
{
    std::optional<ElegantTableSort> current;
    // An empty direction or a negative column means the table is unsorted. Any direction other
    // than "ascending" is read as descending, so the next tap on that column gives ascending.
    if (!direction.isEmpty() && sortColumn >= 0)
        current = ElegantTableSort{sortColumn, direction == QLatin1String("ascending") ? ElegantSortDirection::ascending
                                                                                       : ElegantSortDirection::descending};
    const auto next = UiRules::nextSort(current, tappedColumn);
    // An empty map tells QML that the third tap has removed the sort.
    if (!next)
        return {};
    return {{QStringLiteral("columnIndex"), next->columnIndex},
            {QStringLiteral("direction"),
             next->direction == ElegantSortDirection::ascending ? QStringLiteral("ascending") : QStringLiteral("descending")}};
}

QDateTime UiLogic::now() const { return AppClock::now(); }

qint64 UiLogic::nowMs() const { return AppClock::msecsSinceEpoch(); }

QString UiLogic::relativeTime(const QDateTime& timestamp) const { return UiRules::relativeTime(timestamp, AppClock::now()); }

QString UiLogic::formattedCreatedAt(const QDateTime& created) const
{
    return UiRules::formattedCreatedAt(created, AppClock::now());
}

QString UiLogic::notificationIcon(const QString& type) const { return UiRules::notificationIcon(type); }

QString UiLogic::updateIconPath(const QString& platform) const { return UiRules::updateIconPath(platform); }

QString UiLogic::authorDateLine(const QString& author, const QString& date) const
{
    return UiRules::authorDateLine(author, date);
}

QString UiLogic::timeOfDay(int hour, int minute, const QString& localeName) const
{
    return UiRules::timeOfDay(hour, minute, QLocale(localeName));
}

qreal UiLogic::centeredWidth(qreal available, qreal maxContentWidth, qreal sideInset) const
{
    return UiRules::centeredWidth(available, maxContentWidth, sideInset);
}

QVariantMap UiLogic::elegantPopupPosition(const QRectF& anchor, const QSizeF& available, qreal menuWidth, const QString& align,
                                          int itemCount, qreal menuHeight) const
{
    // Any name other than "end" and "center" counts as start.
    const PopupAlign a = align == QLatin1String("end")      ? PopupAlign::end
                         : align == QLatin1String("center") ? PopupAlign::center
                                                            : PopupAlign::start;
    const PopupPosition p = UiRules::elegantPopupPosition(anchor, available, menuWidth, a, itemCount, menuHeight);
    return {{QStringLiteral("left"), p.left}, {QStringLiteral("top"), p.top}, {QStringLiteral("above"), p.above}};
}

QPointF UiLogic::customPopupPosition(const QPointF& position, const QSizeF& window, int itemCount, const QSizeF& menuSize) const
{
    return UiRules::customPopupPosition(position, window, itemCount, menuSize);
}

bool UiLogic::openExternal(const QString& url) const
{
    // Only addresses that pass isWebUrl() are handed to the desktop; anything else returns false
    // and opens nothing.
    if (!UiRules::isWebUrl(url))
        return false;
    return QDesktopServices::openUrl(QUrl(url.trimmed()));
}

void UiLogic::copyText(const QString& text) const
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString UiLogic::clipboardText() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

QString UiLogic::relevanceText(double score) const
{
    return QStringLiteral("Relevance: ") + QString::number(score, 'f', 1) + QStringLiteral("/10");
}

QString UiLogic::reloadUrl(const QString& url, int counter) const
{
    if (!UiRules::isWebUrl(url))
        return {};
    QUrl u(url.trimmed());
    QUrlQuery q(u);
    // The old counter goes first, so repeated reloads do not pile up: the query "a=1&_reload=2"
    // with counter 3 becomes "a=1&_reload=3". A counter of 0 just removes it.
    q.removeAllQueryItems(QStringLiteral("_reload"));
    if (counter > 0)
        q.addQueryItem(QStringLiteral("_reload"), QString::number(counter));
    u.setQuery(q);
    return u.toString();
}

QList<int> UiLogic::changedSpan(const QString& before, const QString& after) const
{
    const auto span = UiRules::changedSpan(before, after);
    // The third number is where the restored text ends, counted in `before`, so the caller can cut
    // it out of `before` from the start position. For "cat" to "cart" the list is 2, 3, 2.
    return {span.start, span.end, span.start + int(span.restore.size())};
}

QString UiLogic::limitedText(const QString& text, int limit) const
{
    if (limit < 1 || text.size() <= limit)  // no more characters than UTF-16 units
        return text;
    return UiRules::firstCharacters(text, limit);
}

QList<int> UiLogic::overflowSpan(const QString& text, int caret, int excess) const
{
    const auto span = UiRules::overflowSpan(text, caret, excess);
    if (!span)
        return {};
    return {span->first, span->second};
}

bool UiLogic::refuses(QObject* validator, const QString& text) const
{
    const auto* check = qobject_cast<const QValidator*>(validator);
    if (!check)
        return false;
    // validate() takes both arguments by reference and may change them, so it gets copies.
    QString copy = text;
    int position = int(copy.size());
    // Intermediate text is accepted, since a half-typed value must be allowed to stand while the
    // user goes on. Without a validator nothing is refused.
    return check->validate(copy, position) == QValidator::Invalid;
}
