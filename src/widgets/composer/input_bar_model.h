#pragma once
// The logic of the composer's input bars: the attachments of the next message (each uploaded the
// moment it is added, at most 10 of at most 25 MiB), the send rules, and the look of the send
// button. The desktop bar and the home-style bar share it and differ where their `style` says.
#include "core/qml_properties.h"
#include "models/attachment.h"
#include "services/dictation_control.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class InputBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Style style READ style WRITE setStyle NOTIFY styleChanged)
    WRITE_PROPERTY(QString, text, setText, textChanged, _text)
    VALUE_PROPERTY(bool, enabled, setEnabled, stateChanged, _enabled)
    VALUE_PROPERTY(bool, busy, setBusy, stateChanged, _busy)
    // An answer is being written: the send button stops it (and never starts dictation).
    VALUE_PROPERTY(bool, answering, setAnswering, stateChanged, _answering)
    WRITE_PROPERTY(QObject*, target, setTarget, stateChanged, _target.data())
    // QML hands any object over; one that is not a DictationControl offers no dictation.
    Q_PROPERTY(QObject* voice READ voice WRITE setVoiceObject NOTIFY stateChanged)
    Q_PROPERTY(QVariantList attachments READ attachmentsVariant NOTIFY attachmentsChanged)
    READ_PROPERTY(int, attachmentCount, attachmentsChanged, int(_attachments.size()))
    READ_PROPERTY(bool, hasText, textChanged, !_text.trimmed().isEmpty())
    // The longest text the field takes (what the service takes in a message), and the count of
    // what it holds ("95000/100000"), shown once the text comes near it. Both in characters, as
    // the field and the service count them: an emoji is one.
    CONSTANT_PROPERTY(int, maxLength, maxTextLength)
    READ_PROPERTY(bool, showsLengthCount, textChanged, characters() >= lengthCountFrom)
    READ_PROPERTY(QString, lengthCount, textChanged, QStringLiteral("%1/%2").arg(characters()).arg(maxTextLength))
    // Something still pending or uploading: sending waits for it.
    COMPUTED_PROPERTY(bool, hasActiveUploads, attachmentsChanged)
    READ_PROPERTY(bool, canSend, stateChanged, hasText() && _enabled && !_busy && !hasActiveUploads())
    // "stopAnswer", "spinner", "dimSpinner", "stop", "send", "voice"
    COMPUTED_PROPERTY(QString, sendGlyph, stateChanged)
    COMPUTED_PROPERTY(bool, sendActive, stateChanged)
    COMPUTED_PROPERTY(QString, sendTooltip, stateChanged)
    COMPUTED_PROPERTY(bool, recording, stateChanged)
