/*
 * Owns the one document the panel shows and takes it through opening, editing, saving, exporting
 * and closing. openFromUrl fetches the bytes, builds a buffer or media artifact and hands it to
 * open(), which replaces _current; a document with a save URL and an id then gets an edit session
 * that holds its lease. _generation rises with each open, load and close, and coroutines compare
 * it after a wait to learn whether their document is still wanted. They test their QPointer first,
 * since the controller may be gone by then. Views follow through the changed signal.
 */
#include "services/artifact_panel/artifact_panel_controller.h"

#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/media_artifacts.h"
#include "services/auth_service.h"
#include "services/entity_changes.h"
#include "services/file_upload_service.h"
#include "services/preferences.h"
#include "services/user_feedback.h"
#include "models/json_variant.h"
#include "utils/debug_print.h"
#include "services/error_translator.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QFile>
#include <QMetaMethod>
#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QUuid>

namespace {
// New for each opening, so the same document opened twice has two local ids.
QString newLocalId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

std::shared_ptr<Artifact> buildBuffer(DocumentFormat format, const QByteArray& bytes)
{
    switch (format) {
    case DocumentFormat::markdown: return std::shared_ptr<Artifact>(MarkdownBuffer::fromBytes(bytes).release());
    case DocumentFormat::csv: return std::shared_ptr<Artifact>(CsvBuffer::fromBytes(bytes).release());
    case DocumentFormat::xlsx: return std::shared_ptr<Artifact>(XlsxBuffer::fromBytes(bytes).release());
    // A format without a buffer gives null: openFromUrl reports it as an error, and discardChanges
    // then leaves the document as it is.
    default: return nullptr;
    }
}

// The panel's own failures say what went wrong as they are; the client's are made friendly.
QString panelErrorText(const std::exception& e)
{
    // The cast matches subclasses too, so the text of a stale or locked document is shown
    // unchanged.
    if (const auto* own = dynamic_cast<const ArtifactError*>(&e))
        return own->message;
    return friendlyErrorMessage(e);
}

// Said once the file is written, never before: the folder it went to and its name.
void notifySaved(const QString& path)
{
    // For /files/Reports/plan.md the title reads "Saved to Reports" and the text plan.md.
    const QFileInfo file(path);
    notifyUser(QStringLiteral("Saved to %1").arg(file.dir().dirName()), file.fileName(), ToastVariant::success);
}

// What an edited buffer holds at one moment, taken and compared without writing it out: whether
// it was edited since.
struct ContentMark {
    // Holding the buffer keeps its address from being given to a new one, so comparing pointers in
    // stillHeldBy is reliable.
    std::shared_ptr<Artifact> artifact;
    QString markdown;
    std::optional<CsvBuffer::Snapshot> csv;

    static ContentMark of(const std::shared_ptr<Artifact>& artifact)
    {
        ContentMark mark{artifact, {}, {}};
        if (const auto* md = dynamic_cast<const MarkdownBuffer*>(artifact.get()))
            mark.markdown = md->rawMarkdown();
        else if (const auto* csv = dynamic_cast<const CsvBuffer*>(artifact.get()))
            mark.csv = csv->snapshot();
        return mark;
    }
    bool stillHeldBy(const std::shared_ptr<Artifact>& now) const
    {
        // A different buffer counts as changed, even if its content happens to be equal.
        if (now != artifact)
            return false;
        if (const auto* md = dynamic_cast<const MarkdownBuffer*>(now.get()))
            return md->rawMarkdown() == markdown;
        if (const auto* buffer = dynamic_cast<const CsvBuffer*>(now.get()))
            return csv && csv->sameCells(*buffer);
        // Other kinds, such as an xlsx buffer, are compared by identity alone; the mark holds no
        // content for them.
        return true;
    }
};

bool isLoopbackHost(const QString& host)
{
    // The comparison is case-sensitive: the caller lowers the host first.
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") ||
           host == QLatin1String("[::1]");
}
}  // namespace

namespace {
int nextConsoleId()
{
    static int next = 0;
    return ++next;
}
// A short number for the log, made from the address. Two objects may share one, so it must not
// serve as a key.
QString consoleId(const void* object) { return QString::number(qHash(quintptr(object)) % 100000000u); }
}  // namespace

ArtifactPanelController::ArtifactPanelController(QObject* parent) : QObject(parent), _consoleId(nextConsoleId())
{
    _storedWidth = Preferences::instance().getDouble(widthKey);
    // openArtifactChanged is derived from changed here, so the methods that change the document
    // need to raise only the latter.
    connect(this, &ArtifactPanelController::changed, this, &ArtifactPanelController::notifyIfOpenArtifactChanged);
    // A document open at sign-out is closed, its lease given back while the request still goes
    // out as this user: after the sign-out it would go without a token, be refused, and leave the
    // document locked to everyone else until the lease ran out (an hour).
    // The documents brought into each conversation belong to the account that brought them: the
    // next account to sign in on this panel must not see them on its own view of a conversation.
    connect(&AuthService::instance(), &AuthService::signingOut, this, [this] {
        // Has to come before close(), which leaves the session to deleteLater() and so would give
        // the lease back only after the sign-out.
        if (_editSession)
            _editSession->giveBackNow();
        close();
        forgetAccount();
    });
}

// changed also fires for typing, resizing and loading; this passes on only a different artifact
// object or a different kind.
void ArtifactPanelController::notifyIfOpenArtifactChanged()
{
    QObject* artifact = artifactObject();
    const QString currentKind = kind();
    if (artifact == _notifiedArtifact.data() && currentKind == _notifiedKind)
        return;
    // Stored before the signal, so that a slot which raises changed again does not get the same
    // news twice.
    _notifiedArtifact = artifact;
    _notifiedKind = currentKind;
    emit openArtifactChanged();
}

ArtifactPanelController::~ArtifactPanelController()
{
    // This empties the unique_ptr, so the session is left to the event loop and not destroyed
    // along with the members.
    endEditSession();
    QObject::disconnect(_bufferListener);
}

