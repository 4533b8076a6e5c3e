#pragma once
// The walker's connect step: the accounts the picked persona should connect, one tile each with
// its requirement, connected through the browser one at a time, the LinkedIn page to read once
// LinkedIn is connected, and the commit of the connected providers (or a skip) before the walker
// again. One request of the page runs at a time (the kit's busy flag): while it runs, the tiles'
// and the footer's buttons wait.
#include "services/oauth_connection_service.h"
#include "models/oauth_connection.h"
#include "models/onboarding/walker_models.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QHash>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class OnboardingConnectViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // One row per entry: id, provider, name, color, asset, hasChrome, badge, rationale, connected,
    // connecting, justConnected, pickerAfter (the last LinkedIn tile).
    Q_PROPERTY(RecordListModel* tiles READ tiles CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString connectingProvider READ connectingProvider NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(QString continueHint READ continueHint NOTIFY changed)
    Q_PROPERTY(QString commitError READ commitError NOTIFY changed)
    Q_PROPERTY(bool pickerShown READ pickerShown NOTIFY changed)
    // The picker has no LinkedIn tile to follow: it stands after the last tile.
    Q_PROPERTY(bool pickerAfterTiles READ pickerAfterTiles NOTIFY changed)
    Q_PROPERTY(bool companiesLoading READ companiesLoading NOTIFY changed)
    Q_PROPERTY(bool companyPickNeeded READ companyPickNeeded NOTIFY changed)
    Q_PROPERTY(QVariantList companies READ companies NOTIFY changed)
    Q_PROPERTY(QString selectedSlug READ selectedSlug NOTIFY changed)
    Q_PROPERTY(bool companyConfirmed READ companyConfirmed NOTIFY changed)
    Q_PROPERTY(bool confirmingCompany READ confirmingCompany NOTIFY changed)
    Q_PROPERTY(QString companyError READ companyError NOTIFY changed)
    Q_PROPERTY(QString confirmedLine READ confirmedLine NOTIFY changed)
    Q_PROPERTY(QString professionType READ professionType NOTIFY changed)
    // Acting for another account without the rights to connect its accounts and edit its profile:
    // the account's owner connects them, and the step reads, connects and commits nothing.
    Q_PROPERTY(bool ownerRuns READ ownerRuns CONSTANT)
    // How long "Reading your recent posts now." stays after a connection (a test shortens it).
    Q_PROPERTY(int justConnectedMs READ justConnectedMs WRITE setJustConnectedMs NOTIFY changed)
public:
    static inline const QString loadFailure = QStringLiteral("We couldn't pull up your accounts to connect yet.");
    static inline const QString connectFailure = QStringLiteral("Couldn't connect. Try again.");
    static inline const QString companyFailure = QStringLiteral("Couldn't save that choice. Please try again.");

    explicit OnboardingConnectViewModel(QObject* parent = nullptr);

    RecordListModel* tiles() { return &_tiles; }
    bool saving() const { return _work == Work::commit; }
    QString connectingProvider() const { return _connecting; }
    bool canContinue() const;
    QString continueHint() const;
    QString commitError() const { return _commitError; }
    bool pickerShown() const;
    bool pickerAfterTiles() const;
    bool companiesLoading() const { return _companiesLoading; }
    bool companyPickNeeded() const { return _companyPickNeeded; }
    QVariantList companies() const;
    QString selectedSlug() const { return _selectedSlug; }
    bool companyConfirmed() const { return _companyConfirmed; }
    bool confirmingCompany() const { return _work == Work::confirm; }
    QString companyError() const { return _companyError; }
    QString confirmedLine() const;
    QString professionType() const { return _professionType; }
    bool ownerRuns() const { return _ownerRuns; }
    int justConnectedMs() const { return _justConnectedMs; }
    void setJustConnectedMs(int ms);

    // The persona's profession type: the picked role's, else "OTHER".
    static QString resolveProfessionType(const QString& roleId);

    Q_INVOKABLE void bootstrap();
    Q_INVOKABLE void connectProvider(const QString& provider);
    // The user gave up on the browser (closed it): the tile goes back to "Connect" silently.
    Q_INVOKABLE void cancelConnecting() { OAuthConnectionService::cancelConnecting(); }
    Q_INVOKABLE void selectCompany(const QString& slug);
    Q_INVOKABLE void confirmCompany();
    Q_INVOKABLE void continueStep();
    Q_INVOKABLE void skip();
    // The app left the foreground (hidden or minimised), and came back: a connection finished in
    // the browser meanwhile shows up.
    Q_INVOKABLE void appBackgrounded() { _away = true; }
    Q_INVOKABLE void appResumed();

    QCoro::Task<void> bootstrapTask();

    using Navigate = std::function<void(const QString& location)>;
    void setNavigate(Navigate navigate) { _navigate = std::move(navigate); }

signals:
    void changed();

private:
    enum class Work { none, connect, commit, confirm, companies, refresh };
    bool _ownerRuns = false;
    struct Lists {
        std::optional<QList<OAuthConnection>> connections;
        std::optional<QList<ProductConnection>> products;
    };
    static QCoro::Task<Lists> fetchLists();
    void applyLists(const Lists& lists);
    QList<bool> connectedFlags() const;
    bool linkedInPending() const;
    void rebuildTiles(bool reset);
    void markJustConnected(const QString& provider);
    void refreshConnections();
    void fetchCompanies();
    QCoro::Task<void> fetchCompaniesSteps(const Alive& alive);
    void commit(QStringList providers, bool skipped);
    void startWork(Work work);

    RecordListModel _tiles{QStringLiteral("id"),
                           {QStringLiteral("provider"), QStringLiteral("name"), QStringLiteral("color"), QStringLiteral("asset"),
                            QStringLiteral("hasChrome"), QStringLiteral("badge"), QStringLiteral("rationale"),
                            QStringLiteral("connected"), QStringLiteral("connecting"), QStringLiteral("justConnected"),
                            QStringLiteral("pickerAfter")}};
    QList<PersonaConnectionEntry> _entries;
    QHash<QString, bool> _connectionMap;
    QList<ProductConnection> _products;
    QString _professionType = QStringLiteral("OTHER");
    Work _work = Work::none;
    QString _connecting;
    bool _scrapeTriggered = false;
    QString _justConnected;
    QTimer _justConnectedTimer;
    int _justConnectedMs = 3200;
    bool _companiesLoading = false;
    bool _companyPickNeeded = false;
    QList<LinkedInCompanyOption> _companies;
    QString _selectedSlug;
    bool _companyConfirmed = false;
    QString _companyError;
    QString _commitError;
    bool _away = false;
    Navigate _navigate;
};
