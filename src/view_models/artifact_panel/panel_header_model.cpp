#include "view_models/artifact_panel/panel_header_model.h"

#include "services/artifact_panel/artifact_io.h"
#include "services/file_upload_service.h"
#include "utils/debug_print.h"
#include "services/error_translator.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString hashOf(const void* object) { return QString::number(qHash(quintptr(object)) % 100000000u); }

QString iconAssetOf(const QString& glyph)
{
    static const QHash<QString, QString> files{
        {QStringLiteral("document"), QStringLiteral("ui_document")}, {QStringLiteral("table"), QStringLiteral("ui_csv")},
        {QStringLiteral("spreadsheet"), QStringLiteral("ui_xlsx")},  {QStringLiteral("picture"), QStringLiteral("ui_image")},
        {QStringLiteral("video"), QStringLiteral("ui_video")},       {QStringLiteral("music"), QStringLiteral("ui_audio")},
        {QStringLiteral("chat"), QStringLiteral("ui_chat")},         {QStringLiteral("discard"), QStringLiteral("ui_refresh")}};
    return QStringLiteral("assets/icons/") + files.value(glyph, QStringLiteral("ui_document")) + QStringLiteral(".svg");
}

QVariantMap menuItem(const QString& label, const QString& value, const QString& glyph, bool destructive = false)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("value"), value},
            {QStringLiteral("iconAsset"), iconAssetOf(glyph)},
            {QStringLiteral("destructive"), destructive}};
}

// Why a failure happened, in words a user reads: the panel's own texts as they are.
QString friendly(const std::exception& e)
{
    if (const auto* own = dynamic_cast<const ArtifactError*>(&e))
        return own->message;
    return friendlyErrorMessage(e);
}
}  // namespace

ArtifactPanelHeaderModel::ArtifactPanelHeaderModel(QObject* parent) : AsyncViewModel(parent)
{
    _copiedReset.setSingleShot(true);
    _copiedReset.setInterval(linkCopiedMs);
    connect(&_copiedReset, &QTimer::timeout, this, [this] {
        _linkCopied = false;
        emit changed();
    });
}

void ArtifactPanelHeaderModel::setPanel(ArtifactPanelController* panel)
{
    if (panel == _panel)
        return;
    QObject::disconnect(_panelConnection);
    _panel = panel;
    if (panel)
        _panelConnection = connect(panel, &ArtifactPanelController::changed, this, &ArtifactPanelHeaderModel::panelNotified);
    emit panelChanged();
    panelNotified();
}

const OpenArtifact* ArtifactPanelHeaderModel::current() const
{
    return _panel && _panel->current() ? &*_panel->current() : nullptr;
}

void ArtifactPanelHeaderModel::panelNotified()
{
    const OpenArtifact* open = current();
    // Another document resets "Link copied".
    const QString localId = open ? open->localId : QString();
    if (localId != _copiedForLocalId) {
        _copiedForLocalId = localId;
        _copiedReset.stop();
        _linkCopied = false;
    }
    if (open) {
        const bool url = std::holds_alternative<UrlSource>(open->source);
        debugPrint(QStringLiteral("[Header#ctrl") + hashOf(_panel.data()) + QStringLiteral("] build: buffer=") +
                   QString::fromLatin1(open->artifact->metaObject()->className()) + QLatin1Char('#') +
                   hashOf(open->artifact.get()) + QStringLiteral(" isDirty=") + boolText(unsaved()) +
                   QStringLiteral(" canEdit=") + boolText(editable()) + QStringLiteral(" canSave=") + boolText(savingPossible()) +
                   QStringLiteral(" sourceType=") + (url ? QStringLiteral("UrlSource") : QStringLiteral("InlineSource")));
    }
    emit changed();
}

QString ArtifactPanelHeaderModel::layout() const
{
    if (!_panel)
        return {};
    if (_panel->hasOpenArtifact())
        return QStringLiteral("full");
    if (_panel->isLoading() || _panel->error())
        return QStringLiteral("placeholder");
    return {};
}

