#pragma once
// The frame every connector wizard shares: a fixed row of steps moved only through go(), the busy
// flag and error text of AsyncViewModel (the validation or save failure), and the end of the
// wizard, which asks the page to close with true. A wizard's request that answers after its page
// has closed changes nothing: the view model went with the page.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QMetaObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class EditorLeaveGuard;

class ConnectorWizardViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base of the connector wizards")
    READ_PROPERTY(int, step, stepChanged, _step)
    CONSTANT_PROPERTY(int, stepCount, _stepCount)
    Q_PROPERTY(QString brandName READ brandName CONSTANT)
public:
    ConnectorWizardViewModel(int stepCount, QObject* parent);
    // The app's name as this brand runs, for the instructions that name it.
    static QString brandName();

    // Moves to step `index`; an index outside the row changes nothing.
    Q_INVOKABLE void go(int index);
    Q_INVOKABLE void back() { go(_step - 1); }
    Q_INVOKABLE void next() { go(_step + 1); }
    // The last action succeeded: the page closes with true.
    Q_INVOKABLE void finish();
    // What leaving would lose: something typed or loaded that has not gone to the service yet,
    // off the done step and while nothing is being sent (the leave guard asks about it).
    Q_INVOKABLE bool hasUnsavedChanges() const;

signals:
    void stepChanged();
    void finished(bool result);

protected:
    // Whether the user has typed or loaded something not sent yet.
    virtual bool hasTypedInput() const { return false; }
    // Whether the wizard shows its done step, after which nothing is left to lose (by default the
    // last step).
    virtual bool onDoneStep() const { return _step == _stepCount - 1; }
    // The leave question's Save: sends what was typed as the step's own button would; true when
    // it went through and the page may be left.
    virtual QCoro::Task<bool> sendTyped() { co_return false; }
    // Shows the validating step, then calls `submit` from the event loop, so that the step is drawn
    // before the check goes out.
    template <typename Wizard>
    void validateOn(int validatingStep, void (Wizard::*submit)())
    {
        go(validatingStep);
        QMetaObject::invokeMethod(static_cast<Wizard*>(this), submit, Qt::QueuedConnection);
    }
    // The leave question's Save of a wizard whose own button sends the form: shows the step of that
    // button first, so that a failure is read where it is told (the wizard may have been left from
    // another step), then runs `submit` as the button does; true when it went through to the last
    // step (read while the view model still exists).
    QCoro::Task<bool> sendFromStep(int formStep, Action submit, FailureText failureText);
    // The same for a form that may not be ready: one that cannot go out yet (`gap` says why) sends
    // nothing and says why, rather than closing the question on a page that stays as it was.
    QCoro::Task<bool> sendFormFromStep(bool ready, QString gap, int formStep, Action submit, FailureText failureText);
    // Runs a request that makes the connection, as run() does; one that fails once the page has
    // gone (left while it was out, which asks nothing) is told as "Not connected", or the user
    // would take the account for connected. `submit` then must not touch the view model after its
    // request (what it makes of the answer comes before it looks at `alive`); `failureText` never
    // does.
    QCoro::Task<void> runSave(Action submit, FailureText failureText);
    static inline const QString notConnectedTitle = QStringLiteral("Not connected");
    // Overwrites a held secret before its memory is let go (a copy shared elsewhere is not
    // copied again to be overwritten: it is let go and left to its holder).
    static void wipe(QString& text);
    // Takes `value` as the held secret, the one before it wiped; false when it is the same.
    static bool replaceSecret(QString& held, const QString& value);
    // Awaits the last request, then ends the wizard unless its page went meanwhile.
    QCoro::Task<QString> finishAfter(Alive alive, QCoro::Task<void> request);

private:
    const int _stepCount;
    int _step = 0;
    EditorLeaveGuard* _leaveGuard = nullptr;
};
