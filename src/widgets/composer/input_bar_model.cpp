/*
 * Holds the text and attachments of the next message and decides when they may go out and what the
 * send button shows. A picked file becomes a pending attachment, and a coroutine uploads it and
 * writes progress and outcome back by id, so the list may change meanwhile. A send goes either to
 * a target that implements ComposerSendTarget, which may finish later through one of the
 * finishSend methods, or out as a signal, after which the bar clears at once. While a target's
 * answer is outstanding, _awaitingOwner blocks further sends and _sentText remembers what to take
 * out of the field.
 */
#include "widgets/composer/input_bar_model.h"

#include "models/json_variant.h"
#include "services/chat_service.h"
#include "services/console_log_service.h"
#include "services/dio_client.h"
#include "services/file_upload_service.h"
#include "services/user_feedback.h"
#include "utils/text_after_send.h"
#include "utils/text_characters.h"
#include "widgets/composer/composer_send_target.h"

#include <QFileInfo>
#include <QHash>
#include <utility>

static_assert(InputBarModel::maxTextLength == ChatService::maxMessageChars,
              "the composer stops where the service stops taking a message");

namespace {
InputBarModel::Uploader& uploaderOverride()
{
    // Built on first use. An empty function tests false, which is how upload() knows to go to
    // FileUploadService.
    static InputBarModel::Uploader fn;
    return fn;
}

QCoro::Task<Attachment> upload(Attachment a, std::function<void(int)> onProgress)
{
    if (uploaderOverride())
        co_return co_await uploaderOverride()(std::move(a), std::move(onProgress));
    co_return co_await FileUploadService::instance().uploadFile(std::move(a), std::move(onProgress));
}

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

QString fileTypeName(AttachmentFileType t) { return AttachmentFileTypes::name(t); }
}  // namespace

int InputBarModel::characters() const { return textCharacters(_text); }

InputBarModel::InputBarModel(QObject* parent) : QObject(parent)
{
    // Properties such as canSend and sendGlyph notify through stateChanged but are worked out from
    // the text and the attachments, so a change of either has to be passed on or their bindings
    // would go stale.
    connect(this, &InputBarModel::textChanged, this, &InputBarModel::stateChanged);
    connect(this, &InputBarModel::attachmentsChanged, this, &InputBarModel::stateChanged);
}

InputBarModel::~InputBarModel() { *_alive = false; }

void InputBarModel::setUploaderForTesting(Uploader uploader) { uploaderOverride() = std::move(uploader); }

void InputBarModel::setStyle(Style s)
{
    if (s == _style)
        return;
    _style = s;
    emit styleChanged();
    // The button's active state and tooltip depend on the style as well.
    emit stateChanged();
}

void InputBarModel::setText(const QString& t)
{
    // Equal text ends here, so a field that writes back what dropSentText() just put into _text
    // does not count as typing.
    if (t == _text)
        return;
    _text = t;
    emit textChanged();
    emit typing();
}

bool InputBarModel::stopAnswer()
{
    if (!_answering)
        return false;
    // A target that implements ComposerSendTarget is called directly. The signal serves the case
    // where the target is null, already destroyed or of another type.
    if (auto* owner = qobject_cast<ComposerSendTarget*>(_target.data()))
        owner->stopFromBar();
    else
        emit stopRequested();
    return true;
}

void InputBarModel::setTarget(QObject* t)
{
    if (t == _target)
        return;
    _target = t;
    emit stateChanged();
}

void InputBarModel::setVoice(DictationControl* v)
{
    if (v == _voice)
        return;
    // Without this the previous control would go on reporting its errors and refreshing the button
    // through this bar.
    if (_voice)
        disconnect(_voice, nullptr, this, nullptr);
    _voice = v;
    if (_voice)
        connect(_voice, &DictationControl::changed, this, [this] {
            // Each distinct error once while the state stays "error"; the same one again after a recovery.
            if (_voice->state() == QLatin1String("error")) {
                const QString err = _voice->error();
                if (!err.isEmpty() && err != _lastVoiceError) {
                    _lastVoiceError = err;
                    notifyUser(err, {}, ToastVariant::error);
                }
            } else {
                _lastVoiceError.clear();
            }
            emit stateChanged();
        });
    emit stateChanged();
}

