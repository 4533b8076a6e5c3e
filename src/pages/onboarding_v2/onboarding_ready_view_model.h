#pragma once
// "/onboarding/vertical/ready": the end of the vertical onboarding. It stamps the completion on the
// device and hands on: an individual politician to the walker (telling the service the
// introduction is done), everyone else to the placeholder landing.
#include "core/qml_properties.h"
#include "models/vertical_onboarding/vertical_onboarding_state.h"
#include "providers/vertical_onboarding_provider.h"
#include "view_models/async_view_model.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class OnboardingReadyViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, title, changed, QString::fromUtf8(handoff().title))
    READ_PROPERTY(QString, body, changed, QString::fromUtf8(handoff().body))
    READ_PROPERTY(QString, buttonLabel, changed, QString::fromUtf8(handoff().buttonLabel))
    READ_PROPERTY(QString, route, changed, QString::fromUtf8(handoff().route))
public:
    struct _Handoff {
        const char* route;
        const char* buttonLabel;
        const char* title;
        const char* body;
        bool markIntroComplete;
    };
    static constexpr _Handoff walkerHandoff{"/onboarding/walker", "Start your background setup",
                                            "Your onboarding is starting now",
                                            "We'll walk through what we've found. Confirm or correct as we go. Should take a "
                                            "couple of minutes.",
                                            true};
    static constexpr _Handoff stubHandoff{"/landing/stub", "Complete onboarding", "Your onboarding is starting now",
                                          "We're setting up your workspace based on your selections.", false};
    static inline const QString flowLocation = QStringLiteral("/onboarding/vertical");

    explicit OnboardingReadyViewModel(QObject* parent = nullptr);
    void setProvider(VerticalOnboardingProvider* provider);
    void setNavigator(std::function<void(const QString&)> navigate) { _navigate = std::move(navigate); }

    // The button: the completion stamped, the introduction marked done (walker hand-off only;
    // a failure there is dropped without a word), then the hand-off's page. Each press runs the
    // whole sequence.
    Q_INVOKABLE void proceed();
    // The top bar's back: one answer back, then the flow page.
    Q_INVOKABLE void back();

    // The walker for vertical "political" with the role "politician"; the stub for anything else.
    static const _Handoff& _resolveHandoff(const VerticalOnboardingState& state);

signals:
    void changed();

private:
    const _Handoff& handoff() const;
    QPointer<VerticalOnboardingProvider> _provider;
    std::function<void(const QString&)> _navigate;
};
