#pragma once
// "/post-auth-choice": the new portfolio-based onboarding or the existing one. The new one starts
// from an empty onboarding state on the device; the existing one goes where the sign-in meant to
// go (the "intended" query value), else to the dashboard.
#include "core/qml_properties.h"
#include "providers/vertical_onboarding_provider.h"
#include "view_models/async_view_model.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class FlowChoiceViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The route's "intended" query value (empty when none).
    VALUE_PROPERTY(QString, intended, setIntended, intendedChanged, _intended)
public:
    static inline const QString newFlowLocation = QStringLiteral("/onboarding/welcome");

    explicit FlowChoiceViewModel(QObject* parent = nullptr);
    void setProvider(VerticalOnboardingProvider* provider) { _provider = provider; }
    void setNavigator(std::function<void(const QString&)> navigate) { _navigate = std::move(navigate); }

    // Card A: the stored onboarding state is removed, then the welcome page opens.
    Q_INVOKABLE void tryNewFlow();
    // Card B: the intended location, or "/dashboard".
    Q_INVOKABLE void useExistingFlow();

    static QString targetFor(const QString& intended);

signals:
    void intendedChanged();

private:
    QPointer<VerticalOnboardingProvider> _provider;
    std::function<void(const QString&)> _navigate;
    QString _intended;
};
