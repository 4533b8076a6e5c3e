#pragma once
// "/onboarding/vertical/ready": the end of the vertical onboarding. It stamps the completion on the
// device and hands on: an individual politician to the walker (telling the service the
// introduction is done), everyone else to the placeholder landing.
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
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed)
    Q_PROPERTY(QString route READ route NOTIFY changed)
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

    QString title() const { return QString::fromUtf8(handoff().title); }
    QString body() const { return QString::fromUtf8(handoff().body); }
    QString buttonLabel() const { return QString::fromUtf8(handoff().buttonLabel); }
    QString route() const { return QString::fromUtf8(handoff().route); }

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
