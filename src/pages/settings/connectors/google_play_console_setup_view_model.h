#pragma once
// Google Play Console in five steps: what must be in place, making the service account and its
// JSON key, the key and the app's package name, the check through the service (can the service
// account see that app?), and the confirmation. The tick of the confirmation is cleared by every
// successful check, so a tick given for one package never carries to another.
#include "core/qml_properties.h"
#include "pages/settings/connectors/key_file_loader_view_model.h"

class GooglePlayConsoleSetupViewModel : public KeyFileLoaderViewModel {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QString, packageName, setPackageName, formChanged, _packageName)
    READ_PROPERTY(QString, serviceAccount, keyChanged, _serviceAccount)
    READ_PROPERTY(QString, appName, confirmChanged, _appName)
    // The confirm card's bold line: the app's name, else the trimmed package name.
    READ_PROPERTY(QString, shownName, confirmChanged, _appName.isEmpty() ? _packageName.trimmed() : _appName)
    VALUE_PROPERTY(bool, confirmed, setConfirmed, confirmChanged, _confirmed)
    READ_PROPERTY(bool, canConnect, confirmChanged, _confirmed && !busy())
    READ_PROPERTY(QString, connectLabel, confirmChanged, busy() ? QStringLiteral("Connecting…") : QStringLiteral("Connect"))
public:
    explicit GooglePlayConsoleSetupViewModel(QObject* parent = nullptr);

    void setPackageName(const QString& value);
    const QString& connectionId() const { return _connectionId; }
    QString keyDetail() const override;

    QString fileButtonLabel() const override { return QStringLiteral("Choose JSON file"); }
    QString dialogTitle() const override { return QStringLiteral("Pick your Service Account JSON key"); }
    QStringList extensions() const override { return {QStringLiteral("json")}; }

    bool canAdvance() const override;
    QString formGap() const override;

    static inline const QString unreachableText = QStringLiteral(
        "I can't reach the Play Console setup endpoint on our side yet — your credentials look right, but the backend route "
        "hasn't shipped. Let support know and they'll wire it.");
    // The validation error for `error` (the package and address name the access problem).
    static QString validationFailureText(const std::exception& error, const QString& packageName, const QString& serviceAccount);

signals:
    void confirmChanged();

protected:
    void clearOnRejection() override { _serviceAccount.clear(); }
    bool acceptKey(const QString& text) override;
    void forgetKey() override { _serviceAccount.clear(); }
    QString fileRejection() const override;
    QString clipboardRejection() const override;
    bool hasFormInput() const override;
    QCoro::Task<QString> runSubmit(Alive alive) override;
    FailureText submitFailure() const override;
    bool lastStepAnswered() const override { return _confirmed; }
    QString lastStepGap() const override
    {
        return QStringLiteral("Tick \"Yes, start fetching reviews daily for this app\" to connect it.");
    }
    QCoro::Task<void> provisionRequest() override;

private:
    QString _packageName;
    QString _serviceAccount;
    QString _appName;
    bool _confirmed = false;
};