QString ArtifactPanelHeaderModel::placeholderName() const
{
    const QString name = _panel ? _panel->title() : QString();
    return prettifyFileName(name.isEmpty() ? QStringLiteral("Document") : name);
}

QString ArtifactPanelHeaderModel::glyph() const
{
    const OpenArtifact* open = current();
    if (!open)
        return QStringLiteral("document");
    switch (open->format) {
    case DocumentFormat::csv: return QStringLiteral("table");
    case DocumentFormat::xlsx: return QStringLiteral("spreadsheet");
    case DocumentFormat::image: return QStringLiteral("picture");
    case DocumentFormat::video: return QStringLiteral("video");
    case DocumentFormat::audio: return QStringLiteral("music");
    default: return QStringLiteral("document");
    }
}

QString ArtifactPanelHeaderModel::glyphAsset() const { return iconAssetOf(glyph()); }

QString ArtifactPanelHeaderModel::shareUrl() const
{
    const OpenArtifact* open = current();
    if (!open)
        return {};
    if (const auto* url = std::get_if<UrlSource>(&open->source))
        return url->url;
    return {};
}

QString ArtifactPanelHeaderModel::glyphTooltip() const
{
    if (_linkCopied)
        return QStringLiteral("Link copied");
    const OpenArtifact* open = current();
    const QString title = open ? open->title : QString();
    if (!shareUrl().isEmpty())
        return QStringLiteral("Click to copy link to\n") + title;
    return title;
}

bool ArtifactPanelHeaderModel::editable() const
{
    const OpenArtifact* open = current();
    return open && open->editable();
}

bool ArtifactPanelHeaderModel::unsaved() const
{
    const OpenArtifact* open = current();
    return open && open->editable() && open->editable()->isDirty();
}

bool ArtifactPanelHeaderModel::showModeToggle() const
{
    const OpenArtifact* open = current();
    return open && open->format == DocumentFormat::markdown;
}

bool ArtifactPanelHeaderModel::showCopy() const
{
    const OpenArtifact* open = current();
    return open && (open->format == DocumentFormat::markdown || open->format == DocumentFormat::csv) && open->editable();
}

bool ArtifactPanelHeaderModel::savingPossible() const
{
    const OpenArtifact* open = current();
    const DocumentEditSession* session = _panel ? _panel->editSession() : nullptr;
    return open && open->canSaveToSource() && session && session->leaseToken() && !session->lockedMessage();
}

QString ArtifactPanelHeaderModel::saveTooltip() const
{
    const OpenArtifact* open = current();
    const DocumentEditSession* session = _panel ? _panel->editSession() : nullptr;
    SaveState state;
    state.canSaveToSource = open && open->canSaveToSource();
    state.hasSession = session != nullptr;
    state.leaseSettled = session && session->leaseSettled();
    state.holdsToken = session && session->leaseToken().has_value();
    state.locked = session && session->lockedMessage().has_value();
    state.unsaved = unsaved();
    return saveTooltipFor(state);
}

QString ArtifactPanelHeaderModel::saveTooltipFor(const SaveState& s)
{
    const bool possible = s.canSaveToSource && s.hasSession && s.holdsToken && !s.locked;
    if (possible)
        return s.unsaved ? QStringLiteral("Save") : QStringLiteral("Nothing to save");
    if (s.canSaveToSource && s.hasSession && s.locked)
        return QStringLiteral("Locked by another editor");
    if (s.canSaveToSource && s.hasSession && !s.leaseSettled)
        return QStringLiteral("Preparing to edit");
    return QStringLiteral("Saved copy only");
}

