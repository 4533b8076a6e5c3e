#pragma once
// The team picker at "/team-selector": the memberships of the session it was opened with.
#include "core/qml_properties.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class TeamContextViewModel;

class TeamSelectorViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QVariantList, memberships, changed, _memberships)
    READ_PROPERTY(bool, loading, changed, _loading)
public:
    explicit TeamSelectorViewModel(QObject* parent = nullptr);

    // Reads the cached session, or fetches it once; an owner, or a failed fetch, goes to "/dashboard".
    Q_INVOKABLE void load();
    // Selects the team (persisting it) and opens the member home; no switching page, no flush.
    Q_INVOKABLE void select(const QString& leaderId);

    void setTeamContext(TeamContextViewModel* team) { _team = team; }
    void setNavigate(std::function<void(const QString&)> navigate) { _navigate = std::move(navigate); }

signals:
    void changed();

private:
    void go(const QString& path);
    QVariantList _memberships;
    bool _loading = false;
    QPointer<TeamContextViewModel> _team;
    std::function<void(const QString&)> _navigate;
};
