#pragma once
// The object a Quick suite hands its cases to reach the local service and what the app showed:
// the journal of requests, the toasts (through a recording UserFeedback and the toast queue's
// history), the open dialogs and an answer to the top one. A suite subclasses it for its own
// scripted answers and reseeds, and for anything only its cases need.
#include "clock_scope.h"
#include "local_service_fixture.h"
#include "services/user_feedback.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace apptest {

// The journal's requests whose path starts with `prefix` (and, given one, whose method is
// `method`), oldest first, each as QML reads it: {method, path, target, query, body}.
QVariantList journalRequests(LocalServiceFixture& service, const QString& prefix, const QString& method = {});

// The next answer to `method` `path` on the `role` host is `status` with `body`, held until the
// fixture releases its held answers: a case that shows what a page does while the request runs
// holds it instead of racing a delay against the machine.
void holdScripted(LocalServiceFixture& service, const QString& role, const QString& method, const QString& path, int status,
                  const nlohmann::ordered_json& body);
// The same with the service's error body saying `message`, on the api host.
void holdRefusal(LocalServiceFixture& service, const QString& method, const QString& path, int status, const QString& message);

class QuickServiceControl;

// Stands in for the app's feedback while a suite runs: toasts are kept (as the control words
// them) and navigations are kept and succeed.
class QuickRecordingFeedback : public UserFeedback {
public:
    explicit QuickRecordingFeedback(const QuickServiceControl& control) : _control(control) {}
    void toast(const QString& title, const QString& message, ToastVariant, int, QList<ToastAction> actions) override;
    bool navigate(const QString& location) override
    {
        locations.append(location);
        return true;
    }
    QStringList toasts;
    QStringList locations;
    // The toasts with actions still up (by title, oldest first), for a case to press one.
    QList<QPair<QString, QList<ToastAction>>> withActions;

private:
    const QuickServiceControl& _control;
};

class QuickServiceControl : public QObject {
    Q_OBJECT
public:
    // Whether the control stands in for the app's feedback (for its lifetime) or leaves whatever the
    // suite installed.
    enum class Feedback { Record, Untouched };
    explicit QuickServiceControl(LocalServiceFixture* service, Feedback feedback = Feedback::Record);
    ~QuickServiceControl() override;

    // The journal's requests whose path starts with `prefix` (and, given one, whose method is
    // `method`): {method, path, target, query, body}.
    Q_INVOKABLE QVariantList requests(const QString& prefix, const QString& method = {}) const;
    // How many `method` requests reached a path that starts with `prefix` since the journal was
    // cleared.
    Q_INVOKABLE int requestCount(const QString& method, const QString& prefix) const;
    Q_INVOKABLE void clearJournal();
    Q_INVOKABLE void clearScripts();
    // The next answer to `method` `path` on the `role` host is the service's own, kept back until
    // releaseAnswers(): a case that shows what a page does while a request runs holds the answer
    // instead of racing a delay against the machine. heldAnswers(): how many requests wait on one.
    Q_INVOKABLE void holdAnswer(const QString& method, const QString& path, const QString& role = QStringLiteral("api"));
    Q_INVOKABLE int heldAnswers() const;
    Q_INVOKABLE int releaseAnswers();
    // The next answer to `method` `path` on the api host is a refusal `status` with the service's
    // error body saying `message`, held until releaseAnswers().
    Q_INVOKABLE void holdRefusal(const QString& method, const QString& path, int status, const QString& message);
    // `userId` signs in and acts for `leaderId`'s team with the flags its membership holds; true
    // when the session holds that membership.
    Q_INVOKABLE bool actForTeam(const QString& userId, const QString& leaderId);
    // A member of the demo owner's team whom the service grants only `granted` signs in and acts
    // for it; the app believes the member holds `believed` when given (a list), else `granted`.
    // Once per reset; true when the session holds the membership.
    Q_INVOKABLE bool actAsMemberWith(const QStringList& granted, const QVariant& believed = QVariant());
    // Back to the demo owner on the own account.
    Q_INVOKABLE void actAsOwner();
    // The toasts shown since the last call, oldest first: the recorded ones, then the queue's.
    Q_INVOKABLE QStringList takeToasts();
    // The open dialogs, oldest first, as dialogText() words them.
    Q_INVOKABLE QStringList dialogs() const;
    // Closes the top dialog with `result`; nothing when none is open.
    Q_INVOKABLE void answerDialog(const QVariant& result);
    // Presses the action `label` of the latest toast titled `title` that offers it, as the user
    // does on the toast (which then goes); false when no such toast is up.
    Q_INVOKABLE bool pressToastAction(const QString& title, const QString& label);
    // The client's clock moved to a moment (ISO text) and running on from there, for a case whose
    // dates need a day of their own; unpinNow() puts it back where it ran before the first pin
    // (the fixture's seed day, on which every suite's service starts).
    Q_INVOKABLE void pinNow(const QString& iso);
    Q_INVOKABLE void unpinNow() { _pinned.reset(); }

