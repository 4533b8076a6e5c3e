/*
 * Loads one prompt by its key, gives it a readable title and saves the edited text back. start()
 * sets the key and loads; a successful loadText() sets _loaded, without which saveText() refuses.
 * _text is the baseline the base class compares the field with, so a load and a save that succeed
 * both move it and emit editedTextChanged, the signal hasUnsavedChanges is announced by.
 */
#include "pages/profile_editors/instructions_route_view_model.h"

#include "services/error_translator.h"
#include "services/profile_service.h"
#include "utils/debug_print.h"
#include "core/permission_utils.h"

#include <stdexcept>

namespace {
const char* const kRouteTitles[][2] = {{"relevancePrompt", "Relevance Prompt"},
                                       {"tweetCreationPrompt", "Tweet Creation"},
                                       {"linkedinPostCreationPrompt", "LinkedIn Post Creation"},
                                       {"posterCreationPrompt", "Poster Creation"},
                                       {"videoCreationPrompt", "Video Creation"},
                                       {"memeCreationPrompt", "Meme Creation"}};

// The value under the key as text: a number as its decimal text, none as empty.
QString promptValueText(const ordered_json& prompts, const QString& key)
{
    const ordered_json* value = prompts.is_object() ? Json::field(prompts, Json::sstr(key)) : nullptr;
    // A missing or null prompt is an empty text, not a failure: the load succeeds and a first text
    // can be saved.
    if (!value || value->is_null())
        return {};
    // A string is unwrapped, since dump() would keep its quotes and escapes; the number 12 becomes
    // the text 12.
    return value->is_string() ? Json::qstr(value->get<std::string>()) : Json::qstr(value->dump());
}
}  // namespace

InstructionsRouteViewModel::InstructionsRouteViewModel(QObject* parent) : TextEditorViewModel(parent)
{
    // Stored as a function, so the permission is looked up at each canEdit() call, including the
    // one in saveText().
    setCanEdit([] { return PermissionUtils::hasPermission(QStringLiteral("prompts_management")); });
}

QString InstructionsRouteViewModel::title() const
{
    for (const auto& row : kRouteTitles)
        if (_key == QLatin1String(row[0]))
            return QString::fromUtf8(row[1]);
    // A key outside the table serves as its own title.
    return _key;
}

void InstructionsRouteViewModel::start(const QString& key)
{
    _key = key;
    emit changed();
    retry();
}

QCoro::Task<bool> InstructionsRouteViewModel::loadText()
{
    // Copied, so the read and its log line stay with this key even if _key changes meanwhile.
    const QString key = _key;
    auto fetch = [key]() -> QCoro::Task<QString> {
        try {
            auto task = ProfileService::prompts();
            // The service returns the prompts together; this key's value is picked out here.
            co_return promptValueText(co_await std::move(task), key);
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[InstructionsRoute] Load failed for ") + key + QStringLiteral(": ") +
                       QString::fromUtf8(e.what()));
            throw;
        }
    };
    auto apply = [this](QString text) {
        // Both fields are set before the signals, so a handler sees the text and the loaded state
        // together.
        _text = std::move(text);
        _loaded = true;
        emit changed();
        emit editedTextChanged();
    };
    auto task = load(std::move(fetch), std::move(apply), LoadFailure(QStringLiteral("Could not load this prompt")));
    co_return co_await std::move(task);
}

QCoro::Task<bool> InstructionsRouteViewModel::saveText(QString text)
{
    if (!_loaded || !canEdit())
        co_return false;
    const QString key = _key;
    Outcome outcome;
    outcome.successTitle = QStringLiteral("Saved");
    outcome.failTitle = QStringLiteral("Failed to save");
    outcome.failText = QStringLiteral("Please try again.");
    // A text the service refuses as it stands (longer than it takes) says why.
    outcome.failTextOf = [](const std::exception& e) { return refusedInputText(e, QStringLiteral("Please try again.")); };
    auto task = act(
        [key, text]() -> QCoro::Task<void> {
            try {
                auto call = ProfileService::savePrompt(key, text, true);
                co_await std::move(call);
            } catch (const std::exception& e) {
                debugPrint(QStringLiteral("[InstructionsRoute] Save failed for ") + key + QStringLiteral(": ") +
                           QString::fromUtf8(e.what()));
                throw;
            }
        },
        outcome,
        [this, text] {
            // The baseline becomes the text that was sent, not what the field holds now. If "abc"
            // was sent and the field has since become "abcd", the edit still counts as unsaved.
            _text = text;
            emit changed();
            emit editedTextChanged();
        });
    // When saving on leaving, the base class passes this result on as its answer.
    co_return co_await std::move(task);
}
