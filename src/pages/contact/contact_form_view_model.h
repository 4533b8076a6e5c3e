#pragma once
// The contact form's logic: the four fields (filled from the signed-in user), whether the e-mail
// looks like an address, sending the lead and the message a failure shows, and handing the same
// text to WhatsApp.
#include "core/qml_properties.h"
#include "models/service_text_limits.h"
#include "view_models/async_view_model.h"
#include "view_models/text_property.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <exception>

class EditorLeaveGuard;

class ContactFormViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    APP_TEXT_PROPERTY(email, setEmail)
    APP_TEXT_PROPERTY(name, setName)
    APP_TEXT_PROPERTY(phone, setPhone)
    APP_TEXT_PROPERTY(message, setMessage)
    // Both buttons act only while the e-mail looks like an address and nothing is being sent.
    READ_PROPERTY(bool, canSend, stateChanged, _isLikelyEmail(email()) && !busy())
    // The most characters each optional field takes: what the service accepts of it.
    CONSTANT_PROPERTY(int, nameLimit, kMaxNameChars)
    CONSTANT_PROPERTY(int, phoneLimit, kMaxPhoneChars)
    CONSTANT_PROPERTY(int, messageLimit, kMaxMessageChars)
public:
    // The service takes a message of up to 5,000 characters; a name or a phone number, like every
    // name or contact point it keeps, of up to 2,000.
    static constexpr int kMaxNameChars = ServiceTextLimits::nameChars;
    static constexpr int kMaxPhoneChars = ServiceTextLimits::nameChars;
    static constexpr int kMaxMessageChars = 5000;

    explicit ContactFormViewModel(QObject* parent = nullptr);

    // What leaving would lose: a message typed, or a field changed from what the form was filled
    // with, while nothing is being sent and the lead has not gone (the leave guard asks about it).
    Q_INVOKABLE bool hasUnsavedChanges() const;

    Q_INVOKABLE void submit() { _handleSubmit(); }
    Q_INVOKABLE void sendViaWhatsApp() { _handleSendWhatsApp(); }
    QCoro::Task<void> _handleSubmit();
    // Sends the lead; true when the service accepted it.
    QCoro::Task<bool> _send();
    void _handleSendWhatsApp();

    static bool _isLikelyEmail(const QString& text);
    // What the error box says for a failed submission: the service's own words for what it
    // refused, a field it names by its key ("\"message\" is too long") in the form's words.
    static QString failureMessage(const std::exception& error);
    // The "From:", "Email:" and message lines, blank lines between them.
    static QString whatsAppText(const QString& name, const QString& email, const QString& message);
    // WhatsApp's click-to-chat link to the brand's support number, with the text prefilled.
    static QUrl whatsAppLink(const QString& text);

    static inline const QString kWhatsAppChatBase = QStringLiteral("https://wa.me");

signals:
    void formChanged();
    void stateChanged();
    // The lead was accepted; the page leaves as its back control would.
    void submitted();

private:
    // What the form was filled with when it opened (the signed-in user's details).
    QString _filledEmail, _filledName, _filledPhone;
    bool _sent = false;
    EditorLeaveGuard* _leaveGuard = nullptr;
};