QVariantList ArtifactPanelHeaderModel::downloadItems() const
{
    const OpenArtifact* open = current();
    if (!open)
        return {};
    if (open->format == DocumentFormat::markdown)
        return {menuItem(QStringLiteral("Markdown (.md)"), QStringLiteral("native"), QStringLiteral("document")),
                menuItem(QStringLiteral("PDF (.pdf)"), QStringLiteral("pdf"), QStringLiteral("document")),
                menuItem(QStringLiteral("Word (.docx)"), QStringLiteral("docx"), QStringLiteral("document"))};
    if (open->format == DocumentFormat::csv)
        return {menuItem(QStringLiteral("CSV (.csv)"), QStringLiteral("native"), QStringLiteral("table")),
                menuItem(QStringLiteral("Markdown (.md)"), QStringLiteral("markdown"), QStringLiteral("document"))};
    return {};
}

bool ArtifactPanelHeaderModel::shouldOfferAddToConversation() const
{
    const OpenArtifact* open = current();
    if (!open || !_panel || !_panel->activeConversationId() || !open->editable())
        return false;
    if (open->openedFromConversationId == _panel->activeConversationId())
        return false;
    return !_panel->currentIsBoundToActiveConversation();
}

QVariantList ArtifactPanelHeaderModel::moreItems() const
{
    const OpenArtifact* open = current();
    if (!open || !open->editable())
        return {};
    QVariantList items;
    if (shouldOfferAddToConversation())
        items << menuItem(open->backendArtifactId ? QStringLiteral("Add to conversation")
                                                  : QStringLiteral("Save and add to conversation"),
                          QStringLiteral("addToConversation"), QStringLiteral("chat"));
    items << menuItem(QStringLiteral("Save as new document"), QStringLiteral("saveAsNew"), QStringLiteral("document"));
    if (const auto* xlsx = dynamic_cast<const XlsxBuffer*>(open->artifact.get()); xlsx && xlsx->activeSheetName())
        items << menuItem(QStringLiteral("Export \u201C") + *xlsx->activeSheetName() + QStringLiteral("\u201D as CSV"),
                          QStringLiteral("exportSheetAsCsv"), QStringLiteral("table"));
    if (unsaved())
        items << menuItem(QStringLiteral("Discard changes"), QStringLiteral("discard"), QStringLiteral("discard"), true);
    return items;
}

