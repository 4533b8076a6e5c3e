#include "models/vertical_onboarding/vertical_config.h"

#include <array>

namespace VerticalOnboarding {

const OnboardingOption* OnboardingStep::option(const QString& optionId) const
{
    for (const auto& o : options)
        if (o.id == optionId)
            return &o;
    return nullptr;
}

const Vertical* VerticalConfig::vertical(const std::optional<QString>& id) const
{
    if (!id)
        return nullptr;
    for (const auto& v : verticals)
        if (v.id == *id)
            return &v;
    return nullptr;
}

namespace {
Vertical makeVertical(QString id, QString label, QString description, QString icon, QRgb rgb, QString stepId, QString title,
                      std::optional<QString> subtitle, const QList<std::array<QString, 4>>& options)
{
    Vertical v{std::move(id), std::move(label), std::move(description), std::move(icon), QColor::fromRgb(rgb), {}};
    v.step.id = std::move(stepId);
    v.step.title = std::move(title);
    v.step.subtitle = std::move(subtitle);
    for (const auto& o : options)
        v.step.options << OnboardingOption{o[0], o[1], o[2], o[3], v.color};
    return v;
}
}  // namespace

const VerticalConfig& config()
{
    static const VerticalConfig catalogue{{
        makeVertical(QStringLiteral("political"), QStringLiteral("Political"),
                     QStringLiteral("Parties, individual politicians, and campaign teams"), QStringLiteral("\u2691"), 0x3D4A94,
                     QStringLiteral("role"), QStringLiteral("Which best describes you?"),
                     QStringLiteral("We will tailor your workspace and intake accordingly."),
                     {{QStringLiteral("party"), QStringLiteral("Political party"),
                       QStringLiteral("Organisation-wide workspace with multiple leaders"), QStringLiteral("\u2691")},
                      {QStringLiteral("politician"), QStringLiteral("Individual politician"),
                       QStringLiteral("Personal workspace for your campaign and constituency"), QStringLiteral("\u263A")},
                      {QStringLiteral("agency"), QStringLiteral("Agency or campaign team"),
                       QStringLiteral("Run workflows for the politicians you support"), QStringLiteral("\u2637")}}),
        makeVertical(
            QStringLiteral("poultry"), QStringLiteral("Poultry"),
            QStringLiteral("Layers, breeders, broilers, and integration units"), QStringLiteral("\u2618"), 0x5B9A6B,
            QStringLiteral("subtype"), QStringLiteral("What kind of poultry operation?"), std::nullopt,
            {{QStringLiteral("layer"), QStringLiteral("Layer farm"), QStringLiteral("Egg production"), QStringLiteral("\u25EF")},
             {QStringLiteral("breeder"), QStringLiteral("Breeding farm"), QStringLiteral("Hatchery and breeding stock"),
              QStringLiteral("\u2740")},
             {QStringLiteral("broiler"), QStringLiteral("Broiler farm"), QStringLiteral("Meat production"),
              QStringLiteral("\u2302")},
             {QStringLiteral("integration"), QStringLiteral("Integration unit"), QStringLiteral("Multi-stage poultry operations"),
              QStringLiteral("\u2699")},
             {QStringLiteral("other"), QStringLiteral("Something else"), QStringLiteral("Tell us more during onboarding"),
              QStringLiteral("\u2026")}}),
        makeVertical(QStringLiteral("freestyle"), QStringLiteral("Let me figure it out"),
                     QStringLiteral("Pick the modules that match what you need to solve"), QStringLiteral("\u2728"), 0xBF7B3F,
                     QStringLiteral("module"), QStringLiteral("What are you here to solve?"), std::nullopt,
                     {{QStringLiteral("marketing"), QStringLiteral("Marketing operations"),
                       QStringLiteral("Campaigns, content, and audience"), QStringLiteral("\u2197")},
                      {QStringLiteral("branding"), QStringLiteral("Branding operations"),
                       QStringLiteral("Brand voice and visual identity"), QStringLiteral("\u2605")},
                      {QStringLiteral("financial_ops"), QStringLiteral("Financial operations"),
                       QStringLiteral("Budgets, expenses, and reporting"), QStringLiteral("\u20B9")},
                      {QStringLiteral("team_mgmt"), QStringLiteral("Team management"),
                       QStringLiteral("Roles, tasks, and collaboration"), QStringLiteral("\u263B")}}),
    }};
    return catalogue;
}

}  // namespace VerticalOnboarding
