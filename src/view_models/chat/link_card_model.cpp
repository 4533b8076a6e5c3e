/*
 * Classifies a link when its href is set and derives the card's type, texts, icon and tap
 * behaviour from that one stored classification. The getters compute their answer on each read, so
 * a change reaches the view only through the two signals. A record card also makes one
 * asynchronous lookup, begun once QML has finished setting the properties. Until it answers, the
 * title falls back to the label and a tap takes the general link route.
 */
#include "view_models/chat/link_card_model.h"

#include "core/app_router.h"
#include "services/entity_lookup_service.h"
#include "services/external_link_opener.h"
#include "utils/debug_print.h"
#include "view_models/chat/chat_view_tools.h"

#include <QUrl>

namespace {
// Relies on the declaration order of LinkKind: each kind up to and including broadcast counts as a
// record. A kind inserted before broadcast becomes a record kind here too.
bool isEntity(LinkKind k) { return int(k) <= int(LinkKind::broadcast); }
bool isFile(LinkKind k) { return k == LinkKind::pdf || k == LinkKind::doc || k == LinkKind::spreadsheet; }

// The last non-empty path segment of a URL.
QString lastSegment(const QString& url)
{
    const QUrl u(url);
    if (!u.isValid())
        return {};
    // Empty parts are skipped so that a trailing slash does not hide the name, and only the path
    // is read: "/files/my%20plan.pdf/?v=2" gives "my plan.pdf".
    const QStringList segments = u.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return segments.isEmpty() ? QString() : segments.last();
}
}  // namespace

LinkCardModel::LinkCardModel(QObject* parent) : QObject(parent) {}

void LinkCardModel::setHref(const QString& href)
{
    if (href == _href)
        return;
    _href = href;
    // The class must be renewed before the signals go out, because bindings re-read the type, name
    // and icon from it at once.
    _class = classifyLink(href);
    emit inputChanged();
    emit stateChanged();
    startFetch();
}

void LinkCardModel::setLabel(const QString& label)
{
    if (label == _label)
        return;
    _label = label;
    emit inputChanged();
    // The title notifies through stateChanged and may show the label, so inputChanged alone would
    // leave it stale.
    emit stateChanged();
}

void LinkCardModel::componentComplete()
{
    // Properties set during creation reach startFetch() too, but it returns until this flag is
    // set.
    _complete = true;
    startFetch();
}

QString LinkCardModel::cardType() const
{
    // A record kind without an id cannot be looked up; it falls through to the switch and becomes
    // "plain".
    if (isEntity(_class.kind) && _class.entityId && !_class.entityId->isEmpty())
        return QStringLiteral("entity");
    switch (_class.kind) {
    case LinkKind::image: return QStringLiteral("image");
    case LinkKind::video: return QStringLiteral("video");
    case LinkKind::pdf:
    case LinkKind::doc:
    case LinkKind::spreadsheet: return QStringLiteral("file");
    default: return QStringLiteral("plain");
    }
}

QString LinkCardModel::kind() const { return EntityLookupService::kindName(_class.kind); }