    // How a toast reads in takeToasts(): its title, unless a suite words it otherwise; with
    // setToastsWithMessages(true) "title / message" for a toast with a message.
    virtual QString toastText(const QString& title, const QString& message) const;
    Q_INVOKABLE void setToastsWithMessages(bool on) { _toastsWithMessages = on; }
    // How an open dialog reads in dialogs(): its title, unless a suite words it otherwise.
    virtual QString dialogText(const QString& title, const QString& body) const;

protected:
    // The next `times` answers to `method` `path` (":param" segments allowed) are `status` with the
    // service's error body.
    void answerNextWithError(const QString& method, const QString& path, int status, int times = 1);
    // The seeds again, and the demo owner signed in anew (a reseed drops every issued token); with
    // `clearSession`, the session context read before is dropped first.
    void reseedSignedIn(bool clearSession);

    // A value a case handed from QML (a JavaScript object or list) as JSON.
    static nlohmann::ordered_json jsonOf(const QVariant& qmlValue);
    // Changes the demo owner's onboarding walk: `fields` ({"substeps": [...]}, {"walk": name},
    // {"completed": n}, ...) as the service's walk hook reads them.
    void changeOwnerWalk(nlohmann::ordered_json fields);
    // A new walk of `substeps` (a QML list) for the owner, `completed` of them done already.
    void setOwnerWalk(const QVariant& substeps, int completed = 0);

    // The next `times` answers to `method` `path` on the service's `role` host are `status` with
    // `body` (a QML value turned JSON).
    void answerNextWithJson(const QString& role, const QString& method, const QString& path, int status, const QVariant& body,
                            int times);

    LocalServiceFixture* _service;
    QuickRecordingFeedback _feedback;

private:
    bool _installedFeedback;
    bool _toastsWithMessages = false;
    UserFeedback* _feedbackBefore = nullptr;
    std::unique_ptr<ClockScope> _pinned;
};

// The control most suites want: a scripted failure with the service's error body, and the seeds
// again with the demo owner signed in afresh and no session context kept from before.
class QuickFailureServiceControl : public QuickServiceControl {
    Q_OBJECT
public:
    using QuickServiceControl::QuickServiceControl;
    // The next `times` answers to `method` `path` (":param" segments allowed) are `status`.
    Q_INVOKABLE void answerNext(const QString& method, const QString& path, int status, int times = 1)
    {
        answerNextWithError(method, path, status, times);
    }
    Q_INVOKABLE void reset() { reseedSignedIn(true); }
    // With `on`, the HTTP client's own failure toasts are shown (and taken by takeToasts()), as
    // in the app, so a case sees every message a failure brings; off, as the suite runs otherwise.
    Q_INVOKABLE void showClientToasts(bool on);
};

// The control of the suites that need a session context read: the seeds again with the owner
// signed in anew and the session read, and scripted answers with a body the case gives.
class QuickJsonServiceControl : public QuickServiceControl {
    Q_OBJECT
public:
    explicit QuickJsonServiceControl(LocalServiceFixture* service, Feedback feedback = Feedback::Untouched)
        : QuickServiceControl(service, feedback)
    {}
    // The seeds again; the reseed drops every issued token, so the owner signs in anew.
    Q_INVOKABLE void reset();
    // The next `times` answers to `method` `path` are `status` with `body`.
    Q_INVOKABLE void answerNext(const QString& method, const QString& path, int status, const QVariant& body, int times = 1)
    {
        answerNextWithJson(QStringLiteral("api"), method, path, status, body, times);
    }
    // The next answer to `method` `path` is `status` with `body`, held until releaseAnswers().
    Q_INVOKABLE void holdAnswerWith(const QString& method, const QString& path, int status, const QVariant& body)
    {
        holdScripted(*_service, QStringLiteral("api"), method, path, status, jsonOf(body));
    }
};

}  // namespace apptest
