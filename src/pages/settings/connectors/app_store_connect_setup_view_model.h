#pragma once
// App Store Connect in five steps: what must be in place, making the API key, the issuer ID, key
// ID and .p8 key, the check through the service (which lists the account's apps), and the apps to
// track. The apps are rows of `apps` (key, id, name, bundleId, picked); every app starts picked,
// and the ids go to the service in the order they were picked.
#include "core/qml_properties.h"
#include "pages/settings/connectors/key_file_loader_view_model.h"
#include "view_models/record_list_model.h"

#include <QStringList>

class AppStoreConnectSetupViewModel : public KeyFileLoaderViewModel {
    Q_OBJECT
    QML_ELEMENT
    VALUE_PROPERTY(QString, issuerId, setIssuerId, formChanged, _issuerId)
    VALUE_PROPERTY(QString, keyId, setKeyId, formChanged, _keyId)
    Q_PROPERTY(RecordListModel* apps READ apps CONSTANT)
    READ_PROPERTY(int, pickedCount, pickedChanged, int(_picked.size()))
    COMPUTED_PROPERTY(QString, connectLabel, pickedChanged)
public:
    explicit AppStoreConnectSetupViewModel(QObject* parent = nullptr);

    RecordListModel* apps() { return &_apps; }
    const QStringList& pickedIds() const { return _picked; }
    const QString& connectionId() const { return _connectionId; }

    QString fileButtonLabel() const override { return QStringLiteral("Choose .p8 file"); }
    QString dialogTitle() const override { return QStringLiteral("Pick your App Store Connect .p8 file"); }
    QStringList extensions() const override { return {QStringLiteral("p8"), QStringLiteral("pem"), QStringLiteral("txt")}; }

    bool canAdvance() const override;
    QString formGap() const override;
    // Picks or unpicks the app of row `row`.
    Q_INVOKABLE void togglePick(int row);

    static inline const QString unreachableText = QStringLiteral(
        "I can't reach the App Store Connect setup endpoint on our side yet — your credentials look right, but the backend "
        "route hasn't shipped. Let support know and they'll wire it.");
    static QString validationFailureText(const std::exception& error);

signals:
    void pickedChanged();

protected:
    bool acceptKey(const QString& text) override;
    QString fileRejection() const override;
    QString clipboardRejection() const override;
    bool hasFormInput() const override;
    QCoro::Task<QString> runSubmit(Alive alive) override;
    FailureText submitFailure() const override { return &validationFailureText; }
    bool lastStepAnswered() const override { return !_picked.isEmpty(); }
    QString lastStepGap() const override { return QStringLiteral("Pick at least one app to track."); }
    bool hasSomethingToConnect() const override { return _apps.count() > 0; }
    QCoro::Task<void> provisionRequest() override;

private:
    QString _issuerId;
    QString _keyId;
    RecordListModel _apps;
    QStringList _picked;
};
