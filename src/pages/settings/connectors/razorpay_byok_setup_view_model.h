#pragma once
// Razorpay in three steps: making the key pair in the Razorpay dashboard, the key ID and secret
// (checked against Razorpay by the service before it keeps them), done. The secret is written in
// here and never read back: the view shows only the key ID.
#include "pages/settings/connectors/connector_wizard_view_model.h"

class RazorpayByokSetupViewModel : public ConnectorWizardViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString keyId READ keyId WRITE setKeyId NOTIFY formChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY formChanged)
    Q_PROPERTY(QString savedKeyId READ savedKeyId NOTIFY savedChanged)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY busyChanged)
public:
    explicit RazorpayByokSetupViewModel(QObject* parent = nullptr);
    ~RazorpayByokSetupViewModel() override;

    QString keyId() const { return _keyId; }
    void setKeyId(const QString& value);
    Q_INVOKABLE void setKeySecret(const QString& value);
    bool canSubmit() const;
    // The key ID as it was sent, "-" before the keys are saved.
    QString savedKeyId() const { return _savedKeyId.isEmpty() ? QStringLiteral("-") : _savedKeyId; }
    QString primaryLabel() const { return busy() ? QStringLiteral("Checking…") : QStringLiteral("Test and save"); }

    Q_INVOKABLE void submit();
    static QString saveFailureText(const std::exception& error);

signals:
    void formChanged();
    void savedChanged();

protected:
    bool hasTypedInput() const override;
    QCoro::Task<bool> sendTyped() override;

private:
    QCoro::Task<QString> runSubmit(Alive alive);
    QString _keyId;
    QString _keySecret;
    QString _savedKeyId;
};
