#include "pages/profile_editors/research_context_view_model.h"

#include "services/error_translator.h"
#include "services/profile_service.h"
#include "utils/debug_print.h"
#include "core/permission_utils.h"

ResearchContextViewModel::ResearchContextViewModel(QObject* parent) : TextEditorViewModel(parent)
{
    setCanEdit([] { return PermissionUtils::hasPermission(QStringLiteral("research_management")); });
}

void ResearchContextViewModel::start(const QString& given)
{
    if (!given.isEmpty()) {
        _text = given;
        _loaded = true;
        emit textChanged();
        return;
    }
    auto task = loadText();
}

QCoro::Task<void> ResearchContextViewModel::loadText()
{
    // A team member without the right to view the account's research data is told so; nothing is
    // read (the rail's Setup leads every member here).
    const bool maySee = PermissionUtils::hasPermission(QStringLiteral("research_view"));
    auto fetch = [maySee]() -> QCoro::Task<QString> {
        if (!maySee)
            throw LoadRefused();
        try {
            auto task = ProfileService::researchContext();
            co_return co_await std::move(task);
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[ResearchContextPage] Error fetching content: ") + QString::fromUtf8(e.what()));
            throw;
        }
    };
    auto apply = [this](QString text) {
        _text = text;
        _loaded = true;
        _readFailed = false;
        emit textChanged();
        emit editedTextChanged();
    };
    // Until the read succeeds nothing may be saved over the stored text.
    _readFailed = true;
    auto task = load(std::move(fetch), std::move(apply),
                     LoadFailure::orRefusal(QStringLiteral("Could not load your research context")));
    co_await std::move(task);
}

QCoro::Task<bool> ResearchContextViewModel::saveText(QString text)
{
    // Never over the stored text while it is being read or after its read failed; one at a time.
    if (loading() || _readFailed || busy() || !canEdit())
        co_return false;
    Outcome outcome;
    outcome.successTitle = QStringLiteral("Research context saved");
    outcome.failTitle = QStringLiteral("Failed to save");
    outcome.failText = QStringLiteral("Please try again.");
    // A text the service refuses as it stands (longer than it takes) says why.
    outcome.failTextOf = [](const std::exception& e) { return refusedInputText(e, QStringLiteral("Please try again.")); };
    Call call = [text]() -> QCoro::Task<void> {
        try {
            auto task = ProfileService::saveResearchContext(text, true);
            co_await std::move(task);
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[ResearchContextPage] Error saving content: ") + QString::fromUtf8(e.what()));
            throw;
        }
    };
    auto task = act(std::move(call), std::move(outcome), [this, text] {
        _text = text;
        _saved = true;
        emit textChanged();
        emit editedTextChanged();
        emit savedChanged();
        emit done();
    });
    co_return co_await std::move(task);
}
