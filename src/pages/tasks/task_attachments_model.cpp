/*
 * Keeps a task's files twice: as full records, which opening and removing look up by id, and as
 * the plain rows the view lists. Opening a file branches on its type, to the media viewer, a voice
 * player shared by the whole process, the artifact panel or the system's opener, reached through
 * replaceable functions. Adding and removing go through the base class's action helpers, which run
 * the service call and word its failure. The playing mark belongs to this model while the player
 * does not, so the mark is set and cleared here.
 */
#include "pages/tasks/task_attachments_model.h"

#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/document_format.h"
#include "services/audio_player.h"
#include "utils/web_address.h"
#include "services/error_translator.h"
#include "services/file_upload_service.h"
#include "services/task_service.h"
#include "services/user_feedback.h"
#include "state/app_scope.h"
#include "theme/logic/ui_logic.h"
#include "widgets/media/media_asset.h"
#include "utils/app_clock.h"
#include "utils/debug_print.h"
#include "view_models/artifact_panel/document_actions.h"
#include "view_models/artifact_panel/document_opening.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>
#include <memory>

namespace {

// The one player of the voice notes of every task page.
class attachmentsVoicePlayer : public QObject {
public:
    static attachmentsVoicePlayer& instance()
    {
        // Made on first use and never deleted, so the player outlives the models that use it; they
        // pause it and do not own it.
        static auto* p = new attachmentsVoicePlayer();
        return *p;
    }
    AudioPlayer* player()
    {
        if (!_player)
            _player = AudioPlayer::create(this);
        return _player.get();
    }
    // The player if one was made (a note played through it).
    AudioPlayer* existing() const { return _player.get(); }

private:
    std::unique_ptr<AudioPlayer> _player;
};

// A missing address becomes an empty string, so the view gets the same keys for each file. The
// glyph is picked in order: audio by type, then a sheet by extension ("xlsx" gives "sheet"), then
// "file" for the rest, pictures included.
QVariantMap attachmentsRowOf(const Attachment& a)
{
    const QString ext = a.extension();
    const bool sheet = ext == QLatin1String("csv") || ext == QLatin1String("xls") || ext == QLatin1String("xlsx");
    return {{QStringLiteral("id"), a.id},
            {QStringLiteral("name"), a.fileName},
            {QStringLiteral("url"), a.url.value_or(QString())},
            {QStringLiteral("type"), AttachmentFileTypes::name(a.fileType)},
            {QStringLiteral("glyph"), a.fileType == AttachmentFileType::AUDIO ? QStringLiteral("audio")
                                      : sheet                                 ? QStringLiteral("sheet")
                                                                              : QStringLiteral("file")},
            {QStringLiteral("asset"), a.fileType == AttachmentFileType::VIDEO ? MediaAssets::video(a.url.value_or(QString()))
                                                                              : MediaAssets::image(a.url.value_or(QString()))}};
}

bool attachmentsIsMedia(const Attachment& a)
{
    return a.fileType == AttachmentFileType::IMAGE || a.fileType == AttachmentFileType::VIDEO;
}

}  // namespace

TaskAttachmentsModel::TaskAttachmentsModel(QObject* parent)
    : AsyncViewModel(parent), _deps(appDependencies()), _files(QStringLiteral("id"), {})
{
    // Rows also come and go inside the list model, as when a removal drops one, so `count` has to
    // pass on the list's own signal to stay current.
    connect(&_files, &RecordListModel::countChanged, this, &TaskAttachmentsModel::countChanged);
}

// The shared player lives on after this model, so a note started here would otherwise play on with
// no mark to stop it by.
TaskAttachmentsModel::~TaskAttachmentsModel() { stop(); }

TaskAttachmentsModel::Dependencies TaskAttachmentsModel::appDependencies()
{
    Dependencies deps;
    // A file the service serves from a path is opened at its address on the service's host.
    deps.openExternal = [](const QString& url) {
        return UiLogic::instance().openExternal(DocumentActions::absoluteUrl(url.trimmed()).toString());
    };
    deps.openInPanel = [](QString url, QString title) -> QCoro::Task<bool> {
        ArtifactPanelController* panel = AppScope::instance().artifactPanel();
        const auto format = DocumentFormatDetector::fromUrl(url);
        // A window too narrow for the panel hands the file to the system's opener instead.
        if (!panel || !format || !DocumentOpening::panelHasRoom())
            co_return false;
        panel->beginLoading(title);
        // Read after beginLoading and before the wait, so that a failure is tied to this load and
        // not to one begun meanwhile.
        const int generation = panel->loadGeneration();
        try {
            co_await panel->openFromUrl(url, format, title);
        } catch (const std::exception&) {
            panel->closeIfStillOnGeneration(generation);
            notifyUser(QStringLiteral("Could not open that file"), {}, ToastVariant::error);
        }
        // True after a failure as well: the toast has already told the user, and false would make
        // openDocument try the system's opener on top of it.
        co_return true;
    };
    deps.play = [](const QString& url) {
        // The player reads whatever it is given (local files, its own protocols): a note's
        // address comes from the service, so it plays only from the web.
        if (!isWebAddress(url))
            return false;
        AudioPlayer* p = attachmentsVoicePlayer::instance().player();
        if (!p)
            return false;
        p->pause();
        p->setSource(url);
        p->play();
        return true;
    };
    deps.stopPlayback = [] {
        if (AudioPlayer* p = attachmentsVoicePlayer::instance().player())
            p->pause();
    };
    return deps;
}

