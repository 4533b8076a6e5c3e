#pragma once
// Encloses the desktop shell and keeps the document panel in step with the user's situation: it
// closes the panel after sign-out and after a switch to another leader, detaches it from the
// conversation when the user leaves the conversation pages, and restores the team and scope
// selections again whenever it meets a new team context (re-entering the desktop layout). Leaving
// the conversation pages with edited, unsaved work in the panel asks first (save, discard, cancel),
// before the page changes: cancel stays on the conversation with the edits.
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class AppRouter;
class TeamContextViewModel;

class ArtifactPanelSessionGuard : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
public:
    explicit ArtifactPanelSessionGuard(QObject* parent = nullptr);
    ~ArtifactPanelSessionGuard() override;
    void classBegin() override {}
    void componentComplete() override { start(); }
    // Starts watching (QML does it when the element is complete).
    void start();

    void _handleAuthChange();
    void _handleTeamChange();
    void _handleRouteChange();
    void _closePanel();
    // The router's leave guard: true when the navigation waits for the question about edits.
    bool _holdLeave(const QString& fromPath, const QString& toPath, std::function<void()> proceed);

private:
    void _syncDependencies();

    bool _started = false;
    bool _signedIn = false;
    QPointer<TeamContextViewModel> _team;
    std::optional<QString> _leaderId;
    QPointer<AppRouter> _router;
    bool _askingBeforeLeave = false;
};