// Failed attachments do not count as active, so canSend stays true with them in the list and
// submit() gets the chance to tell the user about them.
bool InputBarModel::hasActiveUploads() const
{
    for (const auto& a : _attachments)
        if (a.status == UploadStatus::pending || a.status == UploadStatus::uploading)
            return true;
    return false;
}

bool InputBarModel::recording() const { return _voice && _voice->state() == QLatin1String("recording"); }

// The order of the checks is the priority: a running answer hides everything below it, a send in
// progress hides uploads, and uploads hide the dictation state. With an upload running while
// dictation records, for example, the glyph is "dimSpinner" and not "stop".
QString InputBarModel::sendGlyph() const
{
    if (_answering)  // the button stops what runs: dictation first, else the answer
        return _voice && _voice->isActive() ? QStringLiteral("stop") : QStringLiteral("stopAnswer");
    if (_busy || _awaitingOwner)
        return QStringLiteral("spinner");
    if (hasActiveUploads())
        return QStringLiteral("dimSpinner");
    const QString v = _voice ? _voice->state() : QString();
    if (v == QLatin1String("connecting") || v == QLatin1String("stopping") || v == QLatin1String("transcribing"))
        return QStringLiteral("spinner");
    if (v == QLatin1String("recording"))
        return QStringLiteral("stop");
    return hasText() ? QStringLiteral("send") : QStringLiteral("voice");
}

bool InputBarModel::sendActive() const
{
    // canSend() knows nothing of a send that waits for its owner, so that is excluded here.
    const bool sendable = canSend() && !_awaitingOwner;
    if (_answering)
        return true;
    // With an empty field the home style stays active even during uploads, while the desktop style
    // then needs dictation to be active.
    if (_style == HomeStyle)
        return sendable || (!hasText() && _enabled);
    return sendable || (_voice && _voice->isActive()) || (_enabled && !hasText() && !hasActiveUploads());
}

QString InputBarModel::sendTooltip() const
{
    if (_style == HomeStyle)
        return {};
    // Active dictation is what a tap would stop first, so the answer's hint gives way to the later
    // ones.
    if (_answering && !(_voice && _voice->isActive()))
        return QStringLiteral("Stop the answer (Esc)");
    if (hasActiveUploads())
        return QStringLiteral("Waiting for uploads to complete...");
    if (recording())
        return QStringLiteral("Tap to stop dictating");
    return {};
}

void InputBarModel::log(const QString& line) const
{
    if (_style == Desktop)
        debugPrint(QStringLiteral("[DesktopInputBar] ") + line);
}

QString InputBarModel::logUrl(const std::optional<QString>& url) const
{
    // A signed URL's signature never reaches the log.
    return url ? DioClient::maskedUrl(QUrl(*url)) : QStringLiteral("null");
}

// Flattens the attachments into maps for QML. A missing error message or local path becomes an
// empty string, so a delegate can test it without handling null.
QVariantList InputBarModel::attachmentsVariant() const
{
    QVariantList out;
    for (const auto& a : _attachments) {
        QVariantMap m;
        m.insert(QStringLiteral("id"), a.id);
        m.insert(QStringLiteral("fileName"), a.fileName);
        m.insert(QStringLiteral("extension"), a.extension());
        // The desktop tile names a file without a dot by its whole name.
        const int dot = a.fileName.lastIndexOf(QLatin1Char('.'));
        // "report.final.pdf" gives "PDF", "Makefile" gives "MAKEFILE", and a name that ends in a
        // dot gives an empty badge.
        m.insert(QStringLiteral("badge"), (dot < 0 ? a.fileName : a.fileName.mid(dot + 1)).toUpper());
        m.insert(QStringLiteral("fileType"), fileTypeName(a.fileType));
        m.insert(QStringLiteral("isImage"), a.fileType == AttachmentFileType::IMAGE);
        m.insert(QStringLiteral("status"), Attachment::uploadStatusName(a.status));
        m.insert(QStringLiteral("progress"), a.uploadProgress);
        m.insert(QStringLiteral("errorMessage"), a.errorMessage.value_or(QString()));
        m.insert(QStringLiteral("localUrl"), a.path ? QUrl::fromLocalFile(*a.path).toString() : QString());
        m.insert(QStringLiteral("sizeText"), a.formattedSize());
        out << m;
    }
    return out;
}

