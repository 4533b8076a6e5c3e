/*
 * Holds the contact form's fields and sends them either as a lead to the service or as a prefilled
 * WhatsApp message. submit() and the leave guard both end in _send(), which checks the address,
 * sends copies of the fields and sets _sent once the lead is accepted. hasUnsavedChanges() reads
 * _sent, busy() and the values the form was filled with, so the guard knows whether to ask. A
 * failed send is turned into text by failureMessage().
 */
#include "pages/contact/contact_form_view_model.h"

#include "config/brand_config.h"
#include "services/auth_service.h"
#include "services/dio_client.h"
#include "services/external_link_opener.h"
#include "services/lead_service.h"
#include "services/user_feedback.h"
#include "state/editor_leave_guard.h"
#include "theme/unsaved_edits.h"

#include <QRegularExpression>
#include <memory>

ContactFormViewModel::ContactFormViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // canSend is computed from the e-mail and busy() but announces itself through stateChanged, so
    // both sources are forwarded to it.
    connect(this, &ContactFormViewModel::formChanged, this, &ContactFormViewModel::stateChanged);
    connect(this, &AsyncViewModel::busyChanged, this, &ContactFormViewModel::stateChanged);
    if (const auto& user = AuthService::instance().currentUser()) {
        if (!user->email.isEmpty())
            setEmail(user->email);
        if (user->name && !user->name->isEmpty())
            setName(*user->name);
        if (user->phone && !user->phone->isEmpty())
            setPhone(*user->phone);
    }
    // Taken after the setters above, so details filled in from the account do not count as edits.
    _filledEmail = email();
    _filledName = name();
    _filledPhone = phone();
    // Back, the rail or a sign-out with a message typed asks first, as every editor does; its
    // Save sends the message.
    _leaveGuard = guardUnsavedEdits(
        this, [this] { return hasUnsavedChanges(); }, QStringLiteral("Do you want to send your message before leaving?"),
        [this] { return _send(); });
}

bool ContactFormViewModel::hasUnsavedChanges() const
{
    // While a send is running, or after one was accepted, leaving loses nothing. _sent is not
    // reset, so later typing in the same form does not count either.
    if (_sent || busy())
        return false;
    return !message().trimmed().isEmpty() || email().trimmed() != _filledEmail.trimmed() ||
           name().trimmed() != _filledName.trimmed() || phone().trimmed() != _filledPhone.trimmed();
}

