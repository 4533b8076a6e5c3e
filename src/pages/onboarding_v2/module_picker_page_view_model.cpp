#include "pages/onboarding_v2/module_picker_page_view_model.h"

#include "core/current_router_go.h"
#include "models/json_reader.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "theme/unsaved_edits.h"
#include "utils/debug_print.h"

#include <QJsonDocument>

ModulePickerPageViewModel::ModulePickerPageViewModel(QObject* parent) : AsyncViewModel(parent)
{
    connect(this, &AsyncViewModel::busyChanged, this, &ModulePickerPageViewModel::committingChanged);
    _navigate = goOnCurrentRouter;
    // A note typed for a hand-made setup is asked about before the page is left (the skip, the
    // window closing), as every step's typed words are. Save is the card's "Continue": the setups
    // are asked for and the picks committed, and the walk moves on by itself.
    _leaveGuard = guardSavedByGoingOn(
        this, [this] { return hasUnsent(); }, QStringLiteral("Do you want to save your changes before leaving?"),
        [this] {
            if (_card)
                QMetaObject::invokeMethod(_card, "saveUnsent");
        });
}

void ModulePickerPageViewModel::setCard(QObject* card)
{
    if (_card == card)
        return;
    _card = card;
    emit cardChanged();
}

bool ModulePickerPageViewModel::hasUnsent() const
{
    // While the picks are committed (and after, on the way to the walker) nothing is left unsent.
    if (committing() || !_card)
        return false;
    return !_card->property("unsent").toMap().isEmpty();
}

QVariantMap ModulePickerPageViewModel::descriptor() const
{
    return {{"moduleId", QStringLiteral("module-picker")},
            {"substepId", QStringLiteral("picker")},
            {"answerType", QStringLiteral("multiSelect")},
            {"answerTypeWire", QStringLiteral("multi-select")},
            {"config", QVariantMap{}}};
}

void ModulePickerPageViewModel::commit(const QVariantMap& editedOutputs) { commitTask(editedOutputs); }

QCoro::Task<bool> ModulePickerPageViewModel::commitTask(QVariantMap editedOutputs)
{
    if (committing())
        co_return false;
    const ordered_json outputs = Json::parse(QJsonDocument::fromVariant(editedOutputs).toJson(QJsonDocument::Compact));
    auto call = [outputs]() -> QCoro::Task<void> {
        try {
            OnboardingWalkerApi api;
            // The page's message is the failure's one message.
            auto task = api.commitSubstep(outputs, QStringLiteral("module-picker"), QStringLiteral("picker"), true);
            co_await std::move(task);
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[ModulePickerPage] commit failed: ") + QString::fromUtf8(e.what()));
            throw;
        }
    };
    auto task = act(std::move(call), Outcome{.failTitle = commitFailure}, [this] {
        _committed = true;
        emit committingChanged();
        _navigate(QStringLiteral("/onboarding/walker"));
    });
    co_return co_await std::move(task);
}