bool ArtifactPanelController::isDirty() const
{
    // No document and a read-only one both give null here and count as clean.
    const EditableArtifact* e = _current ? _current->editable() : nullptr;
    return e && e->isDirty();
}

// Gives an address only for a UrlArtifact; a text or table buffer, or no document at all, gives an
// empty string.
QString ArtifactPanelController::mediaUrl() const
{
    if (!_current)
        return {};
    if (const auto* media = dynamic_cast<const UrlArtifact*>(_current->artifact.get()))
        return media->url();
    return {};
}

QString ArtifactPanelController::leaseState() const
{
    if (!_editSession)
        return {};
    // Asked first, because until the request for the lease has ended, a missing token or lock
    // message says nothing.
    if (!_editSession->leaseSettled())
        return QStringLiteral("acquiring");
    if (_editSession->lockedMessage())
        return QStringLiteral("locked");
    if (_editSession->leaseToken())
        return QStringLiteral("holding");
    // What remains once the request has ended with neither a lock message nor a token.
    return QStringLiteral("unleased");
}

QString ArtifactPanelController::lockedMessage() const
{
    return _editSession ? _editSession->lockedMessage().value_or(QString()) : QString();
}

void ArtifactPanelController::notifyListeners()
{
    const QString who = QStringLiteral("[Controller#") + QString::number(_consoleId) + QLatin1Char(']');
    const bool listening = isSignalConnected(QMetaMethod::fromSignal(&ArtifactPanelController::changed));
    debugPrint(who + QStringLiteral(" notifyListeners START hasListeners=") +
               (listening ? QStringLiteral("true") : QStringLiteral("false")));
    emit changed();
    debugPrint(who + QStringLiteral(" notifyListeners END"));
}

void ArtifactPanelController::notifySafely()
{
    // A change raised while views are being built would change them under their feet: wait for
    // the event loop to come back.
    QPointer<ArtifactPanelController> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->notifyListeners();
    });
}

void ArtifactPanelController::endEditSession()
{
    // Destroying the session stops its timers and gives a held lease back; later, because the
    // session may be the one whose signal brought us here.
    if (!_editSession)
        return;
    // Cut off at once, so that a session waiting for deletion cannot raise changed for a document
    // that is no longer its own.
    QObject::disconnect(_editSession.get(), nullptr, this, nullptr);
    _editSession.release()->deleteLater();
}

