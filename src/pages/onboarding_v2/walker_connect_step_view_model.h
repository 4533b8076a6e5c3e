#pragma once
// What the walker's two connect steps share: the rights that decide whether the account's owner
// runs the step, one request of the page at a time (the kit's busy flag, and which request it
// is), reading the connections again when the app comes back to the foreground (a connection
// finished in the browser meanwhile shows up), and the commit that hands the step's answer back
// to the walker. The steps differ in what they read, show and commit.
#include "core/qml_properties.h"
#include "services/oauth_connection_service.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class OnboardingWalkerApi;

class WalkerConnectStepViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base of the walker's connect steps")
    READ_PROPERTY(bool, saving, changed, _work == Work::commit)
    READ_PROPERTY(QString, commitError, changed, _commitError)
    // Acting for another account without the rights to connect its accounts and edit its profile:
    // the account's owner runs the step, and the page reads, connects and commits nothing.
    CONSTANT_PROPERTY(bool, ownerRuns, _ownerRuns)
public:
    using Navigate = std::function<void(const QString& location)>;
    void setNavigate(Navigate navigate) { _navigate = std::move(navigate); }

    // The user gave up on the browser (closed it): the tile goes back to "Connect" silently.
    Q_INVOKABLE void cancelConnecting() { OAuthConnectionService::cancelConnecting(); }
    // The app left the foreground (hidden or minimised), and came back.
    Q_INVOKABLE void appBackgrounded() { _away = true; }
    Q_INVOKABLE void appResumed();

signals:
    void changed();

protected:
    enum class Work { none, connect, request, commit, confirm, companies, refresh };
    // `page` names the step in the log.
    WalkerConnectStepViewModel(QString page, QObject* parent);

    Work work() const { return _work; }
    // Sets the request under way and tells the page; setWork leaves telling it to the caller.
    void startWork(Work work);
    void setWork(Work work) { _work = work; }
    const QString& page() const { return _page; }

    using Commit = std::function<QCoro::Task<void>(OnboardingWalkerApi& api)>;
    // Runs `call`, then goes back to the walker. A failure is the text above the footer, or the
    // page's error (with "Retry") where `failureOnPage` says so once the answer is in.
    void commitStep(Commit call, std::function<bool()> failureOnPage);
    // Reads the step's connections again and shows them; returns at once, after its awaits, when
    // `alive` is gone.
    virtual QCoro::Task<void> rereadConnections(Alive alive) = 0;

    QString _commitError;
    bool _ownerRuns = false;
    Navigate _navigate;

private:
    void refreshConnections();

    QString _page;
    Work _work = Work::none;
    bool _away = false;
};
