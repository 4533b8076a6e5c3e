/*
 * Turns calls from QML cases into scripts, reseeds and journal queries on the local service, and
 * gathers what the app shows meanwhile. Toasts come in two ways, through the recording feedback
 * when it is installed and through the toast queue, and takeToasts() joins and empties both. A
 * held answer is scripted before the page sends its request and let go by releaseAnswers().
 * Signing in again writes a newly issued token to the app's secure store, so it has to follow a
 * reseed.
 */
#include "quick_service_control.h"

#include "act_for_team.h"

#include "quick_service_hooks.h"
#include "services/dio_client.h"
#include "services/session_access.h"
#include "theme/dialog_service.h"
#include "theme/elegant_toast.h"

#include <QJSValue>
#include <QJsonDocument>
#include <iterator>
#include <utility>

namespace apptest {

void QuickRecordingFeedback::toast(const QString& title, const QString& message, ToastVariant, int, QList<ToastAction> actions)
{
    // Worded now, so a later setToastsWithMessages() does not change toasts already recorded here;
    // the queue's are worded only when taken.
    toasts.append(_control.toastText(title, message));
    // Kept under the bare title, whatever toastText() makes of it, because pressToastAction()
    // compares titles.
    if (!actions.isEmpty())
        withActions.append({title, std::move(actions)});
}

QuickServiceControl::QuickServiceControl(LocalServiceFixture* service, Feedback feedback)
    : _service(service), _feedback(*this), _installedFeedback(feedback == Feedback::Record)
{
    if (_installedFeedback) {
        _feedbackBefore = &UserFeedback::current();
        UserFeedback::install(&_feedback);
    }
}

QuickServiceControl::~QuickServiceControl()
{
    // The body runs before the members are destroyed, so the app stops using _feedback while it
    // still exists.
    if (_installedFeedback)
        UserFeedback::install(_feedbackBefore);
}

void QuickServiceControl::pinNow(const QString& iso)
{
    if (!_pinned)
        _pinned = std::make_unique<ClockScope>();
    // Text without a "Z" or an offset is read as local time, so a case that must not depend on the
    // machine's zone gives one.
    AppClock::setNow(QDateTime::fromString(iso, Qt::ISODate));
}

QVariantList journalRequests(LocalServiceFixture& service, const QString& prefix, const QString& method)
{
    QVariantList out;
    // The prefix is compared as plain text, not by path segment: "/team" also takes "/teams/7". An
    // entry without a path counts as an empty one.
    for (const auto& e : service.journal()) {
        const QString path = QString::fromStdString(e.value("path", std::string()));
        if (path.startsWith(prefix) && (method.isEmpty() || QString::fromStdString(e.value("method", std::string())) == method))
            out.append(QJsonDocument::fromJson(QByteArray::fromStdString(e.dump())).toVariant());
    }
    return out;
}

QVariantList QuickServiceControl::requests(const QString& prefix, const QString& method) const
{
    return journalRequests(*_service, prefix, method);
}

int QuickServiceControl::requestCount(const QString& method, const QString& prefix) const
{
    int n = 0;
    // The method is compared even when empty, unlike in requests(), where an empty method takes
    // every request.
    for (const auto& e : _service->journal())
        if (QString::fromStdString(e.value("method", std::string())) == method &&
            QString::fromStdString(e.value("path", std::string())).startsWith(prefix))
            ++n;
    return n;
}

void QuickServiceControl::clearJournal() { _service->clearJournal(); }

void QuickServiceControl::clearScripts() { _service->clearScripts(); }

void QuickServiceControl::holdAnswer(const QString& method, const QString& path, const QString& role)
{
    _service->script(nlohmann::ordered_json{{"role", role.toStdString()},
                                            {"method", method.toStdString()},
                                            {"path", path.toStdString()},
                                            {"passThrough", true},
                                            {"held", true}});
}

void holdScripted(LocalServiceFixture& service, const QString& role, const QString& method, const QString& path, int status,
                  const nlohmann::ordered_json& body)
{
    service.script(nlohmann::ordered_json{{"role", role.toStdString()},
                                          {"method", method.toStdString()},
                                          {"path", path.toStdString()},
                                          {"status", status},
                                          {"body", body},
                                          {"held", true}});
}

void holdRefusal(LocalServiceFixture& service, const QString& method, const QString& path, int status, const QString& message)
{
    holdScripted(service, QStringLiteral("api"), method, path, status, {{"status", "error"}, {"message", message.toStdString()}});
}

void QuickServiceControl::holdRefusal(const QString& method, const QString& path, int status, const QString& message)
{
    // Qualified because the member of the same name hides the free function.
    apptest::holdRefusal(*_service, method, path, status, message);
}

int QuickServiceControl::heldAnswers() const { return _service->heldCount(); }

int QuickServiceControl::releaseAnswers() { return _service->releaseHeld(); }

QStringList QuickServiceControl::takeToasts()
{
    // Leaves withActions alone, so a toast already taken can still have its action pressed.
    QStringList out = std::exchange(_feedback.toasts, {});
    for (const auto& t : ToastQueue::instance().history())
        out.append(toastText(t.title, t.message));
    ToastQueue::instance().clearHistory();
    return out;
}

bool QuickServiceControl::pressToastAction(const QString& title, const QString& label)
{
    auto& shown = _feedback.withActions;
    // Walks from the latest toast back; one with the right title but no such label is passed over
    // for an older one.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if (it->first != title)
            continue;
        for (const auto& action : it->second)
            if (action.label == label) {
                // Copied because the erase destroys the action, and called after it because the
                // handler may show a toast and so change the list being walked.
                const auto pressed = action.onPressed;
                // A reverse iterator's base() is one place past its element: for the last of three
                // toasts it.base() is end(), and std::next(it).base() is index 2, the toast
                // itself.
                shown.erase(std::next(it).base());
                if (pressed)
                    pressed();
                return true;
            }
    }
    return false;
}

