#pragma once
// The shell chrome's actions that await something: signing out from the rail's avatar popover or
// from the navigation drawer, the drawer's entries and its outside links.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class ShellActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ShellActions& instance();
    static ShellActions* create(QQmlEngine*, QJSEngine*);

    // Signs out ("user_initiated_rail_menu"); a failure is only written. Then "/login" while the
    // slot is still shown.
    static QCoro::Task<void> signOutFromRailTask(QPointer<QObject> slot);
    // The menu's "Sign out": an editor with unsaved edits asks first (Save, Discard or stay), as
    // for any other way out of it; the sign-out starts only once it let go.
    Q_INVOKABLE void signOutFromRail(QObject* slot);

    // Signs out ("user_manual_drawer") under a spinner that nobody can dismiss. The spinner is
    // closed whatever became of the drawer meanwhile; "/login" (after the frame) or the failure
    // toast only while the drawer is still shown.
    static QCoro::Task<void> signOutFromDrawerTask(QPointer<QObject> drawer);
    // The drawer's "Sign out", after the editors let go, as the menu's.
    Q_INVOKABLE void signOutFromDrawer(QObject* drawer);
    // Runs `signOut` once every editor shown let the user leave (at once when none holds it).
    static void afterEditorsLetGo(std::function<void()> signOut);

    // The drawer's navigation entries, decided now: [{label, icon, path}].
    Q_INVOKABLE QVariantList drawerEntries() const;
    // The running brand's public web page of a path ("/privacy", "/terms", "/about").
    Q_INVOKABLE QString publicPageUrl(const QString& path) const;
    // Opens a public page in the browser; "Could not open link" when that fails and the view lives.
    Q_INVOKABLE void openExternal(const QString& url, QObject* view);

    // Tests replace the sign-out and the browser.
    static inline std::function<QCoro::Task<void>(QString reason)> signOutOverride;
    static inline std::function<bool(const QString& url)> urlLauncher;

private:
    ShellActions() = default;
};