void TaskAttachmentsModel::setFiles(const QString& taskId, const QList<Attachment>& files)
{
    _taskId = taskId;
    _attachments = files;
    QVariantList rows;
    for (const Attachment& a : files)
        rows << attachmentsRowOf(a);
    // Reading the task again often brings the same files; resetting the list only on a difference
    // spares the view from rebuilding its rows. The records above are replaced either way.
    if (rows != _files.rows())
        _files.reset(rows);
}

// Hands out a copy, which stays usable when setFiles replaces the list.
std::optional<Attachment> TaskAttachmentsModel::attachment(const QString& id) const
{
    for (const Attachment& a : _attachments)
        if (a.id == id)
            return a;
    return std::nullopt;
}

QVariantMap TaskAttachmentsModel::mediaFor(const QString& attachmentId) const
{
    QVariantList assets;
    int index = 0;
    for (const Attachment& a : _attachments) {
        if (!attachmentsIsMedia(a) || a.url.value_or(QString()).isEmpty())
            continue;
        // The position among the assets kept so far, not among the files: with a document, a
        // picture and a video, opening the video gives 1, not 2. An id that is not in the list
        // leaves 0, the first asset.
        if (a.id == attachmentId)
            index = int(assets.size());
        assets << (a.fileType == AttachmentFileType::VIDEO ? MediaAssets::video(*a.url) : MediaAssets::image(*a.url));
    }
    return {{QStringLiteral("assets"), assets}, {QStringLiteral("index"), index}};
}

void TaskAttachmentsModel::open(const QString& attachmentId)
{
    const auto a = attachment(attachmentId);
    if (!a || a->url.value_or(QString()).isEmpty())
        return;
    const QString url = *a->url;
    if (attachmentsIsMedia(*a)) {
        const QVariantMap media = mediaFor(attachmentId);
        emit mediaRequested(media.value(QStringLiteral("assets")).toList(), media.value(QStringLiteral("index")).toInt());
        return;
    }
    if (a->fileType == AttachmentFileType::AUDIO) {
        // A second press on the note that is playing stops it. A press on a different note goes on
        // to play, which gives the shared player a new source, and the mark moves along.
        if (_playingId == a->id) {
            stop();
            return;
        }
        if (!_deps.play || !_deps.play(url)) {
            notifyUser(QStringLiteral("Could not play that voice note"), {}, ToastVariant::error);
            return;
        }
        // Set only once play has accepted the address, so a refused note leaves the mark as it
        // was. The connection below is unique because later notes pass here with the same player,
        // and playbackEnded would otherwise be connected again each time.
        _playingId = a->id;
        // The mark clears when the note ends; the connection goes with this model.
        if (AudioPlayer* player = attachmentsVoicePlayer::instance().existing())
            connect(player, &AudioPlayer::completed, this, &TaskAttachmentsModel::playbackEnded, Qt::UniqueConnection);
        emit playingChanged();
        return;
    }
    openDocument(url, a->fileName);
}

// The arguments are taken by value because open() does not wait for this coroutine: references to
// its locals would dangle after the first suspension.
QCoro::Task<void> TaskAttachmentsModel::openDocument(QString url, QString title)
{
    // Copies: nothing of the model is read once the panel has answered.
    const auto openInPanel = _deps.openInPanel;
    const auto openExternal = _deps.openExternal;
    if (DocumentFormatDetector::fromUrl(url) && openInPanel) {
        auto opening = openInPanel(url, title);
        if (co_await std::move(opening))
            co_return;
    }
    // Anything else goes to the system's opener, for web addresses only.
    if (!openExternal || !openExternal(url))
        notifyUser(QStringLiteral("Could not open that file"), {}, ToastVariant::error);
}

// Reached from the player's signal and from stop(); the check on the mark keeps a second call from
// emitting again.
void TaskAttachmentsModel::playbackEnded()
{
    if (_playingId.isEmpty())
        return;
    _playingId.clear();
    emit playingChanged();
}

// Without a mark it returns before touching the shared player, so a page that started nothing does
// not silence a note from another.
void TaskAttachmentsModel::stop()
{
    if (_playingId.isEmpty())
        return;
    if (_deps.stopPlayback)
        _deps.stopPlayback();
    playbackEnded();
}