public:
    enum Style { Desktop, HomeStyle };
    Q_ENUM(Style)
    // What the home-style bar's sheet offers.
    enum PickKind { Gallery, Camera, Document };
    Q_ENUM(PickKind)

    static constexpr int maxAttachments = 10;
    static constexpr int maxTextLength = 100000;
    static constexpr int lengthCountFrom = 90000;
    static constexpr qint64 maxFileBytes = 26214400;

    explicit InputBarModel(QObject* parent = nullptr);
    ~InputBarModel() override;

    Style style() const { return _style; }
    void setStyle(Style s);
    void setText(const QString& t);
    void setTarget(QObject* t);
    DictationControl* voice() const { return _voice.data(); }
    void setVoiceObject(QObject* v) { setVoice(qobject_cast<DictationControl*>(v)); }
    void setVoice(DictationControl* v);

    const QList<Attachment>& attachments() const { return _attachments; }
    QVariantList attachmentsVariant() const;

    // Enter in either bar, the desktop bar's submit action, or the send button once it may send.
    Q_INVOKABLE bool submit();
    // The send button: stop the answer being written, send, start or stop dictation, or nothing.
    Q_INVOKABLE void tapSendButton();
    // Escape in the field: stops the answer being written; false when there is none.
    Q_INVOKABLE bool stopAnswer();

    // The desktop bar's attach action: true when the file picker may open (fewer than 10 held).
    Q_INVOKABLE bool mayPick() const { return attachmentCount() < maxAttachments; }
    // The home-style bar's sheet options: false and "Maximum 10 files allowed" with 10 held.
    Q_INVOKABLE bool beginPick(PickKind kind);
    // How many more files may be added.
    Q_INVOKABLE int remainingSlots() const { return qMax(0, maxAttachments - attachmentCount()); }
    // Files the platform picker returned, in its order: as many as fit are added one after the
    // other, each after the previous upload ended. `mimeTypes` (optional) holds what the picker
    // reported per file.
    Q_INVOKABLE void addPickedFiles(const QList<QUrl>& files, const QStringList& mimeTypes = {});
    QCoro::Task<void> addFiles(QList<QString> paths, QStringList mimeTypes = {});
    Q_INVOKABLE void pickFailed(const QString& error, PickKind kind = Document);
    Q_INVOKABLE void removeAttachment(const QString& id);
    // The composer turned to another target: every attachment leaves the bar with the draft it
    // was added to, one still uploading included (its outcome is told by
    // attachmentSettledElsewhere once it ends while away), so nothing of one target's message is
    // shown or sent with another's.
    QList<Attachment> takeAttachmentsAside();
    // A target's kept attachments back in the bar, after what it holds, as many as fit; one still
    // uploading takes up its progress here again.
    void addAttachmentsBack(const QList<Attachment>& attachments);
    // Every attachment goes (the account's drafts were forgotten).
    void clearAttachments();

    // The owner's deferred send ended (ComposerSendTarget returned false): a sent message leaves
    // the bar (what was typed after it meanwhile stays, or `left` when the owner worked that out
    // from the draft the field shows), a failed one leaves text and attachments for another try.
    void finishSend(bool sent, const std::optional<QString>& left = std::nullopt);
    // The same, but a sent message leaves its attachments in the bar (a channel that takes text only).
    void finishSendKeepingAttachments(bool sent, const std::optional<QString>& left = std::nullopt);
    // The same, for a send whose target the input no longer shows: the text and attachments
    // there are another target's draft and stay (the send's own went aside with its target).
    void finishSendElsewhere();

    // The MIME type of a file name by its extension; the home-style table has no webp.
    static QString mimeFromExt(const QString& fileName, Style style);
    // The upload the bar uses; tests point it elsewhere. Empty restores FileUploadService.
    using Uploader = std::function<QCoro::Task<Attachment>(Attachment, std::function<void(int)>)>;
    static void setUploaderForTesting(Uploader uploader);

signals:
    void styleChanged();
    void textChanged();
    void stateChanged();
    void attachmentsChanged();
    // The bar's field should be emptied (the message went out).
    void clearRequested();
    // The message went out while more was typed after it: the field should hold only that.
    void textKeptAfterSend(const QString& text);
    // For owners in QML: a message to send (attachments as {id, url, fileName, ...} maps, or
    // undefined when none).
    void sendRequested(const QString& text, const QVariant& attachments);
    void typing();
    // For owners in QML: the answer being written should stop.
    void stopRequested();
    // An upload ended for an attachment the bar no longer holds (put aside with its target's
    // draft, or removed): `done` is the outcome of the attachment that was `id` when added, for
    // whoever keeps it.
    void attachmentSettledElsewhere(const QString& id, const Attachment& done);

private:
    // The text's length in characters: a surrogate pair is one.
    int characters() const;
    QCoro::Task<void> addPlatformFile(QString path, std::optional<QString> pickerMime);
    // False when the bar holds no attachment `id`.
    bool replaceById(const QString& id, const std::function<Attachment(const Attachment&)>& change);
    // The attachments go, and the sent text leaves the field (see dropSentText).
    void clearAfterSend(const std::optional<QString>& left = std::nullopt);
    // Takes the sent text out of the field, keeping what was typed after it (or `left`).
    void dropSentText(const std::optional<QString>& left = std::nullopt);
    void log(const QString& line) const;
    QString logUrl(const std::optional<QString>& url) const;

    Style _style = Desktop;
    QString _text;
    // The field's text when the message now going out was sent.
    QString _sentText;
    bool _enabled = true;
    bool _busy = false;
    bool _answering = false;
    bool _awaitingOwner = false;
    QPointer<QObject> _target;
    QPointer<DictationControl> _voice;
    QString _lastVoiceError;
    QList<Attachment> _attachments;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