QString LinkCardModel::fallbackName(LinkKind kind, const QString& url)
{
    const QString segment = lastSegment(url);
    // Some addresses end in a bare "pdf" segment, as in "/papers/123/pdf", which would be a poor
    // name for a file.
    if (isFile(kind) && segment.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("PDF document");
    if (!segment.isEmpty())
        return segment;
    return kind == LinkKind::image   ? QStringLiteral("Image")
           : kind == LinkKind::video ? QStringLiteral("Video")
                                     : QStringLiteral("File");
}

QString LinkCardModel::name() const
{
    // These two types show the label as it is, even when empty; the others try the label, then the
    // classified file name, then the fallback.
    if (cardType() == QLatin1String("entity") || cardType() == QLatin1String("plain"))
        return _label;
    const QString given = _label.isEmpty() ? _class.fileName.value_or(QString()) : _label;
    return given.isEmpty() ? fallbackName(_class.kind, _href) : given;
}

QString LinkCardModel::fileSubtitle(const LinkClassification& c, const QString& url)
{
    // Tested before the extension, which would otherwise reduce the subtitle to "PDF" and lose the
    // notice that the link is temporary.
    if (c.kind == LinkKind::pdf && isSignedExpiringUrl(url))
        return QStringLiteral("PDF · Temporary link. Open to view or download.");
    if (c.extension && !c.extension->isEmpty())
        return c.extension->toUpper();
    switch (c.kind) {
    case LinkKind::pdf: return QStringLiteral("PDF");
    case LinkKind::doc: return QStringLiteral("Document");
    case LinkKind::spreadsheet: return QStringLiteral("Spreadsheet");
    default: return QStringLiteral("File");
    }
}

QString LinkCardModel::subtitle() const
{
    const QString type = cardType();
    if (type == QLatin1String("image"))
        return QStringLiteral("Image");
    if (type == QLatin1String("video"))
        return QStringLiteral("Video");
    if (type == QLatin1String("file"))
        return fileSubtitle(_class, _href);
    if (type == QLatin1String("entity"))
        return _fetchedSubtitle;
    return {};
}

QString LinkCardModel::title() const { return _fetchedTitle.isEmpty() ? _label : _fetchedTitle; }

QString LinkCardModel::affordance() const
{
    const QString type = cardType();
    if (type == QLatin1String("video"))
        return _expanded ? QStringLiteral("chevron") : QStringLiteral("external");
    if (type == QLatin1String("file"))
        return panelWouldOpen() ? QStringLiteral("chevron") : QStringLiteral("external");
    return QStringLiteral("chevron");
}

QString LinkCardModel::entityIcon(LinkKind kind)
{
    switch (kind) {
    case LinkKind::task: return QStringLiteral("assets/icons/ui_check.svg");
    case LinkKind::goal: return QStringLiteral("assets/icons/target.svg");
    case LinkKind::decision: return QStringLiteral("assets/icons/policy.svg");
    case LinkKind::note: return QStringLiteral("assets/icons/notes.svg");
    case LinkKind::subject:
    case LinkKind::contact: return QStringLiteral("assets/icons/ui_person.svg");
    case LinkKind::report:
    case LinkKind::playbook: return QStringLiteral("assets/icons/ui_document.svg");
    case LinkKind::strategy: return QStringLiteral("assets/icons/ui_bulb.svg");
    case LinkKind::inputStream: return QStringLiteral("assets/icons/activity.svg");
    case LinkKind::calendarEvent: return QStringLiteral("assets/icons/ui_calendar.svg");
    case LinkKind::teamMember: return QStringLiteral("assets/icons/ui_group.svg");
    case LinkKind::broadcast: return QStringLiteral("assets/icons/campaign.svg");
    default: return QStringLiteral("assets/icons/files.svg");
    }
}

QString LinkCardModel::icon() const
{
    switch (_class.kind) {
    case LinkKind::image: return QStringLiteral("assets/icons/ui_image.svg");
    case LinkKind::video: return QStringLiteral("assets/icons/ui_video.svg");
    case LinkKind::pdf:
    case LinkKind::doc: return QStringLiteral("assets/icons/ui_document.svg");
    case LinkKind::spreadsheet: return QStringLiteral("assets/icons/ui_xlsx.svg");
    // Record kinds take their icon from entityIcon(), and a kind it does not list gets the general
    // files icon.
    default: return entityIcon(_class.kind);
    }
}

void LinkCardModel::startFetch()
{
    // Once per card, after QML has set its inputs: later changes keep the first result.
    if (!_complete || _fetchStarted || cardType() != QLatin1String("entity"))
        return;
    // Set before the lookup begins, so an href changed while it is pending cannot start a second
    // one.
    _fetchStarted = true;
    if (!EntityPreview::hasFetch(_class.kind)) {
        _loading = false;
        _failed = true;
        emit stateChanged();
        return;
    }
    QPointer<LinkCardModel> self(this);
    const LinkKind k = _class.kind;
    // The id has a value here, since cardType() answers "entity" only for a non-empty one.
    const QString id = *_class.entityId;
    // The lambda captures nothing and takes its values as parameters: those are kept in the
    // coroutine's frame, while captures would go with the temporary lambda at the end of this
    // statement.
    [](QPointer<LinkCardModel> self, LinkKind k, QString id) -> QCoro::Task<void> {
        auto task = EntityLookupService::fetch(k, id);
        const auto display = co_await std::move(task);
        // The card may be destroyed while the lookup is awaited; the QPointer is then null and no
        // member may be touched.
        if (!self)
            co_return;
        self->_loading = false;
        if (display) {
            self->_fetchedTitle = display->title;
            self->_fetchedSubtitle = display->subtitle;
        } else {
            self->_failed = true;
        }
        emit self->stateChanged();
    }(self, k, id);
}

bool LinkCardModel::panelWouldOpen() const { return _expanded && DocumentFormatDetector::fromUrl(_href).has_value(); }

bool LinkCardModel::openInPanel(const QString& title)
{
    if (!_panel)
        return false;
    // An empty title is passed as no title. The true returned below means that a panel was there
    // to take the link, not that the document has loaded.
    _panel->openInBackground(_panel->openFromUrl(_href, DocumentFormatDetector::fromUrl(_href),
                                                 title.isEmpty() ? std::nullopt : std::optional<QString>(title)));
    return true;
}

void LinkCardModel::launch(const char* who) const
{
    // The opener is tried only when linkAction() classes the link as external; a refusal or a
    // failed open leaves just a debug line.
    if (ChatViewTools::linkAction(_href) != QLatin1String("external") || !ExternalLinkOpener::current().open(QUrl(_href)))
        debugPrint(QLatin1String(who) + QStringLiteral(" cannot launch ") + _href);
}

void LinkCardModel::open()
{
    const QString type = cardType();
    if (type == QLatin1String("entity")) {
        // The router is used only after a successful lookup; a tap while loading, after a failure
        // or without a router goes to openLink().
        if (_failed || _loading || !AppRouter::current()) {
            ChatViewTools().openLink(_href);
            return;
        }
        AppRouter::current()->push(_href);
    } else if (type == QLatin1String("image")) {
        if (_expanded)
            openInPanel(_label.isEmpty() ? _class.fileName.value_or(QString()) : _label);
        else
            emit mediaViewerRequested(_href);
    } else if (type == QLatin1String("video")) {
        // The order matters: a narrow window skips the panel and launches directly, and a wide one
        // launches only if openInPanel() finds no panel.
        if (!_expanded || !openInPanel(_label.isEmpty() ? _class.fileName.value_or(QString()) : _label))
            launch("[VideoLinkCard]");
    } else if (type == QLatin1String("file")) {
        // Unlike a video, a file must also have a format that the detector recognises from its
        // address before the panel is tried.
        if (!panelWouldOpen() || !openInPanel(name()))
            launch("[FileLinkCard]");
    } else {
        ChatViewTools().openLink(_href);
    }
}
