#pragma once
// The command center: which sections and rows the user sees (read afresh at each change of the
// team or the theme), the connected platforms behind the analytics rows, the theme row, logout,
// the onboarding restart and what the diagnostics section offers. The live sections are their
// own view models (conversations, audit, digest).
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
    Q_PROPERTY(bool isTeamMember READ isTeamMember NOTIFY changed)
    Q_PROPERTY(bool showConversations READ showConversations NOTIFY changed)
    Q_PROPERTY(bool showAnalytics READ showAnalytics NOTIFY changed)
    Q_PROPERTY(bool showDigests READ showDigests NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(QVariantList analyticsRows READ analyticsRows NOTIFY changed)
    Q_PROPERTY(QString themeMode READ themeMode NOTIFY changed)
    Q_PROPERTY(bool showUploadLogs READ showUploadLogs NOTIFY changed)
    // "Acting on behalf of <leader>", or empty when the banner draws nothing.
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    Q_PROPERTY(QString homeRoute READ homeRoute NOTIFY changed)
public:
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
        std::function<QCoro::Task<QSet<QString>>()> connectedPlatforms;
        std::function<QCoro::Task<std::optional<bool>>(QString, QString, QString)> confirm;
        std::function<QCoro::Task<void>(QString)> signOut;
        // Runs the reset under the blocking loading dialog; throws what the reset threw.
        std::function<QCoro::Task<void>()> resetOnboarding;
    };
    void setDependencies(Dependencies deps) { _deps = std::move(deps); }

    bool isTeamMember() const { return _deps.isTeamMember && _deps.isTeamMember(); }
    bool showConversations() const { return allows("ai_chat"); }
    bool showAnalytics() const { return allows("analytics_access"); }
    bool showDigests() const { return allows("digest_view"); }
    QVariantList sections() const;
    QVariantList analyticsRows() const;
    QString themeMode() const { return _deps.themeMode ? _deps.themeMode() : QStringLiteral("system"); }
    bool showUploadLogs() const;
    QString bannerText() const;
    QString homeRoute() const { return _deps.homeRoute ? _deps.homeRoute() : QStringLiteral("/unified-home"); }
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