bool ContactFormViewModel::_isLikelyEmail(const QString& text)
{
    static const QRegularExpression address(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && address.match(trimmed).hasMatch();
}

namespace {
// A refusal that names one of the form's fields by its wire key ("\"message\" is too long") reads
// as a sentence about that field; any other text of the service stays as it came.
QString refusalSentence(const QString& message)
{
    static const QRegularExpression tooLong(QStringLiteral("^\"(name|phone|message)\" is too long\\.?$"));
    const auto match = tooLong.match(message.trimmed());
    if (!match.hasMatch())
        return message;
    const QString key = match.captured(1);
    // "message" is the fall-through case, so a key added to the pattern needs its own branch here.
    // "\"phone\" is too long" becomes "Your phone number is too long. Please shorten it and try
    // again."
    const QString field = key == QLatin1String("name")    ? QStringLiteral("Your name")
                          : key == QLatin1String("phone") ? QStringLiteral("Your phone number")
                                                          : QStringLiteral("Your message");
    return field + QStringLiteral(" is too long. Please shorten it and try again.");
}
}  // namespace

QString ContactFormViewModel::failureMessage(const std::exception& error)
{
    const auto* dio = dynamic_cast<const DioException*>(&error);
    if (!dio)
        return QStringLiteral("Failed to send. Please try again.");
    // Connection failures and timeouts are sorted out by type first; only what remains is judged
    // by its status.
    switch (dio->type) {
    case DioExceptionType::connectionError:
    case DioExceptionType::connectionTimeout:
    case DioExceptionType::sendTimeout:
    case DioExceptionType::receiveTimeout:
        return QStringLiteral("You appear to be offline. Check your connection and try again.");
    default: break;
    }
    const int status = dio->statusCode();
    if (status == 429)
        return QStringLiteral("Too many submissions from this network. Please try again in a few minutes.");
    if (status >= 500)
        return QStringLiteral("Our service is having trouble \u2014 please try again shortly.");
    // Reached for 400 to 499 except 429. The body's message is used only if it is a string in a
    // JSON object; otherwise a general sentence stands in.
    if (status >= 400) {
        const ordered_json body = dio->response->json();
        if (body.is_object() && body.contains("message") && body["message"].is_string())
            return refusalSentence(QString::fromStdString(body["message"].get<std::string>()));
        return QStringLiteral("Please check your details and try again.");
    }
    return QStringLiteral("Failed to send. Please try again.");
}

QCoro::Task<void> ContactFormViewModel::_handleSubmit()
{
    auto task = _send();
    co_await std::move(task);
}

QCoro::Task<bool> ContactFormViewModel::_send()
{
    // Checked here as well as in canSend, because submit() and the leave guard call this without
    // asking canSend.
    if (!_isLikelyEmail(email())) {
        setError(QStringLiteral("Please enter a valid email"));
        co_return false;
    }
    if (busy())
        co_return false;
    // Copied before the first wait, so typing on during the send does not change what is sent.
    const QString mail = email();
    const QString text = message();
    const QString from = name();
    const QString number = phone();
    // Carries the outcome out of the action. It is shared, not a member, so it can still be read
    // at the end if the form has been destroyed meanwhile.
    auto sent = std::make_shared<bool>(false);
    auto task = run(
        [this, mail, text, from, number, sent](const Alive& alive) -> QCoro::Task<QString> {
            auto send = LeadService::instance().submitContact(mail, text, from, number);
            co_await std::move(send);
            // No member may be touched after the wait until this check has passed.
            if (!alive)
                co_return {};
            *sent = true;
            // Sent: nothing is left to lose, so the page leaves without a question.
            _sent = true;
            // _sent must be set before submitted() goes out: the page leaves on that signal, and
            // the guard would otherwise still see a typed message.
            notifyUser(QStringLiteral("Thanks \u2014 we'll get back to you shortly"));
            emit submitted();
            co_return {};
        },
        failureMessage);
    co_await std::move(task);
    co_return *sent;
}

// Blank parts are left out together with their separator: name " Sam ", no e-mail and message "Hi"
// give "From: Sam", a blank line, then "Hi".
QString ContactFormViewModel::whatsAppText(const QString& name, const QString& email, const QString& message)
{
    QStringList lines;
    if (const QString n = name.trimmed(); !n.isEmpty())
        lines << QStringLiteral("From: ") + n;
    if (const QString e = email.trimmed(); !e.isEmpty())
        lines << QStringLiteral("Email: ") + e;
    if (const QString m = message.trimmed(); !m.isEmpty())
        lines << m;
    return lines.join(QStringLiteral("\n\n"));
}

QUrl ContactFormViewModel::whatsAppLink(const QString& text)
{
    // Encoded as a URI component: everything but letters, digits and - _ . ! ~ * ' ( ).
    const QByteArray encoded = QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()"));
    const QByteArray number = QUrl::toPercentEncoding(BrandConfig::supportWhatsAppNumber());
    // The parts are already encoded, hence fromEncoded(). In the text "a & b" the "&" travels as
    // %26 and cannot begin another query parameter.
    return QUrl::fromEncoded(kWhatsAppChatBase.toUtf8() + '/' + number + "?text=" + encoded, QUrl::StrictMode);
}

void ContactFormViewModel::_handleSendWhatsApp()
{
    // Opening the chat does not set _sent, so a typed message still counts as unsaved afterwards.
    // The phone number is not part of the text.
    if (!canSend())
        return;
    const QUrl link = whatsAppLink(whatsAppText(name(), email(), message()));
    if (!ExternalLinkOpener::current().open(link))
        notifyUser(QStringLiteral("Could not open WhatsApp"), {}, ToastVariant::error);
}
