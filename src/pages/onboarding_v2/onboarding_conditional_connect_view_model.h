#pragma once
// The walker's conditional-connect step: the connections the picked outcomes still lack (gaps).
// A native gap connects through the browser; an assisted one asks a specialist for help after a
// confirmation. Gaps sharing a satisfy group need one connected member. "Continue" or "Skip for
// now" commits the connected providers and goes back to the walker; with no gaps the page commits
// an empty answer by itself, and a failure of that shows the error view with "Retry". One request
// of the page runs at a time (the kit's busy flag).
#include "services/oauth_connection_service.h"
#include "models/onboarding/onboarding_connect_models.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QHash>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <functional>

class OnboardingConditionalConnectViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // One row per gap: id, provider, assisted, category, name, color, asset, hasChrome, neutral,
    // rationale, chips, connected, covered, connecting, requested, requesting.
    Q_PROPERTY(RecordListModel* gaps READ gaps CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(QString commitError READ commitError NOTIFY changed)
    // Acting for another account without the rights to connect its accounts and edit its profile:
    // its owner runs the step; the page reads and sends nothing.
    Q_PROPERTY(bool ownerRuns READ ownerRuns CONSTANT)
public:
    static inline const QString loadFailure = QStringLiteral("We couldn't pull up the accounts you still need to connect.");
    static inline const QString connectFailure = QStringLiteral("Couldn't connect. Try again.");
    static inline const QString requestFailure = QStringLiteral("Couldn't send the request. Try again.");

    explicit OnboardingConditionalConnectViewModel(QObject* parent = nullptr);

    RecordListModel* gaps() { return &_rows; }
    bool saving() const { return _work == Work::commit; }
    bool canContinue() const;
    QString commitError() const { return _commitError; }
    bool ownerRuns() const { return _ownerRuns; }

    Q_INVOKABLE void bootstrap();
    Q_INVOKABLE void connectProvider(const QString& provider);
    // The user gave up on the browser (closed it): the tile goes back to "Connect" silently.
    Q_INVOKABLE void cancelConnecting() { OAuthConnectionService::cancelConnecting(); }
    // The category of an assisted gap, or "" when it has none.
    Q_INVOKABLE void requestAssisted(const QString& category);
    Q_INVOKABLE void continueStep();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void appBackgrounded() { _away = true; }
    Q_INVOKABLE void appResumed();

    QCoro::Task<void> bootstrapTask();

    using Navigate = std::function<void(const QString& location)>;
    void setNavigate(Navigate navigate) { _navigate = std::move(navigate); }

signals:
    void changed();

private:
    enum class Work { none, connect, request, commit, refresh };
    void rebuildRows(bool reset);
    void commit(bool skipped, bool emptyAnswer);
    void refreshConnections();
    void startWork(Work work);

    RecordListModel _rows{QStringLiteral("id"),
                          {QStringLiteral("provider"), QStringLiteral("assisted"), QStringLiteral("category"),
                           QStringLiteral("name"), QStringLiteral("color"), QStringLiteral("asset"), QStringLiteral("hasChrome"),
                           QStringLiteral("neutral"), QStringLiteral("rationale"), QStringLiteral("chips"),
                           QStringLiteral("connected"), QStringLiteral("covered"), QStringLiteral("connecting"),
                           QStringLiteral("requested"), QStringLiteral("requesting")}};
    QList<ConditionalConnectionGap> _gaps;
    QHash<QString, bool> _connectionMap;
    Work _work = Work::none;
    QString _connecting;
    std::optional<QString> _requesting;
    QSet<QString> _requested;
    QString _commitError;
    bool _away = false;
    bool _ownerRuns = false;
    Navigate _navigate;
};