void TaskAttachmentsModel::remove(const QString& attachmentId)
{
    const auto a = attachment(attachmentId);
    if (!a)
        return;
    // Copied now, since the user may take a while to answer and setFiles can change the member
    // before the removal is sent.
    const QString taskId = _taskId;
    confirmThenActOnRow(
        Question{QStringLiteral("Remove file?"), QStringLiteral("Remove"),
                 QLatin1Char('"') + a->fileName + QStringLiteral("\" will be removed from this task.")},
        &_files, attachmentId, [attachmentId, taskId]() { return TaskService::removeTaskAttachment(attachmentId, taskId); },
        Outcome{.failTitle = QStringLiteral("Could not remove the file"), .deletesRecord = true}, dropRow);
}

// Where no copy can be made, the given path itself comes back. upload() relies on that: a result
// equal to its input means there is no temporary file to delete.
QString TaskAttachmentsModel::preparePhoto(const QString& path, const QString& tempDir)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // JPEG and WebP take a quality; other formats go as they are.
    if (suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg") && suffix != QLatin1String("webp"))
        return path;
    QImageReader reader(path);
    // The copy is written from bare pixels and carries no orientation tag, so the turn is applied
    // while reading; without it a portrait photo could arrive lying on its side.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return path;
    // The writer picks its format from this suffix. "IMG.JPEG" becomes "photo-<milliseconds>.jpg",
    // while a WebP photo stays WebP.
    const QString out = QDir(tempDir).filePath(QStringLiteral("photo-") + QString::number(AppClock::msecsSinceEpoch()) +
                                               QLatin1Char('.') +
                                               (suffix == QLatin1String("webp") ? suffix : QStringLiteral("jpg")));
    QImageWriter writer(out);
    writer.setQuality(85);
    if (!writer.write(image))
        return path;
    return out;
}

QString TaskAttachmentsModel::uploadFailure(const QString& kind)
{
    // A kind that is neither "photo" nor "voice" gets the wording for a plain file.
    if (kind == QLatin1String("photo"))
        return QStringLiteral("Could not add the photo");
    if (kind == QLatin1String("voice"))
        return QStringLiteral("Could not save the voice note");
    return QStringLiteral("Could not add the file");
}

void TaskAttachmentsModel::uploadFile(const QUrl& file, const QString& kind)
{
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    if (!path.isEmpty())
        upload(path, kind);
}

namespace {
// A photo's re-encoded copy, removed once nothing holds it: the upload is done with it or was
// never started.
struct PreparedCopy {
    // Empty means there is nothing to delete.
    QString path;
    ~PreparedCopy()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};
}  // namespace

void TaskAttachmentsModel::upload(const QString& path, const QString& kind)
{
    if (busy())
        return;  // one addition at a time: act() would refuse it
    const QString taskId = _taskId;
    const QString prepared = kind == QLatin1String("photo")
                                 ? preparePhoto(path, QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                 : path;
    // Shared rather than held by value: the action below is copied as it is handed on, and each
    // destroyed copy of the struct would delete the file, perhaps before it was sent.
    auto copy = std::make_shared<PreparedCopy>();
    // Set only for a real copy; otherwise the user's own file would be deleted after the upload.
    if (prepared != path)
        copy->path = prepared;
    // What would be sent is over the service's limit: said at once in the composer's words, and
    // not sent only to be refused.
    if (QFileInfo(prepared).size() > FileUploadService::maxFileBytes) {
        // A photo is measured after re-encoding, so one over the limit on disk may still go if its
        // copy is small enough. Returning here also deletes that copy, as nothing else holds it.
        notifyUser(FileUploadService::tooLargeTitle, FileUploadService::tooLargeText, ToastVariant::warning);
        return;
    }
    // The action captures values and not the model: the task's id stays the one from the press,
    // and `copy` keeps the temporary file on disk until the sending has ended.
    act(
        [prepared, kind, taskId, copy]() -> QCoro::Task<void> {
            std::optional<QString> mime;
            if (kind == QLatin1String("voice"))
                mime = QStringLiteral("audio/mp4");
            auto sending = TaskService::uploadTaskAttachment(prepared, taskId, mime);
            // Caught only to write the console line; it is thrown on so that act() sees the
            // failure and shows the toast.
            try {
                co_await std::move(sending);
            } catch (const std::exception& e) {
                // A picked photo or file that did not go leaves a line for the console.
                if (kind != QLatin1String("voice"))
                    debugPrint(QStringLiteral("[TaskDetail] ") +
                               (kind == QLatin1String("photo") ? QStringLiteral("_pickPhoto") : QStringLiteral("_pickFile")) +
                               QStringLiteral(" failed: ") + QString::fromUtf8(e.what()));
                throw;
            }
        },
        // A refusal the service worded (a file it will not take) says why under the title.
        Outcome{.failTitle = uploadFailure(kind), .failTextOf = [](const std::exception& e) { return refusalReasonText(e); }});
}
