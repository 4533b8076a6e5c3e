#pragma once
// App Store Connect in five steps: what must be in place, making the API key, the issuer ID, key
// ID and .p8 key, the check through the service (which lists the account's apps), and the apps to
// track. The apps are rows of `apps` (key, id, name, bundleId, picked); every app starts picked,
// and the ids go to the service in the order they were picked.
#include "pages/settings/connectors/key_file_loader_view_model.h"
#include "view_models/record_list_model.h"

#include <QStringList>

class AppStoreConnectSetupViewModel : public KeyFileLoaderViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString issuerId READ issuerId WRITE setIssuerId NOTIFY formChanged)
    Q_PROPERTY(QString keyId READ keyId WRITE setKeyId NOTIFY formChanged)
    Q_PROPERTY(bool canAdvance READ canAdvance NOTIFY formChanged)
    Q_PROPERTY(RecordListModel* apps READ apps CONSTANT)
    Q_PROPERTY(int pickedCount READ pickedCount NOTIFY pickedChanged)
    Q_PROPERTY(QString connectLabel READ connectLabel NOTIFY pickedChanged)
public:
    explicit AppStoreConnectSetupViewModel(QObject* parent = nullptr);

    QString issuerId() const { return _issuerId; }
    void setIssuerId(const QString& value);
    QString keyId() const { return _keyId; }
    void setKeyId(const QString& value);
    bool canAdvance() const;
    RecordListModel* apps() { return &_apps; }
    int pickedCount() const { return int(_picked.size()); }
    QString connectLabel() const;
    const QStringList& pickedIds() const { return _picked; }
    const QString& connectionId() const { return _connectionId; }

    QString fileButtonLabel() const override { return QStringLiteral("Choose .p8 file"); }
    QString dialogTitle() const override { return QStringLiteral("Pick your App Store Connect .p8 file"); }
    QStringList extensions() const override { return {QStringLiteral("p8"), QStringLiteral("pem"), QStringLiteral("txt")}; }

    // "Validate": to the validating step, then the check once that step is drawn.
    Q_INVOKABLE void validate();
    Q_INVOKABLE void submit();
    // Picks or unpicks the app of row `row`.
    Q_INVOKABLE void togglePick(int row);
    Q_INVOKABLE void provision();

    static inline const QString unreachableText = QStringLiteral(
        "I can't reach the App Store Connect setup endpoint on our side yet — your credentials look right, but the backend "
        "route hasn't shipped. Let support know and they'll wire it.");
    static QString validationFailureText(const std::exception& error);

signals:
    void formChanged();
    void pickedChanged();

protected:
    bool acceptKey(const QString& text) override;
    QString fileRejection() const override;
    QString clipboardRejection() const override;
    bool hasTypedInput() const override;
    QCoro::Task<bool> sendTyped() override;

private:
    QCoro::Task<QString> runSubmit(Alive alive);
    QCoro::Task<QString> runProvision(Alive alive);
    QString _issuerId;
    QString _keyId;
    RecordListModel _apps;
    QStringList _picked;
    QString _connectionId;
};