QString ArtifactPanelHeaderModel::prettifyFileName(const QString& name)
{
    static const QRegularExpression extension(QStringLiteral("\\.[A-Za-z][A-Za-z0-9]{0,7}$"));
    static const QRegularExpression dashes(QStringLiteral("[-_]+"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression upper(QStringLiteral("[A-Z]"));
    QString out = name;
    out.remove(extension);
    out.replace(dashes, QStringLiteral(" "));
    out.replace(blanks, QStringLiteral(" "));
    out = out.trimmed();
    if (out.isEmpty())
        return name;
    if (out.contains(upper))
        return out;
    out[0] = out[0].toUpper();
    return out;
}

QString ArtifactPanelHeaderModel::sheetCsvTitle(const QString& workbookTitle, const QString& sheet)
{
    static const QRegularExpression lastExtension(QStringLiteral("\\.[^.]+$"));
    QString base = workbookTitle;
    base.remove(lastExtension);
    return base + QStringLiteral(" - ") + sheet + QStringLiteral(".csv");
}

QString ArtifactPanelHeaderModel::conversionErrorTitle(const QString& target)
{
    return target == QLatin1String("docx") ? QStringLiteral("Couldn't prepare the Word file just now")
                                           : QStringLiteral("Couldn't prepare the PDF just now");
}

void ArtifactPanelHeaderModel::copyLink()
{
    const QString link = shareUrl();
    if (link.isEmpty())
        return;
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(link);
    _linkCopied = true;
    _copiedReset.start();
    emit changed();
}

void ArtifactPanelHeaderModel::copyContent() { copyContentNow(); }

QCoro::Task<void> ArtifactPanelHeaderModel::copyContentNow()
{
    const OpenArtifact* open = current();
    if (!open || !showCopy())
        co_return;
    const Alive alive = lifetime();
    QString text;
    if (const auto* md = dynamic_cast<const MarkdownBuffer*>(open->artifact.get())) {
        text = md->rawMarkdown();
    } else if (const auto* csv = dynamic_cast<const CsvBuffer*>(open->artifact.get())) {
        // Written on a worker: the padded rows of a ragged file can be far larger than the file.
        try {
            auto write = ArtifactIO::writeCsv(csv->snapshot(), CsvBuffer::Output::file,
                                              _panel ? _panel->maxWrittenBytes : CsvBuffer::maxWrittenBytes);
            text = QString::fromUtf8(co_await std::move(write));
        } catch (const std::exception& e) {
            if (alive)
                notifyUser(QStringLiteral("Could not copy"), friendly(e), ToastVariant::error);
            co_return;
        }
        if (!alive)
            co_return;
    }
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    notifyUser(QStringLiteral("Copied"));
}

void ArtifactPanelHeaderModel::save() { saveNow(); }
void ArtifactPanelHeaderModel::download(const QString& target) { downloadNow(target); }
void ArtifactPanelHeaderModel::runMoreAction(const QString& action) { runMoreActionNow(action); }

void ArtifactPanelHeaderModel::close()
{
    if (_panel)
        _panel->requestClose();
}

QCoro::Task<void> ArtifactPanelHeaderModel::saveNow()
{
    QPointer<ArtifactPanelController> panel = _panel;
    if (!panel || !saveEnabled())
        co_return;
    const Alive alive = lifetime();
    try {
        auto task = panel->saveToSource();
        co_await std::move(task);
    } catch (const StaleDocumentException& e) {
        if (alive)
            notifyUser(e.message, {}, ToastVariant::warning, 4000);
    } catch (const std::exception& e) {
        if (alive)
            notifyUser(QStringLiteral("Could not save"), friendly(e), ToastVariant::error);
    }
}

QCoro::Task<void> ArtifactPanelHeaderModel::downloadNow(QString target)
{
    QPointer<ArtifactPanelController> panel = _panel;
    if (!panel || !panel->hasOpenArtifact() || saving())
        co_return;
    const Alive alive = lifetime();
    if (target == QLatin1String("pdf") || target == QLatin1String("docx")) {
        try {
            auto task = panel->exportMarkdownConverted(target);
            const std::optional<QString> path = co_await std::move(task);
            if (alive && path)
                notifyUser(QStringLiteral("Saved to %1").arg(QFileInfo(*path).dir().dirName()), QFileInfo(*path).fileName());
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[DownloadAs] ") + target + QStringLiteral(" conversion failed: ") +
                       QString::fromUtf8(e.what()));
            if (alive)
                notifyUser(conversionErrorTitle(target), {}, ToastVariant::error);
        }
        co_return;
    }
    const bool native = target != QLatin1String("markdown");
    if (native)
        debugPrint(QStringLiteral("[SaveAs] tapped \u2014 calling exportAs"));
    try {
        auto task = panel->exportAs(native ? std::nullopt : std::optional<DocumentFormat>(DocumentFormat::markdown));
        const std::optional<QString> path = co_await std::move(task);
        if (native)
            debugPrint(QStringLiteral("[SaveAs] exportAs returned"));
        if (alive && path)
            notifyUser(QStringLiteral("Saved to %1").arg(QFileInfo(*path).dir().dirName()), QFileInfo(*path).fileName());
    } catch (const std::exception& e) {
        if (native)
            debugPrint(QStringLiteral("[SaveAs] exportAs threw: ") + QString::fromLatin1(typeid(e).name()) +
                       QStringLiteral(": ") + QString::fromUtf8(e.what()) + QStringLiteral("\n(no stack trace)"));
        if (alive)
            notifyUser(QStringLiteral("Could not export"), friendly(e), ToastVariant::error);
    }
}

QCoro::Task<void> ArtifactPanelHeaderModel::runMoreActionNow(QString action)
{
    QPointer<ArtifactPanelController> panel = _panel;
    const OpenArtifact* open = current();
    if (!panel || !open)
        co_return;
    const Alive alive = lifetime();
    if (action == QLatin1String("addToConversation")) {
        auto task = addToConversation();
        co_await std::move(task);
    } else if (action == QLatin1String("saveAsNew")) {
        try {
            auto task = panel->saveAsNewDocument();
            const QString fileName = co_await std::move(task);
            if (alive)
                notifyUser(QStringLiteral("Saved as new document"), fileName + QStringLiteral(" was added to your library."));
        } catch (const std::exception& e) {
            if (alive)
                notifyUser(QStringLiteral("Could not save a copy"), friendly(e), ToastVariant::error);
        }
    } else if (action == QLatin1String("exportSheetAsCsv")) {
        const auto* xlsx = dynamic_cast<const XlsxBuffer*>(open->artifact.get());
        if (!xlsx || !xlsx->activeSheetName())
            co_return;
        const QString sheet = *xlsx->activeSheetName();
        panel->openFromBytes(xlsx->exportSheetAsCsv(sheet), sheetCsvTitle(open->title, sheet));
    } else if (action == QLatin1String("discard")) {
        auto task = panel->discardChanges();
        co_await std::move(task);
    }
}

QCoro::Task<QString> ArtifactPanelHeaderModel::uploadSnapshot(OpenArtifact artifact)
{
    if (!artifact.editable())
        throw ArtifactError(QStringLiteral("Read-only artifact has no bytes to snapshot."));
    QByteArray bytes;
    QString mime;
    if (const auto* md = dynamic_cast<const MarkdownBuffer*>(artifact.artifact.get())) {
        bytes = md->rawMarkdown().toUtf8();
        mime = QStringLiteral("text/markdown");
    } else if (const auto* csv = dynamic_cast<const CsvBuffer*>(artifact.artifact.get())) {
        auto write = ArtifactIO::writeCsv(csv->snapshot(), CsvBuffer::Output::file);
        bytes = co_await std::move(write);
        mime = QStringLiteral("text/csv");
    } else {
        bytes = artifact.editable()->originalBytes();
        mime = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    }
    QString safeTitle = artifact.title;
    for (QChar c : QStringLiteral("\\/:*?\"<>|"))
        safeTitle.replace(c, QLatin1Char('_'));
    auto upload = ArtifactIO::uploadToLibrary(bytes, artifact.title, mime, QStringLiteral("snapshot_") + safeTitle);
    const Attachment uploaded = co_await std::move(upload);
    co_return uploaded.id;
}

QCoro::Task<void> ArtifactPanelHeaderModel::addToConversation()
{
    QPointer<ArtifactPanelController> panel = _panel;
    const OpenArtifact* open = current();
    if (!panel || !open || !panel->activeConversationId())
        co_return;
    const QString conversationId = *panel->activeConversationId();
    const OpenArtifact artifact = *open;
    const Alive alive = lifetime();
    if (!artifact.backendArtifactId) {
        bool yes = false;
        if (confirmSnapshot) {
            auto ask = confirmSnapshot();
            yes = co_await std::move(ask);
        }
        if (!yes || !alive)
            co_return;
    }
    _adding = true;
    emit changed();
    try {
        QString id;
        if (artifact.backendArtifactId) {
            id = *artifact.backendArtifactId;
        } else {
            auto upload = uploadSnapshot(artifact);
            id = co_await std::move(upload);
            if (!alive)
                co_return;
        }
        if (!panel)
            throw ArtifactError(QStringLiteral("The panel is gone."));
        BoundArtifact bound;
        bound.artifactId = id;
        bound.kind = artifact.artifact->kind();
        bound.fileName = artifact.title;
        bound.role = BoundArtifactRole::referenced;
        bound.summary = artifact.summary;
        if (const auto* url = std::get_if<UrlSource>(&artifact.source))
            bound.downloadUrl = url->url;
        panel->bindToConversation(conversationId, bound);
        notifyUser(QStringLiteral("Added to conversation"), artifact.title + QStringLiteral(" is now in scope."));
    } catch (const std::exception& e) {
        if (alive)
            notifyUser(QStringLiteral("Could not add to conversation"), friendly(e), ToastVariant::error);
    }
    if (alive) {
        _adding = false;
        emit changed();
    }
}
