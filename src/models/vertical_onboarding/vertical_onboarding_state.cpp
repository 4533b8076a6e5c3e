#include "models/vertical_onboarding/vertical_onboarding_state.h"

VerticalOnboardingState VerticalOnboardingState::copyWith(std::optional<QString> vertical,
                                                          std::optional<QMap<QString, QString>> answers,
                                                          std::optional<QDateTime> completed) const
{
    VerticalOnboardingState next = *this;
    if (vertical)
        next.verticalId = std::move(vertical);
    if (answers)
        next.selections = std::move(*answers);
    if (completed)
        next.completedAt = std::move(completed);
    return next;
}

ordered_json VerticalOnboardingState::toJson() const
{
    ordered_json out = ordered_json::object();
    out["verticalId"] = verticalId ? ordered_json(Json::sstr(*verticalId)) : ordered_json(nullptr);
    ordered_json answers = ordered_json::object();
    for (auto it = selections.cbegin(); it != selections.cend(); ++it)
        answers[Json::sstr(it.key())] = Json::sstr(it.value());
    out["selections"] = std::move(answers);
    if (completedAt) {
        // The local wall-clock time with no zone designator, as the state is read back.
        const QDateTime local = completedAt->toLocalTime();
        out["completedAt"] = Json::sstr(local.date().toString(Qt::ISODate) + QLatin1Char('T') +
                                        local.time().toString(QStringLiteral("HH:mm:ss.zzz")));
    } else {
        out["completedAt"] = nullptr;
    }
    return out;
}

std::optional<VerticalOnboardingState> VerticalOnboardingState::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        return std::nullopt;
    VerticalOnboardingState state;
    if (auto it = j.find("verticalId"); it != j.end() && !it->is_null()) {
        if (!it->is_string())
            return std::nullopt;
        state.verticalId = Json::qstr(it->get_ref<const std::string&>());
    }
    if (auto it = j.find("selections"); it != j.end() && it->is_object())
        for (auto m = it->begin(); m != it->end(); ++m)
            if (m.value().is_string())
                state.selections.insert(Json::qstr(m.key()), Json::qstr(m.value().get_ref<const std::string&>()));
    if (auto it = j.find("completedAt"); it != j.end() && it->is_string())
        if (auto when = Json::parseDateTime(Json::qstr(it->get_ref<const std::string&>())))
            state.completedAt = when->toLocalTime();
    return state;
}
