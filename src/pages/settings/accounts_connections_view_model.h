#pragma once
// "/settings/accounts": the connector catalogue grouped by function or by provider, each connector
// marked connected or not from the two connection lists, and its actions: connect through the
// browser (one connection at a time: the other connect buttons wait meanwhile) or through its own
// wizard, the first-time setup after a new connection, the settings, disconnecting. A failed read
// of the lists keeps what the page shows ("Try again" when it shows nothing yet); a member who may
// not view the account's connections is told so rather than shown every connector unconnected.
#include "core/qml_properties.h"
#include "data/connector_catalog.h"
#include "models/oauth_connection.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AccountsConnectionsViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QString, viewMode, setViewMode, viewModeChanged, _viewMode)
    WRITE_PROPERTY(bool, connectedOnly, setConnectedOnly, connectedOnlyChanged, _connectedOnly)
    READ_PROPERTY(QString, connectingKey, connectingKeyChanged, _connectingKey)
    CONSTANT_PROPERTY(RecordListModel*, sections, _sections)
    Q_PROPERTY(QVariantList viewModeOptions READ viewModeOptions CONSTANT)
    // A read of the lists has been applied: later reads keep the sections on screen meanwhile.
    READ_PROPERTY(bool, shown, shownChanged, _shown)
    // Connecting, disconnecting and a connection's settings: the own account, or a member holding
    // "social_media_accounts_management" (the service refuses the others), read as the page starts.
    READ_PROPERTY(bool, canManage, shownChanged, _canManage)
public:
    explicit AccountsConnectionsViewModel(QObject* parent = nullptr);

    static inline const QString viewModeKey = QStringLiteral("connectors_view_mode");

    void setViewMode(const QString& mode);
    void setConnectedOnly(bool on);
    QVariantList viewModeOptions() const;

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    // The buttons of a connector, by its key (the product key, else the provider key).
    Q_INVOKABLE void connectItem(const QString& key);
    Q_INVOKABLE void disconnectItem(const QString& key);
    Q_INVOKABLE void openSettings(const QString& key);
    // "Connect another account" of the manage-accounts sheet.
    Q_INVOKABLE void connectProduct(const QString& provider, const QString& product);
    // The connecting card's Cancel: the browser connection ends as cancelled.
    Q_INVOKABLE void cancelConnecting();
    // What the manage-accounts sheet of a product opens with: provider, product, title, accounts.
    Q_INVOKABLE QVariantMap manageSheetFor(const QString& productKey) const;

    // The lists as last read (tests and the card builder).
    const QHash<QString, bool>& providerConnections() const { return _providers; }
    const QList<ProductConnection>& productConnections() const { return _products; }
    bool isConnected(const ConnectorItem& item) const;
    // One card or row as QML draws it.
    QVariantMap cardOf(const ConnectorItem& item) const;
    // The sections the view mode and the connected-only filter show now.
    QVariantList buildSections() const;

    QCoro::Task<bool> fetchConnections();
    QCoro::Task<void> handleConnectProduct(QString provider, std::optional<QString> product);

signals:
    void viewModeChanged();
    void connectedOnlyChanged();
    void connectingKeyChanged();
    void shownChanged();

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    std::optional<ConnectorItem> itemFor(const QString& key) const;
    const ProductConnection* productStatus(const QString& productKey) const;
    void setConnectingKey(const QString& key);
    void showSections();
    void confirmDisconnect(const ConnectorItem& item);
    // The connect steps under run(): the X guard, a wizard or the browser, then the first-time setup.
    QCoro::Task<QString> connectFlow(Alive alive, QString provider, std::optional<QString> product);
    QCoro::Task<void> firstTimeSetup(Alive alive, QString provider, std::optional<QString> product);

    QString _viewMode = QStringLiteral("function");
    bool _connectedOnly = false;
    QString _connectingKey;
    bool _shown = false;  // a first read of the lists has been applied
    QHash<QString, bool> _providers;
    QList<ProductConnection> _products;
    RecordListModel* _sections = nullptr;
    bool _canManage = true;
};