void ArtifactPanelController::attach(const OpenArtifact& artifact)
{
    // One buffer is watched at a time. A running save may keep the former buffer alive, and its
    // signals would otherwise still redraw the panel.
    QObject::disconnect(_bufferListener);
    Artifact* watched = artifact.artifact.get();
    const QString who = QStringLiteral("[Controller#") + QString::number(_consoleId) + QLatin1Char(']');
    _bufferListener = connect(watched, &Artifact::changed, this, [this, who] {
        const bool listening = isSignalConnected(QMetaMethod::fromSignal(&ArtifactPanelController::changed));
        debugPrint(who + QStringLiteral(" buffer fired; calling notifyListeners (listeners=") +
                   (listening ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char(')'));
        notifyListeners();
    });
    debugPrint(who + QStringLiteral(" _bufferListener attached to ") + QString::fromLatin1(watched->metaObject()->className()) +
               QLatin1Char('#') + consoleId(watched) + QStringLiteral(" (listenerHash=") + consoleId(&_bufferListener) +
               QLatin1Char(')'));
}

void ArtifactPanelController::open(OpenArtifact artifact)
{
    // Raised first, so that a fetch or question still pending for an earlier document finds itself
    // outdated when it resumes.
    ++_generation;
    // Gives back the former document's lease. The new document's session, if it gets one, is
    // created by openFromUrl after this method returns.
    endEditSession();
    QObject::disconnect(_bufferListener);
    _current = std::move(artifact);
    _error.reset();
    _loading = false;
    _loadingTitle.clear();
    _visible = true;
    emit middleColumnCollapseWanted(true);
    // Comes after _current is set and before the listeners are told, so they see the new document
    // with its buffer already watched.
    attach(*_current);
    notifyListeners();
}

// Leaves _current alone: the former document stays shown and editable until open() replaces it.
void ArtifactPanelController::beginLoading(const QString& fileName)
{
    // Read before _loading and _visible change below, as both may bear on whether the panel counts
    // as shown. The column is asked to collapse only when the panel first appears.
    const bool wasShown = isShown();
    ++_generation;
    _loading = true;
    _loadingTitle = fileName;
    _loadingBackendArtifactId.reset();
    _error.reset();
    _visible = true;
    if (!wasShown)
        emit middleColumnCollapseWanted(true);
    notifyListeners();
}

void ArtifactPanelController::dropLoading()
{
    // Makes the running fetch outdated, so its bytes are ignored when they arrive. The shown
    // document and its session stay.
    ++_generation;
    _loading = false;
    _loadingTitle.clear();
    notifyListeners();
}

// Shows an empty markdown document under this name without fetching anything. Its InlineSource
// gives it no place to save to.
void ArtifactPanelController::showOpened(const QString& fileName)
{
    OpenArtifact a;
    a.localId = newLocalId();
    a.title = fileName;
    a.source = InlineSource{};
    a.format = DocumentFormat::markdown;
    a.artifact = std::shared_ptr<Artifact>(MarkdownBuffer::fromBytes({}).release());
    open(std::move(a));
}

// The generation stays and so does a former document in _current, now with the error beside it.
void ArtifactPanelController::cancelLoading(const QString& message)
{
    _loading = false;
    _error = message;
    notifyListeners();
}

void ArtifactPanelController::closeIfStillOnGeneration(int generation)
{
    // A caller that noted generation 4 cannot close what was opened as generation 5.
    if (generation == _generation)
        close();
}

void ArtifactPanelController::close()
{
    // Makes a second close do nothing, so the middle column is not told twice to come back.
    if (!hasContent())
        return;
    // A fetch still on its way belongs to what was just closed.
    ++_generation;
    endEditSession();
    QObject::disconnect(_bufferListener);
    _current.reset();
    _error.reset();
    _loading = false;
    _loadingTitle.clear();
    emit middleColumnCollapseWanted(false);
    notifyListeners();
}

// True means that the caller may replace or close the document: nothing was unsaved, the edits
// were discarded, or they were saved. Discarding does not reset the buffer, which stays dirty
// until the caller acts. Failures deriving from std::exception are shown here and give false, so
// they do not reach the caller.
QCoro::Task<bool> ArtifactPanelController::settleUnsavedEdits()
{
    if (!isDirty())
        co_return true;
    // With nobody to ask, the edits are kept and the caller is held back.
    if (!askUnsaved)
        co_return false;
    QPointer<ArtifactPanelController> self(this);
    const int generation = _generation;
    // The generation alone would miss discardChanges, which swaps the buffer without raising it;
    // comparing the buffer notices that.
    const std::shared_ptr<Artifact> asked = _current->artifact;
    auto question = askUnsaved(QStringLiteral("\u201C%1\u201D has edits that are not saved.").arg(title()));
    const std::optional<UnsavedAnswer> answer = co_await std::move(question);
    // Another document opened, or this one was closed, while the question was up.
    if (!self || self->_generation != generation || !self->_current || self->_current->artifact != asked)
        co_return false;
    if (!answer || *answer == UnsavedAnswer::cancel)
        co_return false;
    // A save may have finished while the question was up, and then nothing is left to do.
    if (*answer == UnsavedAnswer::discard || !isDirty())
        co_return true;
    try {
        if (canSaveToSource()) {
            auto save = saveToSource();
            co_await std::move(save);
            if (!self)
                co_return false;
            // Edits typed while the save ran are still unsaved.
            co_return self->_generation == generation && !self->isDirty();
        }
        // With no place to save to, the answer leads to a copy through the save dialog. Content
        // that cannot be written out is refused before the dialog opens.
        if (auto problem = _current->editable()->serializeProblem())
            throw ArtifactError(*problem);
        // The copy shares the buffer and keeps it alive through both waits, whatever becomes of
        // _current.
        const OpenArtifact artifact = *_current;
        auto write = bytesFor(artifact, artifact.format);
        QByteArray bytes = co_await std::move(write);
        if (!self || self->_generation != generation)
            co_return false;
        auto saveAs = ArtifactIO::exportLocal(std::move(bytes), artifact, artifact.format);
        const std::optional<QString> path = co_await std::move(saveAs);
        // Cancelling the save dialog counts as cancelling the close or the open that led here.
        if (!self || !path)
            co_return false;
        notifySaved(*path);
        // The buffer is still dirty after a copy was saved, which is why openFromUrl notes its
        // content in a ContentMark.
        co_return self->_generation == generation;
    } catch (const std::exception& e) {
        if (self)
            notifyUser(QStringLiteral("Could not save"), panelErrorText(e), ToastVariant::error);
        co_return false;
    }
}

QCoro::Task<bool> ArtifactPanelController::closeAsking()
{
    if (!hasContent())
        co_return true;
    QPointer<ArtifactPanelController> self(this);
    auto settle = settleUnsavedEdits();
    // The answer is awaited before self is tested, since the controller may be destroyed while the
    // question is up.
    if (!co_await std::move(settle) || !self)
        co_return false;
    close();
    co_return true;
}

QCoro::Task<void> ArtifactPanelController::closeAskingIfStillOnGeneration(int generation)
{
    // Tested again after the question, because another document may have been opened while the
    // user was deciding.
    if (generation != _generation)
        co_return;
    QPointer<ArtifactPanelController> self(this);
    auto settle = settleUnsavedEdits();
    if (co_await std::move(settle) && self && self->_generation == generation)
        self->close();
}

// For callers that cannot wait: the task starts at once and runs on after its handle is dropped,
// so the answer is not reported back.
void ArtifactPanelController::requestClose() { closeAsking(); }

// Asks nothing and waits for nothing. Unsaved edits go to the recovery folder with a blocking
// write, and the outcome is told in a toast.
void ArtifactPanelController::closeKeepingEdits()
{
    if (isDirty()) {
        const EditableArtifact* buffer = _current->editable();
        QString folder = recoveryFolder;
        if (folder.isEmpty())
            folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Recovered documents");
        QDir().mkpath(folder);
        // The suffix is added after the title's forbidden characters were replaced, so the time is
        // written with dashes where colons would stand.
        const QString name = ArtifactIO::documentFilename(
            _current->title, _current->format,
            QStringLiteral(" (recovered %1)").arg(AppClock::now().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"))));
        const QString path = QDir(folder).filePath(name);
        // The buffer's own bytes: a file kept in another encoding stays in it. Written here and
        // now, the session being over, but never past the size the panel writes.
        const auto* csv = dynamic_cast<const CsvBuffer*>(buffer);
        // The size is worked out for a CSV alone, where short rows are padded to the full width;
        // other buffers count as 0 and pass the limit.
        const qint64 size = csv ? CsvBuffer::writtenSize(csv->snapshot(), CsvBuffer::Output::file) : 0;
        QSaveFile file(path);
        // A size over the limit implies that csv is set, so this branch may use it. The bytes are
        // built in the next condition, only after the size has passed.
        if (size > maxWrittenBytes)
            notifyUser(QStringLiteral("Unsaved edits could not be kept"),
                       ArtifactIO::csvTooLargeMessage(size, maxWrittenBytes, csv->columnCount()), ToastVariant::error, 8000);
        else if (const QByteArray bytes = _current->format == DocumentFormat::markdown
                                              ? buffer->serialize()
                                              : _serializeFor(*_current, _current->format);
                 file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
            notifyUser(QStringLiteral("Unsaved edits kept"),
                       QStringLiteral("Your edits to \u201C%1\u201D are in %2").arg(_current->title, path), ToastVariant::info,
                       8000);
        else
            notifyUser(QStringLiteral("Unsaved edits could not be kept"), file.errorString(), ToastVariant::error, 8000);
    }
    close();
}

void ArtifactPanelController::setVisibility(bool visible)
{
    if (visible == _visible)
        return;
    _visible = visible;
    // Hiding keeps the document open, with its edits and its lease; the artifact is told so that
    // it can react by itself.
    if (_current)
        _current->artifact->onVisibilityChanged(visible);
    notifyListeners();
}

void ArtifactPanelController::setWidth(double width)
{
    _storedWidth = width;
    // Listeners are told before the preference is stored, so the layout does not wait for that.
    notifyListeners();
    Preferences::instance().setDouble(widthKey, width);
}

void ArtifactPanelController::setActiveConversation(std::optional<QString> conversationId)
{
    // An empty id means no conversation. Turned into none here, it does not look like a change
    // from none.
    if (conversationId && conversationId->isEmpty())
        conversationId.reset();
    if (conversationId == _activeConversation)
        return;
    // True only when going from some conversation to none. Moving straight from one to another
    // keeps the document open.
    const bool leaving = _activeConversation && !conversationId;
    _activeConversation = conversationId;
    if (leaving) {
        // Noted now, so that a document opened before the timer fires is not the one that gets
        // closed.
        const int generation = _generation;
        QPointer<ArtifactPanelController> self(this);
        QTimer::singleShot(0, this, [self, generation] {
            // Another conversation named since (a page of it replaced this one) keeps the document.
            if (self && !self->_activeConversation)
                self->closeAskingIfStillOnGeneration(generation);
        });
    }
    notifySafely();
}

void ArtifactPanelController::bindToConversation(const QString& conversationId, const BoundArtifact& artifact)
{
    if (conversationId.isEmpty())
        return;
    QList<BoundArtifact>& bound = _bound[conversationId];
    // operator== finds the entry for the same artifact; the JSON forms below then tell whether its
    // details differ.
    const auto at = std::find(bound.begin(), bound.end(), artifact);
    if (at != bound.end()) {
        // Bound again: the newer details are kept; the same ones change nothing.
        if (at->toJson() == artifact.toJson())
            return;
        *at = artifact;
    } else {
        bound << artifact;
        debugPrint(QStringLiteral("[ArtifactPanel] bind (stub): conv=") + conversationId + QStringLiteral(" artifact=") +
                   artifact.artifactId + QStringLiteral(" kind=") + artifact.kind);
    }
    // Raised before the signals, so that listeners already read the new number. Binding an
    // artifact again with the same details does not get here.
    ++_boundRevision;
    emit boundChanged(conversationId);
    notifyListeners();
}

void ArtifactPanelController::forgetAccount()
{
    // The ids are taken before the map is cleared, because each conversation is announced
    // afterwards, when its list already reads as empty.
    const QList<QString> conversations = _bound.keys();
    _bound.clear();
    // Reset directly and not through setActiveConversation, which would schedule another closing
    // question.
    _activeConversation.reset();
    _lastRefreshed.reset();
    if (!conversations.isEmpty()) {
        ++_boundRevision;
        for (const QString& conversationId : conversations)
            emit boundChanged(conversationId);
    }
    notifyListeners();
}

void ArtifactPanelController::unbindFromConversation(const QString& conversationId, const QString& artifactId)
{
    auto it = _bound.find(conversationId);
    if (it == _bound.end())
        return;
    const qsizetype removed = it->removeIf([&](const BoundArtifact& b) { return b.artifactId == artifactId; });
    // An unknown artifact raises no signal and leaves the revision alone.
    if (removed == 0)
        return;
    debugPrint(QStringLiteral("[ArtifactPanel] unbind (stub): conv=") + conversationId + QStringLiteral(" artifact=") +
               artifactId);
    ++_boundRevision;
    emit boundChanged(conversationId);
    notifyListeners();
}

bool ArtifactPanelController::currentIsBoundToActiveConversation() const
{
    // A document without a backend id cannot be matched to a binding, which is kept by that id.
    if (!_activeConversation || !_current || !_current->backendArtifactId)
        return false;
    for (const auto& b : _bound.value(*_activeConversation))
        if (b.artifactId == *_current->backendArtifactId)
            return true;
    return false;
}

QVariantList ArtifactPanelController::boundList(const QString& conversationId) const
{
    QVariantList out;
    for (const BoundArtifact& a : _bound.value(conversationId))
        out << Json::toVariant(a.toJson());
    return out;
}

QString ArtifactPanelController::openBackendArtifactId() const
{
    // The shown document goes first: while B loads over an open A this still gives A's id, and B's
    // only when nothing is open.
    if (_current)
        return _current->backendArtifactId.value_or(QString());
    return _loading ? _loadingBackendArtifactId.value_or(QString()) : QString();
}

void ArtifactPanelController::bumpConversationArtifactsRefresh(const std::optional<QString>& conversationId)
{
    _lastRefreshed = conversationId;
    // The counter sets two refreshes of the same conversation apart, which _lastRefreshed alone
    // could not.
    ++_refreshCounter;
    emit conversationArtifactsRefreshChanged();
}

QString ArtifactPanelController::_titleFromPath(const QString& pathOrUrl)
{
    QString text = pathOrUrl;
    // Cut before splitting, because a query may hold slashes of its own:
    // /files/Report.pdf?from=/a/b would otherwise give b. The earlier of the two marks wins, and
    // without either the whole text is kept.
    const qsizetype cut = [&] {
        qsizetype at = text.size();
        for (QChar c : {QLatin1Char('?'), QLatin1Char('#')}) {
            const qsizetype i = text.indexOf(c);
            if (i >= 0 && i < at)
                at = i;
        }
        return at;
    }();
    text.truncate(cut);
    // Windows paths are split as well: C:\docs\plan.md gives plan.md.
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Skipping empty parts ignores a slash at the end, so /files/ gives files. A lone slash leaves
    // nothing and gives "Document".
    const QStringList pieces = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QStringLiteral("Document") : pieces.last();
}

std::optional<QString> ArtifactPanelController::_idFromQuorvelDocUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString host = url.host().toLower();
    // A path without a host gives none here, so its id has to come from the options.
    if (!host.contains(QLatin1String("quorvel")) && !host.contains(QLatin1String("mendara")) && !isLoopbackHost(host))
        return std::nullopt;
    const QStringList segments = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Stops one short of the end, so that a segment follows: /documents/42/content gives 42, while
    // /documents alone gives none. The first match decides.
    for (qsizetype i = 0; i + 1 < segments.size(); ++i) {
        if (segments[i] == QLatin1String("documents")) {
            // In the place of an id, this word does not name a document.
            if (segments[i + 1] == QLatin1String("available"))
                return std::nullopt;
            return segments[i + 1];
        }
    }
    return std::nullopt;
}

// Builds the artifact without showing it; the caller passes it to open(). The bytes are given only
// when they were already fetched, and otherwise the artifact has just its URL.
OpenArtifact ArtifactPanelController::mediaArtifact(const QString& url, DocumentFormat format, const QString& title,
                                                    const OpenOptions& options, std::optional<QByteArray> bytes)
{
    if (!DocumentFormats::isMedia(format))
        throw ArtifactError(QStringLiteral("Non-media format ") + DocumentFormats::displayName(format) +
                            QStringLiteral(" cannot use the media streaming path."));
    if (format == DocumentFormat::video && !QUrl(url, QUrl::StrictMode).isValid())
        throw ArtifactError(QStringLiteral("This video link is not a valid URL."));
    OpenArtifact a;
    a.localId = newLocalId();
    a.title = title;
    a.summary = options.summary;
    a.source = UrlSource{url, options.saveUrl};
    a.format = format;
    switch (format) {
    case DocumentFormat::audio: a.artifact = std::make_shared<AudioArtifact>(url, std::move(bytes)); break;
    case DocumentFormat::video: a.artifact = std::make_shared<VideoArtifact>(url, std::move(bytes)); break;
    case DocumentFormat::image:
    case DocumentFormat::pdf: a.artifact = std::make_shared<MediaArtifact>(format, url, std::move(bytes)); break;
    default: a.artifact = std::make_shared<UrlArtifact>(format, url); break;  // offered for download only
    }
    a.backendArtifactId = options.backendArtifactId;
    a.openedFromConversationId = options.openedFromConversationId;
    return a;
}

// Settles the open document's edits, fetches, settles edits typed meanwhile, and then opens the
// new one. A media format known beforehand skips the fetch. A failure while loading shows in the
// panel and is thrown as well, so callers have to catch it.
QCoro::Task<void> ArtifactPanelController::openFromUrl(QString url, std::optional<DocumentFormat> format,
                                                       std::optional<QString> title, OpenOptions options)
{
    const QString name = title.value_or(_titleFromPath(url));
    // The edits the user already let go of (discarded, or saved as a copy and still shown).
    std::optional<ContentMark> settledEdits;
    if (isDirty()) {
        // The new document would replace the edited one: its edits are settled first, and a
        // cancel keeps it open as it was.
        QPointer<ArtifactPanelController> guard(this);
        auto settle = settleUnsavedEdits();
        const bool settled = co_await std::move(settle);
        if (!guard)
            co_return;
        if (!settled) {
            // An earlier load may still be running. The user chose to keep the open document, so
            // that load is given up too.
            if (_loading)
                dropLoading();
            co_return;
        }
        // Still dirty after a discard or a saved copy, but not after a save in place. With the
        // mark, the question is repeated after the fetch only if the content has changed since.
        if (isDirty())
            settledEdits = ContentMark::of(_current->artifact);
    }
    beginLoading(name);
    // Marked from the start, so the document's card shows it as the panel's while it loads.
    _loadingBackendArtifactId = options.backendArtifactId;
    // Read after beginLoading, which raises it; an earlier value would make this load look
    // outdated at once.
    const int generation = _generation;
    QPointer<ArtifactPanelController> self(this);
    try {
        // A given format wins. The URL alone may not tell, and then the fetched bytes decide
        // further down.
        const std::optional<DocumentFormat> probe = format ? format : DocumentFormatDetector::fromUrl(url);
        if (probe && DocumentFormats::isMedia(*probe)) {
            open(mediaArtifact(url, *probe, name, options));
            co_return;
        }
        auto fetch = ArtifactIO::fetchUrl(url);
        const QByteArray bytes = co_await std::move(fetch);
        // A newer open or a close has taken over the panel's state, so this one ends silently and
        // touches nothing.
        if (!self || self->_generation != generation)
            co_return;
        if (isDirty() && !(settledEdits && settledEdits->stillHeldBy(_current->artifact))) {
            // The shown document stayed editable while this one was fetched: edits typed meanwhile
            // are asked about too, and a cancel keeps them and drops this open.
            auto settle = settleUnsavedEdits();
            const bool settled = co_await std::move(settle);
            // Tested before dropLoading, which would otherwise stop a newer load that started
            // while the question was up.
            if (!self || self->_generation != generation)
                co_return;
            if (!settled) {
                dropLoading();
                co_return;
            }
        }
        const std::optional<DocumentFormat> detected = format ? format : DocumentFormatDetector::detect(url, bytes);
        if (!detected)
            throw ArtifactError(QStringLiteral("Unsupported document format for ") + url);
        // Media recognised only now takes the bytes along, so they are not fetched twice.
        if (DocumentFormats::isMedia(*detected)) {
            open(mediaArtifact(url, *detected, name, options, bytes));
            co_return;
        }
        std::shared_ptr<Artifact> buffer = buildBuffer(*detected, bytes);
        if (!buffer)
            throw ArtifactError(QStringLiteral("No buffer builder for format ") + DocumentFormats::displayName(*detected));
        OpenArtifact a;
        a.localId = newLocalId();
        a.title = name;
        a.summary = options.summary;
        a.source = UrlSource{url, options.saveUrl};
        a.format = *detected;
        a.artifact = std::move(buffer);
        // The id from the opener goes first; the URL is searched only without one.
        a.backendArtifactId = options.backendArtifactId ? options.backendArtifactId : _idFromQuorvelDocUrl(url);
        a.openedFromConversationId = options.openedFromConversationId;
        // open() raises the generation. An exception after this line is still thrown, but no
        // longer puts an error over the document just opened.
        open(a);
        // A session needs both a place to save to and an id to lease. Without either, the document
        // opens with no lease.
        if (options.saveUrl && a.backendArtifactId) {
            // Without a hash from the opener, the fetched bytes' hash lets the service spot a
            // save over someone else's newer version.
            _editSession = std::make_unique<DocumentEditSession>(
                *a.backendArtifactId, options.contentHash ? options.contentHash : ArtifactIO::contentHash(bytes), leaseTiming);
            // Connected before start(), so that a change raised while it starts is passed on too.
            connect(_editSession.get(), &DocumentEditSession::changed, this, &ArtifactPanelController::changed);
            _editSession->start();
        }
    } catch (const std::exception& e) {
        // An outdated load must not write its error over the document that replaced it, yet its
        // caller still gets the exception.
        if (self && self->_generation == generation)
            self->cancelLoading(panelErrorText(e));
        throw;
    }
}

QCoro::Task<void> ArtifactPanelController::openFromBoundArtifact(BoundArtifact artifact, std::optional<QString> conversationId)
{
    // Without an address the call is logged and ends normally, so the caller sees no failure.
    if (!artifact.downloadUrl || artifact.downloadUrl->isEmpty()) {
        debugPrint(QStringLiteral("[ArtifactPanel] openFromBoundArtifact: no downloadUrl on ") + artifact.artifactId +
                   QStringLiteral(" (") + artifact.fileName + QLatin1Char(')'));
        co_return;
    }
    // The recorded kind goes first; the URL's ending helps only when the kind names no format.
    std::optional<DocumentFormat> format = DocumentFormatDetector::fromKind(artifact.kind);
    if (!format)
        format = DocumentFormatDetector::fromUrl(*artifact.downloadUrl);
    OpenOptions options;
    // Only created or derived documents in markdown or CSV get a save URL. The rest open without
    // one, so no lease is requested for them.
    if ((artifact.role == BoundArtifactRole::created || artifact.role == BoundArtifactRole::derived) && format &&
        (*format == DocumentFormat::markdown || *format == DocumentFormat::csv))
        options.saveUrl = ArtifactIO::documentContentPath(artifact.artifactId);
    options.summary = artifact.summary;
    options.backendArtifactId = artifact.artifactId;
    options.openedFromConversationId = conversationId;
    auto task = openFromUrl(*artifact.downloadUrl, format, artifact.fileName, options);
    co_await std::move(task);
}

void ArtifactPanelController::openVideo(const QString& url)
{
    // Only a web address plays in the panel: a local file or another scheme opens nothing.
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // The host is required too: an address with a scheme but no host would otherwise pass as
    // valid.
    if (!address.isValid() || address.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    // Opened as every other document is, so that the open one's unsaved edits are asked about
    // first; a video opens from its address without being fetched.
    openInBackground(openFromUrl(url, DocumentFormat::video));
}

// Reads the bytes as CSV whatever the title ends with. The InlineSource leaves exporting and
// copying as the ways to keep the result.
void ArtifactPanelController::openFromBytes(const QByteArray& bytes, const QString& title)
{
    OpenArtifact a;
    a.localId = newLocalId();
    a.title = title;
    a.source = InlineSource{};
    a.format = DocumentFormat::csv;
    a.artifact = std::shared_ptr<Artifact>(CsvBuffer::fromBytes(bytes).release());
    open(std::move(a));
}

void ArtifactPanelController::openUrl(const QString& url, const QString& title, const QString& kind)
{
    // The arguments are parameters and not captures: parameters are moved into the coroutine's
    // frame, while captures would vanish with the temporary lambda at the first wait.
    [](QPointer<ArtifactPanelController> self, QString url, QString title, QString kind) -> QCoro::Task<void> {
        try {
            // A kind that names no format gives none and leaves the choice to detection; an empty
            // title is replaced by one taken from the URL.
            auto task = self->openFromUrl(url, DocumentFormatDetector::fromKind(kind),
                                          title.isEmpty() ? std::nullopt : std::optional<QString>(title));
            co_await std::move(task);
        } catch (const std::exception& e) {
            if (self)
                notifyUser(QStringLiteral("Could not open the document"), panelErrorText(e), ToastVariant::error);
        }
    }(QPointer<ArtifactPanelController>(this), url, title, kind);
}

void ArtifactPanelController::openInBackground(QCoro::Task<void> opening)
{
    // The task is handed over as a parameter, so the running coroutine owns it. Awaiting it here
    // also takes up its exception, which nobody else would receive.
    [](QCoro::Task<void> opening) -> QCoro::Task<void> {
        try {
            co_await std::move(opening);
        } catch (const std::exception&) {
            // Already shown: a failed load of the current document ends in the panel's error state.
        }
    }(std::move(opening));
}

// Writes on the calling thread. For a CSV the target picks a markdown table or the plain file; a
// markdown buffer ignores the target, and other editable ones give the bytes they were loaded
// from.
QByteArray ArtifactPanelController::_serializeFor(const OpenArtifact& artifact, DocumentFormat format)
{
    if (const auto* csv = dynamic_cast<const CsvBuffer*>(artifact.artifact.get())) {
        if (format == DocumentFormat::markdown)
            return csv->toMarkdownTable().toUtf8();
        return csv->serialize();
    }
    if (const auto* md = dynamic_cast<const MarkdownBuffer*>(artifact.artifact.get()))
        return md->serialize();
    if (const auto* e = artifact.editable())
        return e->originalBytes();
    return {};
}

QCoro::Task<QByteArray> ArtifactPanelController::bytesFor(OpenArtifact artifact, DocumentFormat format, bool forSpreadsheet) const
{
    const auto* csv = dynamic_cast<const CsvBuffer*>(artifact.artifact.get());
    if (!csv)
        co_return _serializeFor(artifact, format);
    // A markdown target wins over forSpreadsheet, so the flag matters only when the output is CSV.
    const CsvBuffer::Output output = format == DocumentFormat::markdown ? CsvBuffer::Output::markdownTable
                                     : forSpreadsheet                   ? CsvBuffer::Output::spreadsheet
                                                                        : CsvBuffer::Output::file;
    // The snapshot is taken before the worker starts, so edits typed meanwhile do not reach the
    // output.
    auto write = ArtifactIO::writeCsv(csv->snapshot(), output, maxWrittenBytes);
    co_return co_await std::move(write);
}

QCoro::Task<std::optional<QString>> ArtifactPanelController::exportAs(std::optional<DocumentFormat> format)
{
    if (!_current || !_current->editable())
        co_return std::nullopt;
    const DocumentFormat target = format.value_or(_current->format);
    // Content that cannot be written out is refused here, before any dialog opens.
    if (target != DocumentFormat::markdown)
        if (auto problem = _current->editable()->serializeProblem())
            throw ArtifactError(*problem);
    const OpenArtifact artifact = *_current;
    QPointer<ArtifactPanelController> self(this);
    // A CSV copy is meant for a spreadsheet: cells that it would run as formulas go as text.
    // Saving in place and the recovered copy keep the cells as they are (_serializeFor).
    const bool csv = dynamic_cast<const CsvBuffer*>(artifact.artifact.get()) != nullptr;
    QByteArray bytes;
    if (csv) {
        // Busy while the rows are written out.
        _saving = true;
        notifyListeners();
        std::exception_ptr failure;
        try {
            auto write = bytesFor(artifact, target, target == DocumentFormat::csv);
            bytes = co_await std::move(write);
        } catch (...) {
            // Held back so that _saving is reset first; otherwise a refused table would leave the
            // panel busy.
            failure = std::current_exception();
        }
        // With the controller gone no member may be touched, and a failure has nobody left to see
        // it.
        if (!self)
            co_return std::nullopt;
        _saving = false;
        notifyListeners();
        if (failure)
            std::rethrow_exception(failure);
    } else {
        bytes = _serializeFor(artifact, target);
    }
    // Nothing below uses this object, so it may be destroyed while the dialog is up.
    auto task = ArtifactIO::exportLocal(std::move(bytes), artifact, target);
    co_return co_await std::move(task);
}

// Builds a new buffer from the original bytes instead of undoing the edits. The generation and the
// edit session stay, so the lease is kept.
QCoro::Task<void> ArtifactPanelController::discardChanges()
{
    if (!_current || !_current->editable())
        co_return;
    std::shared_ptr<Artifact> fresh = buildBuffer(_current->format, _current->editable()->originalBytes());
    if (!fresh)
        co_return;
    QObject::disconnect(_bufferListener);
    // Being a different object, the new buffer makes notifyIfOpenArtifactChanged tell the views to
    // let go of the old one.
    _current->artifact = std::move(fresh);
    attach(*_current);
    notifyListeners();
}

QCoro::Task<void> ArtifactPanelController::saveToSource()
{
    if (!_current)
        co_return;
    if (!_current->canSaveToSource())
        throw ArtifactError(QStringLiteral("No save destination. Use Save as\u2026 (exportAs) instead."));
    _saving = true;
    _error.reset();
    notifyListeners();
    QPointer<ArtifactPanelController> self(this);
    // The buffer saved, and what it held when the request left: edits typed meanwhile stay dirty.
    const OpenArtifact saved = *_current;
    auto* buffer = saved.editable();
    auto* csv = dynamic_cast<CsvBuffer*>(buffer);
    std::optional<CsvBuffer::Snapshot> csvSaved;
    QByteArray bytes;
    QString markdownText;
    // Guarded, because closing or replacing the document during the request deletes the session.
    QPointer<DocumentEditSession> session(_editSession.get());
    try {
        if (csv) {
            if (auto problem = csv->serializeProblem())
                throw ArtifactError(*problem);
            // The same snapshot is written out and later compared, so the comparison is with
            // exactly what was sent.
            csvSaved = csv->snapshot();
            auto write = ArtifactIO::writeCsv(*csvSaved, CsvBuffer::Output::file, maxWrittenBytes);
            bytes = co_await std::move(write);
            if (!self)
                co_return;
        } else {
            bytes = _serializeFor(saved, saved.format);
            if (saved.format == DocumentFormat::markdown)
                markdownText = QString::fromUtf8(bytes);
        }
        // A CSV hands over the bytes checked and written above. The other buffers are written
        // again inside, with no wait in between, so the content sent equals bytes.
        auto task = ArtifactIO::saveToSource(saved, session ? session->contentHash() : std::nullopt,
                                             session ? session->leaseToken() : std::nullopt,
                                             csv ? std::optional<QByteArray>(bytes) : std::nullopt);
        const std::optional<QString> hash = co_await std::move(task);
        if (!self)
            co_return;
        // The next save has to expect the content just stored; with the former hash it would be
        // refused as stale.
        if (hash && session)
            session->setContentHash(hash);
        if (auto* md = dynamic_cast<MarkdownBuffer*>(buffer)) {
            // Compared before acceptSaved, so that it sees the text as the user left it.
            const bool changedMeanwhile = md->rawMarkdown() != markdownText;
            md->acceptSaved(markdownText, bytes);
            if (changedMeanwhile)
                md->markDirty();
        } else {
            const bool changedMeanwhile = csvSaved ? !csvSaved->sameCells(*csv) : buffer->serialize() != bytes;
            // Clean first, then dirty again if needed: the other order would wipe out the mark for
            // edits typed during the request.
            buffer->markClean(bytes);
            if (changedMeanwhile)
                buffer->markDirty();
        }
        _saving = false;
        notifyListeners();
        // A library document shown elsewhere (its card on the documents page) reads its new size.
        if (saved.backendArtifactId && !saved.backendArtifactId->isEmpty())
            EntityChanges::instance().announce(EntityKind::document, *saved.backendArtifactId);
    } catch (const std::exception& e) {
        if (self) {
            self->_saving = false;
            self->_error = QString::fromUtf8(e.what());
            self->notifyListeners();
        }
        // Thrown on because the caller words the toast: save() and settleUnsavedEdits each have
        // their own.
        throw;
    }
}

QCoro::Task<std::optional<QString>> ArtifactPanelController::exportMarkdownConverted(QString target)
{
    // _converting also works as a lock: a second call during a conversion ends with none, like a
    // cancelled dialog.
    if (!_current || _current->format != DocumentFormat::markdown || _converting)
        co_return std::nullopt;
    const auto* md = dynamic_cast<const MarkdownBuffer*>(_current->artifact.get());
    if (!md)
        co_return std::nullopt;
    _converting = true;
    notifyListeners();
    QPointer<ArtifactPanelController> self(this);
    const QString title = _current->title;
    // Title and text are copied before the first wait, since the buffer may be replaced while the
    // service converts. The file holds the text as it was at the call.
    const QString text = md->rawMarkdown();
    std::optional<QString> path;
    std::exception_ptr failure;
    try {
        auto convert = ArtifactIO::convertMarkdown(title, text, target);
        QByteArray bytes = co_await std::move(convert);
        auto save = ArtifactIO::saveRawBytesAs(std::move(bytes), target,
                                               ArtifactIO::documentFilenameWithExtension(title, target));
        path = co_await std::move(save);
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after a success, a cancel and a failure alike, so the busy state ends in each case.
    if (self) {
        self->_converting = false;
        self->notifyListeners();
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return path;
}

// Uploads the buffer's current content as a new library document. The open one keeps its source,
// its session and its unsaved mark.
QCoro::Task<QString> ArtifactPanelController::saveAsNewDocument()
{
    if (!_current)
        throw ArtifactError(QStringLiteral("No document is open."));
    if (!_current->editable())
        throw ArtifactError(QStringLiteral("This artifact has no editable content to copy."));
    const OpenArtifact artifact = *_current;
    auto write = bytesFor(artifact, artifact.format);
    const QByteArray bytes = co_await std::move(write);
    // plan.md becomes plan (copy).md. The name has lost its forbidden characters here, so it can
    // serve in the temporary file's path as well.
    const QString fileName = ArtifactIO::documentFilename(artifact.title, artifact.format, QStringLiteral(" (copy)"));
    auto upload = ArtifactIO::uploadToLibrary(bytes, fileName, DocumentFormats::mimeType(artifact.format),
                                              QStringLiteral("saveasnew_") + fileName);
    co_await std::move(upload);
    co_return fileName;
}

void ArtifactPanelController::save()
{
    [](QPointer<ArtifactPanelController> self) -> QCoro::Task<void> {
        try {
            auto task = self->saveToSource();
            co_await std::move(task);
            if (self)
                notifyUser(QStringLiteral("Saved"));
        } catch (const StaleDocumentException& e) {
            // This handler stands before the one for std::exception, its base class, which would
            // otherwise take the stale case as an ordinary failure.
            if (self)
                notifyUser(QStringLiteral("Not saved"), e.message, ToastVariant::warning, 6000);
        } catch (const std::exception& e) {
            if (self)
                notifyUser(QStringLiteral("Could not save"), QString::fromUtf8(e.what()), ToastVariant::error);
        }
    }(QPointer<ArtifactPanelController>(this));
}

void ArtifactPanelController::exportCurrent(const QString& kind)
{
    [](QPointer<ArtifactPanelController> self, std::optional<DocumentFormat> format) -> QCoro::Task<void> {
        try {
            // A kind that names no format gives none, and exportAs then uses the document's own.
            auto task = self->exportAs(format);
            const std::optional<QString> path = co_await std::move(task);
            // No path means that the dialog was cancelled, and nothing is said.
            if (self && path)
                notifySaved(*path);
        } catch (const std::exception& e) {
            if (self)
                notifyUser(QStringLiteral("Could not export"), QString::fromUtf8(e.what()), ToastVariant::error);
        }
    }(QPointer<ArtifactPanelController>(this), DocumentFormatDetector::fromKind(kind));
}

// discardChanges has no wait in it, so the buffer is already replaced when this returns.
void ArtifactPanelController::discard() { discardChanges(); }

QCoro::Task<std::optional<QString>> ArtifactPanelController::downloadCurrent()
{
    if (!_current)
        co_return std::nullopt;
    // An editable document is written from its buffer, unsaved edits included; the rest are
    // fetched again from their address.
    if (_current->editable()) {
        auto task = exportAs();
        co_return co_await std::move(task);
    }
    // Copied because _current may change during the fetch, while the name and format must match
    // the bytes that arrive.
    const OpenArtifact artifact = *_current;
    auto fetch = ArtifactIO::fetchUrl(mediaUrl());
    const QByteArray bytes = co_await std::move(fetch);
    auto save = ArtifactIO::saveBytesAs(bytes, ArtifactIO::documentFilename(artifact.title, artifact.format), artifact.format);
    co_return co_await std::move(save);
}

void ArtifactPanelController::download()
{
    [](QPointer<ArtifactPanelController> self) -> QCoro::Task<void> {
        try {
            auto task = self->downloadCurrent();
            const std::optional<QString> path = co_await std::move(task);
            if (self && path)
                notifySaved(*path);
        } catch (const std::exception& e) {
            if (self)
                notifyUser(QStringLiteral("Could not download"), panelErrorText(e), ToastVariant::error);
        }
    }(QPointer<ArtifactPanelController>(this));
}

QCoro::Task<void> ArtifactPanelController::openFromUrl(QString url, QString fileName, std::optional<QString> backendArtifactId,
                                                       std::optional<QString> conversationId)
{
    // The address goes first, then the file name: a link without an ending still opens as CSV when
    // the file is called report.csv. With neither, the fetched bytes decide.
    std::optional<DocumentFormat> format = DocumentFormatDetector::fromUrl(url);
    if (!format)
        format = DocumentFormatDetector::fromPath(fileName);
    OpenOptions options;
    // No save URL is set on this route, so the document opens without an edit session and cannot
    // be saved in place.
    options.backendArtifactId = std::move(backendArtifactId);
    options.openedFromConversationId = std::move(conversationId);
    // An empty name is passed as none, so that the title comes from the URL and does not stay
    // blank.
    auto task = openFromUrl(std::move(url), format, fileName.isEmpty() ? std::nullopt : std::optional<QString>(fileName),
                            std::move(options));
    co_await std::move(task);
}
