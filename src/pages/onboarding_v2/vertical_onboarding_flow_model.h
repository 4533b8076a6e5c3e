#pragma once
// The two-screen picker of the vertical onboarding: the vertical first, then that vertical's one
// question. It holds no answers of its own: which screen shows is worked out from the app-wide
// onboarding state on every change, and every tap is written straight into that state. Once a
// vertical is chosen and its question answered (or the stored vertical is none of the catalogue's),
// the page moves on to "/onboarding/vertical/ready" on the next turn of the event loop, never while
// the view is being laid out.
#include "core/qml_properties.h"
#include "models/vertical_onboarding/vertical_config.h"
#include "models/vertical_onboarding/vertical_onboarding_state.h"
#include "providers/vertical_onboarding_provider.h"
#include "view_models/async_view_model.h"

#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class VerticalOnboardingFlowModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "loading" until the stored state is read, then "verticals", "step" or "forward" (nothing to
    // show: the ready page follows).
    COMPUTED_PROPERTY(QString, screen, changed)
    COMPUTED_PROPERTY(QString, title, changed)
    COMPUTED_PROPERTY(QString, subtitle, changed)
    // The cards of the screen: {id, label, description, icon, color} each, in catalogue order.
    COMPUTED_PROPERTY(QVariantList, cards, changed)
    // Whether the cards sit two to a row (more than three of them) rather than stacked.
    READ_PROPERTY(bool, grid, changed, isGrid(int(cards().size())))
    READ_PROPERTY(QString, cardLayout, changed, layoutFor(int(cards().size())))
public:
    static inline const QString readyLocation = QStringLiteral("/onboarding/vertical/ready");
    static inline const QString choiceLocation = QStringLiteral("/post-auth-choice");
    // The space between cards and between rows of the grid.
    static constexpr double cardSpacing = 12;

    explicit VerticalOnboardingFlowModel(QObject* parent = nullptr);

    // The state object to follow (the app scope's unless a test gives one).
    void setProvider(VerticalOnboardingProvider* provider);
    // Where the page's ways out go (the router unless a test records them).
    void setNavigator(std::function<void(const QString&)> navigate) { _navigate = std::move(navigate); }

    // A tap on a card: the vertical on the first screen, the answer on the step screen.
    Q_INVOKABLE void choose(const QString& id);
    // The top bar's back: to the flow choice from the first screen, else one answer back.
    Q_INVOKABLE void back();
    // A grid card's width in `available` pixels; a stacked card takes the whole width.
    Q_INVOKABLE double cardWidth(double available) const;

    // The question still to answer: none without a vertical, for a vertical outside the catalogue,
    // or once the vertical's question has any stored answer (one outside its options included).
    static const VerticalOnboarding::OnboardingStep* _resolveCurrentStep(const VerticalOnboardingState& state);
    // More than three cards form a two-column grid of upright cards; three or fewer a stacked list
    // of wide ones.
    static bool isGrid(int count) { return count > 3; }
    static QString layoutFor(int count) { return isGrid(count) ? QStringLiteral("vertical") : QStringLiteral("horizontal"); }
    static double gridCardWidth(double available) { return (available - cardSpacing) / 2; }

signals:
    void changed();

private:
    void onStateChanged();
    static QVariantMap cardOf(const QString& id, const QString& label, const QString& description, const QString& icon,
                              const QColor& color);

    QPointer<VerticalOnboardingProvider> _provider;
    std::function<void(const QString&)> _navigate;
    bool _forwardScheduled = false;
};
