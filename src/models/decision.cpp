#include "models/decision.h"

std::optional<Decision> Decision::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        return std::nullopt;
    Decision d;
    d.id = Json::string(j, "id");
    d.description = Json::string(j, "description");
    d.condition = Json::string(j, "condition");
    d.action = Json::string(j, "action");
    const QString status = Json::string(j, "status").toUpper();
    if (status == u"PAUSED")
        d.status = DecisionStatus::PAUSED;
    else if (status == u"COMPLETED")
        d.status = DecisionStatus::COMPLETED;
    else if (status == u"ARCHIVED")
        d.status = DecisionStatus::ARCHIVED;
    const QString priority = Json::string(j, "priority").toUpper();
    if (priority == u"LOW")
        d.priority = DecisionPriority::LOW;
    else if (priority == u"HIGH")
        d.priority = DecisionPriority::HIGH;
    else if (priority == u"CRITICAL")
        d.priority = DecisionPriority::CRITICAL;
    return d;
}

QString Decision::preview(const QString& text) { return text.size() > 80 ? text.left(80) + QStringLiteral("...") : text; }

QString Decision::statusLabel(DecisionStatus s)
{
    switch (s) {
    case DecisionStatus::ACTIVE: return QStringLiteral("Active");
    case DecisionStatus::PAUSED: return QStringLiteral("Paused");
    case DecisionStatus::COMPLETED: return QStringLiteral("Completed");
    case DecisionStatus::ARCHIVED: return QStringLiteral("Archived");
    }
    return {};
}

QString Decision::priorityLabel(DecisionPriority p)
{
    switch (p) {
    case DecisionPriority::LOW: return QStringLiteral("Low");
    case DecisionPriority::MEDIUM: return QStringLiteral("Medium");
    case DecisionPriority::HIGH: return QStringLiteral("High");
    case DecisionPriority::CRITICAL: return QStringLiteral("Critical");
    }
    return {};
}