void InputBarModel::clearAfterSend(const std::optional<QString>& left)
{
    // The list is emptied before the text signals go out, so a listener that reacts to them
    // already finds the sent attachments gone.
    _attachments.clear();
    dropSentText(left);
    emit attachmentsChanged();
}

void InputBarModel::dropSentText(const std::optional<QString>& left)
{
    // Taking the sent text out also resets it, so it cannot be removed from a later draft.
    const QString sent = std::exchange(_sentText, QString());
    const QString rest = left ? *left : textLeftAfterSend(_text, sent);
    if (rest == _text)
        return;
    // The new text is stored before any signal, so handlers read the final value. typing() is not
    // emitted, because the user did not cause this change.
    _text = rest;
    if (rest.isEmpty())
        emit clearRequested();
    else
        emit textKeptAfterSend(rest);
    emit textChanged();
}

// Returns true when the message was handed over, including when its owner will finish later, and
// false when nothing went out and the bar keeps its content. Blank text is refused even with
// attachments present.
bool InputBarModel::submit()
{
    const QString text = _text.trimmed();
    if (text.isEmpty() || _busy || _awaitingOwner)
        return false;
    if (hasActiveUploads())
        return false;
    for (const auto& a : _attachments)
        log(QStringLiteral("Attachment %1 status=%2, url=%3, isUploaded=%4")
                .arg(quoted(a.fileName), Attachment::uploadStatusName(a.status), logUrl(a.url),
                     a.isUploaded() ? QStringLiteral("true") : QStringLiteral("false")));
    // One failed file holds back the whole message. This runs after the check for active uploads,
    // so by now no attachment is still pending or uploading.
    const auto failed = FileUploadService::getFailedUploads(_attachments);
    if (!failed.isEmpty()) {
        for (const auto& a : failed)
            log(QStringLiteral("  Failed: %1 error=%2").arg(quoted(a.fileName), a.errorMessage.value_or(QString())));
        notifyUser(QString::number(failed.size()) + QStringLiteral(" file(s) failed to upload"),
                   QStringLiteral("Remove them and try again."), ToastVariant::warning);
        return false;
    }
    // No attachments is passed on as nullopt, not as an empty list.
    const std::optional<QList<Attachment>> list = _attachments.isEmpty() ? std::nullopt
                                                                         : std::optional<QList<Attachment>>(_attachments);
    // What goes out, as the field held it: only this leaves the field when the send is done.
    _sentText = _text;
    if (auto* owner = qobject_cast<ComposerSendTarget*>(_target.data())) {
        // The owner may finish its send before it returns; the bar waits from here on.
        _awaitingOwner = true;
        // The flag has to be set before this call: finishSend() does nothing without it, so an
        // owner that finishes inside sendFromBar() would otherwise be ignored and the sent text
        // would stay in the field.
        const SendOutcome outcome = owner->sendFromBar(text, list, this);
        if (outcome == SendOutcome::pending) {
            // Setting _awaitingOwner emits nothing by itself, so this is what turns the button
            // into a spinner. _sentText stays set until a finishSend method uses or clears it.
            emit stateChanged();
            return true;
        }
        _awaitingOwner = false;
        // The owner did not take the message, so text and attachments stay as they are and only
        // the memory of the send is dropped.
        if (outcome == SendOutcome::kept) {
            _sentText.clear();
            emit stateChanged();
            return false;
        }
    } else {
        QVariant files;
        if (list) {
            QVariantList l;
            for (const auto& a : *list)
                l << Json::toVariant(a.toJson());
            files = l;
        }
        // Nothing is awaited on this path: the bar clears as soon as the signal has been emitted.
        emit sendRequested(text, files);
    }
    clearAfterSend();
    return true;
}

void InputBarModel::finishSend(bool sent, const std::optional<QString>& left)
{
    // Only the first finish of a waiting send has an effect. A repeated or late call must not
    // clear a draft begun since.
    if (!_awaitingOwner)
        return;
    _awaitingOwner = false;
    if (sent)
        clearAfterSend(left);
    // After a failure this forgets the sent text without touching the field. After a success it is
    // already empty.
    _sentText.clear();
    emit stateChanged();
}

void InputBarModel::finishSendKeepingAttachments(bool sent, const std::optional<QString>& left)
{
    if (!_awaitingOwner)
        return;
    _awaitingOwner = false;
    // Only the text is dropped, so the attachments are still there for the next message.
    if (sent)
        dropSentText(left);
    _sentText.clear();
    emit stateChanged();
}

