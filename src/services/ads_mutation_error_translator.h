#pragma once
// One sentence for the user, in the assistant's voice, for a failed campaign change: what the ad
// platform refused and where to fix it. None when no rule knows the failure (the caller then
// shows its own fallback text).
#include <QString>
#include <exception>
#include <optional>

// The message a failure carries: a DioException's body "message", else its "error", else a body
// that is text, else its own message; any other failure's what(). None when empty.
std::optional<QString> adsMutationErrorMessage(const std::exception& error);
// `platform` is the campaign's platform text ("meta", "google", "linkedin" or another).
std::optional<QString> translateAdsMutationError(const std::exception& error, const QString& platform);
// The rules over a message already taken from the failure.
std::optional<QString> translateAdsMutationMessage(const std::optional<QString>& message, const QString& platform);
