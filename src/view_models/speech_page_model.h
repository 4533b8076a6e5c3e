#pragma once
// The voice conversation page's logic over the shared speech service: its status and instruction
// lines, the tap rule, mute, typed turns, leaving (which always ends the conversation first) and
// the one error report a page makes before it closes.
#include "services/speech_service.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class SpeechPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool initialized READ initialized NOTIFY changed)
    Q_PROPERTY(QString state READ state NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY changed)
    Q_PROPERTY(bool statusSecondary READ statusSecondary NOTIFY changed)
    Q_PROPERTY(QString instructionText READ instructionText NOTIFY changed)
    Q_PROPERTY(bool ringActive READ ringActive NOTIFY changed)
    Q_PROPERTY(bool showMute READ showMute NOTIFY changed)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY changed)
    Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY changed)
public:
    explicit SpeechPageModel(QObject* parent = nullptr) : SpeechPageModel(nullptr, parent) {}
    // A page over a given service (tests); the process's service when null.
    SpeechPageModel(SpeechService* service, QObject* parent = nullptr);
    // A page taken away by other means than its own close still ends the conversation it ran.
    ~SpeechPageModel() override;

    bool initialized() const { return _initialized; }
    QString state() const { return SpeechService::stateName(_service->state()); }
    QString statusText() const;
    QColor statusColor() const;
    // The idle and error lines use the theme's secondary text colour.
    bool statusSecondary() const;
    QString instructionText() const;
    bool ringActive() const;
    bool showMute() const { return _service->state() != SpeechService::State::idle; }
    bool isMuted() const { return _service->isMuted(); }
    bool isProcessing() const { return _service->state() == SpeechService::State::processing; }
    bool errorShown() const { return _errorShown; }

    // When the page is created.
    Q_INVOKABLE void initialize();
    // A tap on the content area (not on the close or mute buttons).
    Q_INVOKABLE void tap();
    Q_INVOKABLE void toggleMute() { _service->toggleMute(); }
    // The input area's speak action: a conversation (a running one is restarted).
    Q_INVOKABLE void speakFromInput();
    // The input area's send action with its trimmed text.
    Q_INVOKABLE void sendText(const QString& text);
    // The close button and back navigation: ends the conversation, then the page closes.
    Q_INVOKABLE void cancel();

signals:
    void changed();
    // The page should leave now.
    void closeRequested();

private:
    QCoro::Task<void> startConversation();
    QCoro::Task<void> runCancel();
    void reportError(const QString& message);

    QPointer<SpeechService> _service;
    bool _initialized = false;
    bool _errorShown = false;
    bool _closing = false;
};
