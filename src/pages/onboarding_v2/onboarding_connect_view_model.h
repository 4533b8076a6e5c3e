#pragma once
// The walker's connect step: the accounts the picked persona should connect, one tile each with
// its requirement, connected through the browser one at a time, the LinkedIn page to read once
// LinkedIn is connected, and the commit of the connected providers (or a skip) before the walker
// again. One request of the page runs at a time (the kit's busy flag): while it runs, the tiles'
// and the footer's buttons wait.
#include "models/oauth_connection.h"
#include "models/onboarding/walker_models.h"
#include "pages/onboarding_v2/walker_connect_step_view_model.h"
#include "view_models/record_list_model.h"

#include <QHash>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class OnboardingConnectViewModel : public WalkerConnectStepViewModel {
    Q_OBJECT
    QML_ELEMENT
    // One row per entry: id, provider, name, color, asset, hasChrome, badge, rationale, connected,
    // connecting, justConnected, pickerAfter (the last LinkedIn tile).
    Q_PROPERTY(RecordListModel* tiles READ tiles CONSTANT)
    READ_PROPERTY(QString, connectingProvider, changed, _connecting)
    COMPUTED_PROPERTY(bool, canContinue, changed)
    COMPUTED_PROPERTY(QString, continueHint, changed)
    COMPUTED_PROPERTY(bool, pickerShown, changed)
    // The picker has no LinkedIn tile to follow: it stands after the last tile.
    COMPUTED_PROPERTY(bool, pickerAfterTiles, changed)
    READ_PROPERTY(bool, companiesLoading, changed, _companiesLoading)
    READ_PROPERTY(bool, companyPickNeeded, changed, _companyPickNeeded)
    COMPUTED_PROPERTY(QVariantList, companies, changed)
    READ_PROPERTY(QString, selectedSlug, changed, _selectedSlug)
    READ_PROPERTY(bool, companyConfirmed, changed, _companyConfirmed)
    READ_PROPERTY(bool, confirmingCompany, changed, work() == Work::confirm)
    READ_PROPERTY(QString, companyError, changed, _companyError)
    // The LinkedIn pages could not be read: the picker offers Retry, and Continue waits for a page.
    READ_PROPERTY(bool, companiesFailed, changed, _companiesFailed)
    COMPUTED_PROPERTY(QString, confirmedLine, changed)
    READ_PROPERTY(QString, professionType, changed, _professionType)
    // How long "Reading your recent posts now." stays after a connection (a test shortens it).
    WRITE_PROPERTY(int, justConnectedMs, setJustConnectedMs, changed, _justConnectedMs)
public:
    static inline const QString loadFailure = QStringLiteral("We couldn't pull up your accounts to connect yet.");
    static inline const QString connectFailure = QStringLiteral("Couldn't connect. Try again.");
    static inline const QString companyFailure = QStringLiteral("Couldn't save that choice. Please try again.");
    static inline const QString companiesFailure = QStringLiteral("Couldn't load your LinkedIn pages. Please try again.");

    explicit OnboardingConnectViewModel(QObject* parent = nullptr);

    RecordListModel* tiles() { return &_tiles; }
    void setJustConnectedMs(int ms);

    // The persona's profession type: the picked role's, else "OTHER".
    static QString resolveProfessionType(const QString& roleId);

    Q_INVOKABLE void bootstrap();
    Q_INVOKABLE void connectProvider(const QString& provider);
    // Reads the LinkedIn pages again after a failed read.
    Q_INVOKABLE void retryCompanies();
    Q_INVOKABLE void selectCompany(const QString& slug);
    Q_INVOKABLE void confirmCompany();
    Q_INVOKABLE void continueStep();
    Q_INVOKABLE void skip();

    QCoro::Task<void> bootstrapTask();

protected:
    QCoro::Task<void> rereadConnections(Alive alive) override;

private:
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
    void fetchCompanies();
    QCoro::Task<void> fetchCompaniesSteps(const Alive& alive);
    void commit(QStringList providers, bool skipped);

    RecordListModel _tiles{QStringLiteral("id"),
                           {QStringLiteral("provider"), QStringLiteral("name"), QStringLiteral("color"), QStringLiteral("asset"),
                            QStringLiteral("hasChrome"), QStringLiteral("badge"), QStringLiteral("rationale"),
                            QStringLiteral("connected"), QStringLiteral("connecting"), QStringLiteral("justConnected"),
                            QStringLiteral("pickerAfter")}};
    QList<PersonaConnectionEntry> _entries;
    QHash<QString, bool> _connectionMap;
    QList<ProductConnection> _products;
    QString _professionType = QStringLiteral("OTHER");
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
    bool _companiesFailed = false;
};