// Uploads are not cancelled by this. Until the attachments are put back, replaceById() does not
// find them, so their progress is dropped and their outcome goes out as
// attachmentSettledElsewhere.
QList<Attachment> InputBarModel::takeAttachmentsAside()
{
    if (_attachments.isEmpty())
        return {};
    QList<Attachment> taken;
    taken.swap(_attachments);
    emit attachmentsChanged();
    emit stateChanged();
    return taken;
}

void InputBarModel::addAttachmentsBack(const QList<Attachment>& attachments)
{
    bool added = false;
    for (const auto& a : attachments) {
        // With 7 held and 5 coming back, the first 3 are added and the other 2 are left out. The
        // ids are unchanged, so an upload still running finds its attachment again.
        if (_attachments.size() >= maxAttachments)
            break;
        _attachments << a;
        added = true;
    }
    if (!added)
        return;
    emit attachmentsChanged();
    emit stateChanged();
}

void InputBarModel::clearAttachments()
{
    if (_attachments.isEmpty())
        return;
    _attachments.clear();
    emit attachmentsChanged();
    emit stateChanged();
}

void InputBarModel::finishSendElsewhere()
{
    if (!_awaitingOwner)
        return;
    _awaitingOwner = false;
    // The field shows another conversation's draft by now, and its attachments: the sent text
    // and files are in neither.
    _sentText.clear();
    emit stateChanged();
}

// One tap does one thing, tried in this order: end active dictation, stop the answer, send, start
// dictation.
void InputBarModel::tapSendButton()
{
    if (_voice && _voice->isActive()) {
        _voice->toggle();
        return;
    }
    // While an answer is being written the button is its stop: nothing is sent, nothing dictated.
    if (stopAnswer())
        return;
    if (canSend()) {
        submit();
        return;
    }
    // Reached when sending is not possible. Text that waits for an upload ends here, so the tap
    // does not start dictation over it.
    if (!_enabled || hasText() || _busy || _awaitingOwner)
        return;
    if (_voice)
        _voice->toggle();
}

bool InputBarModel::beginPick(PickKind)
{
    if (attachmentCount() >= maxAttachments) {
        notifyUser(QStringLiteral("Maximum 10 files allowed"), {}, ToastVariant::warning);
        return false;
    }
    return true;
}

void InputBarModel::pickFailed(const QString& error, PickKind kind)
{
    if (_style == Desktop) {
        log(QStringLiteral("Error picking file: ") + error);
        return;
    }
    // Indexed by PickKind, so the entries must keep the order Gallery, Camera, Document.
    static const char* what[] = {"Error picking from gallery: ", "Error taking photo: ", "Error picking document: "};
    debugPrint(QStringLiteral("[HomeStyleInputBar] ") + QLatin1String(what[int(kind)]) + error);
}

void InputBarModel::addPickedFiles(const QList<QUrl>& files, const QStringList& mimeTypes)
{
    QList<QString> paths;
    for (const auto& u : files)
        paths << (u.isLocalFile() ? u.toLocalFile() : u.toString());
    // The coroutine gets its data as parameters, which are copied into its frame. Captures would
    // live in the temporary lambda, which is gone once this statement ends, while the uploads are
    // still running.
    [](QPointer<InputBarModel> self, QList<QString> p, QStringList m) -> QCoro::Task<void> {
        if (self)
            co_await self->addFiles(std::move(p), std::move(m));
    }(this, paths, mimeTypes);
}

QCoro::Task<void> InputBarModel::addFiles(QList<QString> paths, QStringList mimeTypes)
{
    QPointer<InputBarModel> self(this);
    // Read once, before anything is added: with 8 held and 5 paths, room is 2 and the last 3 paths
    // are skipped.
    const int room = remainingSlots();
    for (int i = 0; i < paths.size() && i < room; ++i) {
        // The bar can be destroyed during the previous file's upload. The guard and the lists live
        // in the coroutine frame, so they can still be read then.
        if (!self)
            co_return;
        std::optional<QString> mime;
        // A missing or empty entry means the picker reported no type, and the extension decides
        // later.
        if (i < mimeTypes.size() && !mimeTypes.at(i).isEmpty())
            mime = mimeTypes.at(i);
        co_await addPlatformFile(paths.at(i), mime);
    }
}

