#pragma once
// Razorpay in three steps: making the key pair in the Razorpay dashboard, the key ID and secret
// (checked against Razorpay by the service before it keeps them), done. The secret is written in
// here and never read back: the view shows only the key ID.
#include "core/qml_properties.h"
#include "pages/settings/connectors/connector_wizard_view_model.h"

class RazorpayByokSetupViewModel : public ConnectorWizardViewModel {
    Q_OBJECT
    QML_ELEMENT
    VALUE_PROPERTY(QString, keyId, setKeyId, formChanged, _keyId)
    COMPUTED_PROPERTY(bool, canSubmit, formChanged)
    // The key ID as it was sent, "-" before the keys are saved.
    READ_PROPERTY(QString, savedKeyId, savedChanged, _savedKeyId.isEmpty() ? QStringLiteral("-") : _savedKeyId)
    READ_PROPERTY(QString, primaryLabel, busyChanged, busy() ? QStringLiteral("Checking…") : QStringLiteral("Test and save"))
public:
    explicit RazorpayByokSetupViewModel(QObject* parent = nullptr);
    ~RazorpayByokSetupViewModel() override;

    Q_INVOKABLE void setKeySecret(const QString& value);
    // What keeps the keys from being tested, in the user's words; empty when nothing does.
    QString formGap() const;

    Q_INVOKABLE void submit();
    static QString saveFailureText(const std::exception& error);

signals:
    void formChanged();
    void savedChanged();

protected:
    bool hasTypedInput() const override;
    QCoro::Task<bool> sendTyped() override;

private:
    static constexpr int formStep = 1;
    QCoro::Task<QString> runSubmit(Alive alive);
    QString _keyId;
    QString _keySecret;
    QString _savedKeyId;
};
