#pragma once
// Dictation into one text field: the field's text at the start stays in front and the live
// transcript follows it. Only the controller that started the running dictation writes its field;
// the others leave theirs alone. Once the field holds another text than the dictation last left
// there (the user typed, or the field shows another draft) the dictation writes no more: what is
// there stays. The field is any object with a "text" and a "cursorPosition" property (a TextField
// or TextArea).
#include "services/dictation_control.h"
#include "services/transcription_service.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class VoiceDictationController : public DictationControl {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* field READ field WRITE setField NOTIFY fieldChanged)
    Q_PROPERTY(QString state READ state NOTIFY changed)
    Q_PROPERTY(bool isActive READ isActive NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QList<qreal> levels READ levels NOTIFY levelsChanged)
public:
    explicit VoiceDictationController(QObject* parent = nullptr) : VoiceDictationController(nullptr, parent) {}
    // A controller of a given service (tests); the process's service when null.
    VoiceDictationController(TranscriptionService* service, QObject* parent = nullptr);

    QObject* field() const { return _field.data(); }
    void setField(QObject* f);

    QString state() const override { return TranscriptionService::stateName(_service->state()); }
    QString error() const override { return _service->error(); }
    bool isActive() const override;
    Q_INVOKABLE void toggle() override;
    void release() override;
    QList<qreal> levels() const { return _service->levels(); }
    QString prefix() const { return _prefix; }

    // The field's text for a prefix and a live transcript.
    static QString compose(const QString& prefix, const QString& transcript);

signals:
    void fieldChanged();
    void levelsChanged();

private:
    void rewrite();

    QPointer<TranscriptionService> _service;
    QPointer<QObject> _field;
    QString _prefix;
    // What the running dictation last left in the field (the field's text at its start at first).
    QString _written;
    // The field no longer follows the running dictation.
    bool _released = false;
};
