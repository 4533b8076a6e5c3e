#pragma once
// The voice conversation page's logic over the shared speech service: its status and instruction
// lines, the tap rule, mute, typed turns, leaving (which always ends the conversation first) and
// the one error report a page makes before it closes.
#include "core/qml_properties.h"
#include "services/speech_service.h"
#include "view_models/async_view_model.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class SpeechPageModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, initialized, changed, _initialized)
    READ_PROPERTY(QString, state, changed, SpeechService::stateName(_service->state()))
    COMPUTED_PROPERTY(QString, statusText, changed)
    COMPUTED_PROPERTY(QColor, statusColor, changed)
    // The idle and error lines use the theme's secondary text colour.
    COMPUTED_PROPERTY(bool, statusSecondary, changed)
    COMPUTED_PROPERTY(QString, instructionText, changed)
    COMPUTED_PROPERTY(bool, ringActive, changed)
    READ_PROPERTY(bool, showMute, changed, _service->state() != SpeechService::State::idle)
    READ_PROPERTY(bool, isMuted, changed, _service->isMuted())
    READ_PROPERTY(bool, isProcessing, changed, _service->state() == SpeechService::State::processing)
public:
    explicit SpeechPageModel(QObject* parent = nullptr) : SpeechPageModel(nullptr, parent) {}
    // A page over a given service (tests); the process's service when null.
    SpeechPageModel(SpeechService* service, QObject* parent = nullptr);
    // A page taken away by other means than its own close still ends the conversation it ran.
    ~SpeechPageModel() override;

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
    // A conversation, started or restarted; its outcome is told by reportError() alone.
    void beginConversation();
    QCoro::Task<QString> startService(Alive alive);
    QCoro::Task<QString> startConversation(Alive alive);
    QCoro::Task<QString> runCancel(Alive alive);
    // This page has no error view: whatever it reports goes through reportError(), so a step that
    // throws leaves the shown error empty.
    static QString noShownError(const std::exception&) { return {}; }
    void reportError(const QString& message);

    QPointer<SpeechService> _service;
    bool _initialized = false;
    bool _errorShown = false;
    bool _closing = false;
};