QString InputBarModel::mimeFromExt(const QString& fileName, Style style)
{
    static const QHash<QString, QString> table{
        {"pdf", "application/pdf"},
        {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"ppt", "application/vnd.ms-powerpoint"},
        {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
        {"txt", "text/plain"},
        {"csv", "text/csv"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"png", "image/png"},
        {"gif", "image/gif"},
        {"webp", "image/webp"},
        {"mp4", "video/mp4"},
        {"mov", "video/quicktime"},
    };
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A name without a dot is looked up whole, so "PDF" maps to application/pdf, while "a.tar.gz"
    // is looked up as "gz" and falls back to application/octet-stream.
    const QString ext = (dot < 0 ? fileName : fileName.mid(dot + 1)).toLower();
    if (style == HomeStyle && ext == QLatin1String("webp"))
        return QStringLiteral("application/octet-stream");
    return table.value(ext, QStringLiteral("application/octet-stream"));
}

bool InputBarModel::replaceById(const QString& id, const std::function<Attachment(const Attachment&)>& change)
{
    for (auto& a : _attachments)
        if (a.id == id) {
            a = change(a);
            // Returning right after the signal matters: a listener may change _attachments, which
            // would invalidate the loop's iterator.
            emit attachmentsChanged();
            return true;
        }
    return false;
}

QCoro::Task<void> InputBarModel::addPlatformFile(QString path, std::optional<QString> pickerMime)
{
    QPointer<InputBarModel> self(this);
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qint64 size = info.size();
    // A file of exactly maxFileBytes is still accepted. A larger one is never added to the list.
    if (size > maxFileBytes) {
        notifyUser(FileUploadService::tooLargeTitle, FileUploadService::tooLargeText, ToastVariant::warning);
        co_return;
    }
    // Only the home style uses the type the picker reported. The desktop style goes by the
    // extension even when a type was given.
    const QString mime = _style == HomeStyle && pickerMime ? *pickerMime : mimeFromExt(name, _style);
    const Attachment pending = Attachment::fromLocalFile(name, Attachment::generateId(name), path, mime, size);
    // The attachment is listed before its upload begins, so it shows at once, takes up a slot and
    // holds back sending.
    _attachments.append(pending);
    emit attachmentsChanged();
    log(QStringLiteral("Added attachment %1 path=%2, size=%3").arg(quoted(name), path).arg(size));

    const QString id = pending.id;
    // The callback holds a guarded pointer and the id, because the bar may be destroyed or the
    // attachment removed while progress is still reported. In either case the report is dropped.
    auto onProgress = [self, id](int percent) {
        if (self)
            self->replaceById(id,
                              [percent](const Attachment& a) { return a.copyWith(UploadStatus::uploading, {}, {}, percent); });
    };
    try {
        const Attachment done = co_await upload(pending, onProgress);
        // After the wait no member may be touched until the guard has shown that the bar still
        // exists.
        if (!self)
            co_return;
        log(QStringLiteral("Upload complete: %1 status=%2, url=%3")
                .arg(quoted(name), Attachment::uploadStatusName(done.status), logUrl(done.url)));
        // The finished attachment replaces the listed one. If it was removed or put aside
        // meanwhile, the outcome is passed on for whoever keeps it.
        if (!replaceById(id, [&done](const Attachment&) { return done; }))
            emit attachmentSettledElsewhere(id, done);
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        const QString error = QString::fromUtf8(e.what());
        log(QStringLiteral("Upload FAILED: %1 error=%2").arg(quoted(name), error));
        // Built from the copy made before the upload, so it does not depend on the attachment
        // still being listed.
        const Attachment failed = pending.copyWith(UploadStatus::error, {}, {}, {}, error);
        if (!replaceById(id, [&failed](const Attachment&) { return failed; }))
            emit attachmentSettledElsewhere(id, failed);
        // Either style marks the attachment as failed, but only the desktop style also shows a
        // toast.
        if (_style == Desktop)
            notifyUser(QStringLiteral("Failed to upload ") + name, {}, ToastVariant::error);
    }
}

void InputBarModel::removeAttachment(const QString& id)
{
    // An unknown id changes nothing and emits nothing. An upload in progress is not cancelled, and
    // its outcome is reported through attachmentSettledElsewhere.
    if (_attachments.removeIf([&](const Attachment& a) { return a.id == id; }) > 0)
        emit attachmentsChanged();
}
