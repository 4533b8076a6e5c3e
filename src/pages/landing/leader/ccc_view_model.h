#pragma once
// The command center: which sections and rows the user sees (read afresh at each change of the
// team or the theme), the connected platforms behind the analytics rows, the theme row, logout,
// the onboarding restart and what the diagnostics section offers. The live sections are their
// own view models (conversations, audit, digest).
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class CccViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, isTeamMember, changed, _deps.isTeamMember&& _deps.isTeamMember())
    READ_PROPERTY(bool, showConversations, changed, allows("ai_chat"))
    READ_PROPERTY(bool, showAnalytics, changed, allows("analytics_access"))
    READ_PROPERTY(bool, showDigests, changed, allows("digest_view"))
    COMPUTED_PROPERTY(QVariantList, sections, changed)
    COMPUTED_PROPERTY(QVariantList, analyticsRows, changed)
    READ_PROPERTY(QString, themeMode, changed, _deps.themeMode ? _deps.themeMode() : QStringLiteral("system"))
    COMPUTED_PROPERTY(bool, showUploadLogs, changed)
    // "Acting on behalf of <leader>", or empty when the banner draws nothing.
    COMPUTED_PROPERTY(QString, bannerText, changed)
    READ_PROPERTY(QString, homeRoute, changed, _deps.homeRoute ? _deps.homeRoute() : QStringLiteral("/unified-home"))
public:
    static inline const QString platformsFailedText = QStringLiteral(
        "I couldn't check which accounts are connected just now. Please try again.");
    explicit CccViewModel(QObject* parent = nullptr);

    struct Dependencies {
        std::function<bool()> isTeamMember;
        std::function<bool(const QString&)> hasPermission;
        std::function<QString()> themeMode;
        std::function<void()> cycleTheme;
        std::function<QString()> role;  // the signed-in user's, as stored
        std::function<QString()> userId;
        std::function<std::optional<QPair<QString, QString>>()> currentLeader;  // id and name
        std::function<QString()> homeRoute;
        // Throws when the accounts could not be read.
        std::function<QCoro::Task<QSet<QString>>()> connectedPlatforms;
        std::function<QCoro::Task<std::optional<bool>>(QString, QString, QString)> confirm;
        std::function<QCoro::Task<void>(QString)> signOut;
        // Runs the reset under the blocking loading dialog; throws what the reset threw.
        std::function<QCoro::Task<void>()> resetOnboarding;
    };
    void setDependencies(Dependencies deps) { _deps = std::move(deps); }

    const QSet<QString>& connected() const { return _connected; }

    Q_INVOKABLE void start() { auto task = loadConnectedPlatforms(); }
    Q_INVOKABLE void cycleTheme();
    // A tap on an analytics row: a connected platform pushes its route, another raises the
    // "Not connected" toast whose action goes to "/settings".
    Q_INVOKABLE void openAnalytics(const QString& label, const QString& route, bool connected);
    Q_INVOKABLE void logout() { auto task = handleLogout(); }
    Q_INVOKABLE void restartOnboarding() { auto task = handleOnboarding(); }
    QCoro::Task<void> loadConnectedPlatforms();
    QCoro::Task<void> handleLogout();
    QCoro::Task<void> handleOnboarding();

signals:
    void changed();
    void pushRoute(const QString& route);
    void goRoute(const QString& route);

private:
    bool allows(const char* flag) const;
    Dependencies _deps;
    QSet<QString> _connected;
};
