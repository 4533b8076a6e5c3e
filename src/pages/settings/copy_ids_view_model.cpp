#include "pages/settings/copy_ids_view_model.h"

#include "services/auth_service.h"
#include "services/user_feedback.h"
#include "theme/diagnostics_actions.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
const QString kNoCopyValue = QStringLiteral("\u2014");

void copyPlainText(const QString& text)
{
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}
}  // namespace

CopyIdsViewModel::CopyIdsViewModel(QObject* parent) : AsyncViewModel(parent)
{
    const QVariantMap options = DiagnosticsActions::instance().copyOptions();
    _userId = options.value(QStringLiteral("userId")).toString();
    _userName = options.value(QStringLiteral("displayName")).toString();
    _version = options.value(QStringLiteral("version")).toString();
    _rows = {QVariantMap{{"key", "userId"},
                         {"title", "User ID"},
                         {"value", _userId.isEmpty() ? kNoCopyValue : _userId},
                         {"enabled", !_userId.isEmpty()},
                         {"glyph", "assets/icons/ui_person.svg"}},
             QVariantMap{{"key", "token"},
                         {"title", "Auth Token"},
                         {"value", tokenMask},
                         {"enabled", true},
                         {"glyph", "assets/icons/ui_seal_check.svg"}},
             QVariantMap{{"key", "version"},
                         {"title", "Version"},
                         {"value", _version.isEmpty() ? kNoCopyValue : _version},
                         {"enabled", !_version.isEmpty()},
                         {"glyph", "assets/icons/ui_info.svg"}}};
}

void CopyIdsViewModel::copy(const QString& key)
{
    if (busy())
        return;
    if (key == QLatin1String("userId")) {
        if (_userId.isEmpty())
            return;
        copyPlainText(_userId);
        notifyUser(QStringLiteral("Copied ") + _userName + QStringLiteral("'s User ID"));
    } else if (key == QLatin1String("version")) {
        if (_version.isEmpty())
            return;
        copyPlainText(_version);
        notifyUser(QStringLiteral("Copied ") + _version);
    } else if (key == QLatin1String("token")) {
        auto task = run(
            [](const Alive& alive) -> QCoro::Task<QString> {
                std::optional<QString> token;
                try {
                    auto read = AuthService::instance().getAccessToken();
                    token = co_await std::move(read);
                } catch (const std::exception&) {
                }
                if (!alive)
                    co_return {};
                if (!token || token->isEmpty()) {
                    notifyUser(QStringLiteral("No value to copy"), {}, ToastVariant::error);
                    co_return {};
                }
                DiagnosticsActions::copySecret(*token);
                notifyUser(QStringLiteral("Copied Auth Token"));
                co_return {};
            },
            {});
    }
}