QStringList QuickServiceControl::dialogs() const
{
    QStringList titles;
    for (auto* r : DialogService::instance().openRequests())
        titles.append(dialogText(r->title(), r->body()));
    return titles;
}

void QuickServiceControl::answerDialog(const QVariant& result)
{
    const auto open = DialogService::instance().openRequests();
    if (!open.isEmpty())
        open.last()->finish(result);
}

QString QuickServiceControl::toastText(const QString& title, const QString& message) const
{
    // "Saved" with "3 rows" reads "Saved / 3 rows" when messages are on; with an empty message it
    // stays "Saved".
    return _toastsWithMessages && !message.isEmpty() ? title + QStringLiteral(" / ") + message : title;
}

QString QuickServiceControl::dialogText(const QString& title, const QString&) const { return title; }

void QuickServiceControl::answerNextWithError(const QString& method, const QString& path, int status, int times)
{
    _service->script(QStringLiteral("api"), method, path, status, {{"status", "error"}, {"message", "Server error"}}, times);
}

void QuickServiceControl::reseedSignedIn(bool clearSession)
{
    if (clearSession)
        SessionAccess::clearSessionContext();
    // The reset comes before the sign-in, as a token issued earlier would be dropped with the
    // rest.
    _service->reset();
    signInAgain(*_service);
}

nlohmann::ordered_json QuickServiceControl::jsonOf(const QVariant& qmlValue)
{
    // A JavaScript object or list can arrive wrapped in a QJSValue, which has to be unwrapped
    // before Qt can turn it into JSON.
    QVariant value = qmlValue;
    if (value.userType() == qMetaTypeId<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    // The value must be a map or a list: a bare number or string gives an empty document, and
    // parse() throws on the empty text.
    return nlohmann::ordered_json::parse(QJsonDocument::fromVariant(value).toJson().toStdString());
}

void QuickServiceControl::changeOwnerWalk(nlohmann::ordered_json fields)
{
    nlohmann::ordered_json body{{"brand", "mendara"}, {"userId", "usr-mendara-owner"}};
    // The given fields go in last, so they can also replace the default brand or user.
    for (auto& [key, value] : fields.items())
        body[key] = std::move(value);
    _service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/onboarding/walk"), body);
}

void QuickServiceControl::setOwnerWalk(const QVariant& substeps, int completed)
{
    changeOwnerWalk({{"substeps", jsonOf(substeps)}});
    // Sent as a second change once the substeps are in place; zero or less sends nothing.
    if (completed > 0)
        changeOwnerWalk({{"completed", completed}});
}

void QuickServiceControl::answerNextWithJson(const QString& role, const QString& method, const QString& path, int status,
                                             const QVariant& body, int times)
{
    _service->script(role, method, path, status, jsonOf(body), times);
}

// The context is static, so the choice holds beyond this case until a call with false.
void QuickFailureServiceControl::showClientToasts(bool on) { DioClient::appContext = on ? this : nullptr; }

void QuickJsonServiceControl::reset()
{
    _service->reset();
    signInAgain(*_service);
    // Read last, under the new sign-in, and waited for, so a case starts with the session there.
    waitForOrThrow(SessionAccess::fetchSessionContext());
}

bool QuickServiceControl::actForTeam(const QString& userId, const QString& leaderId)
{
    return apptest::actForTeam(*_service, userId, leaderId);
}

bool QuickServiceControl::actAsMemberWith(const QStringList& granted, const QVariant& believed)
{
    return apptest::actAsMemberWithQmlList(*_service, granted, believed);
}

void QuickServiceControl::actAsOwner()
{
    // The team is left while the member's token is still stored; the owner's replaces it last. The
    // service is not reseeded here.
    waitForOrThrow(AppScope::instance().teamContext()->clearAndNavigateToPersonal());
    SessionAccess::clearSessionContext();
    signInAgain(*_service);
}

}  // namespace apptest
