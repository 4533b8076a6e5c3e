#include "pages/profile_editors/research_context_view_model.h"

#include "services/profile_service.h"

void ResearchContextViewModel::start(const QString& given)
{
    if (!given.isEmpty()) {
        _text = given;
        emit textChanged();
        return;
    }
    auto task = loadText();
}

QCoro::Task<void> ResearchContextViewModel::loadText()
{
    auto fetch = []() -> QCoro::Task<QString> {
        auto task = ProfileService::researchContext();
        co_return co_await std::move(task);
    };
    auto apply = [this](QString text) {
        _text = text;
        emit textChanged();
    };
    auto task = load(std::move(fetch), std::move(apply));
    co_await std::move(task);
}

QCoro::Task<void> ResearchContextViewModel::saveText(QString text)
{
    Outcome outcome;
    outcome.successTitle = QStringLiteral("Research context saved");
    outcome.failTitle = QStringLiteral("Failed to save");
    outcome.failText = QStringLiteral("Please try again.");
    Call call = [text]() -> QCoro::Task<void> {
        auto task = ProfileService::saveResearchContext(text);
        co_await std::move(task);
    };
    auto task = act(std::move(call), std::move(outcome), [this, text] {
        _text = text;
        _saved = true;
        emit textChanged();
        emit savedChanged();
        emit done();
    });
    co_await std::move(task);
}
