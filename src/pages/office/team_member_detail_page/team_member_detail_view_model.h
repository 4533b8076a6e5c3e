#pragma once
// "/team/member/:userId": one member read-only: the header with role, status, primary and join
// tags, the introduction, the permissions by group and the task summary. "Edit" shows only to a
// user who may manage the team.
#include "models/json_reader.h"
#include "models/screen_snapshot.h"
#include "view_models/async_view_model.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <QCoro/QCoroTask>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class TeamMemberDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    Q_PROPERTY(QString introduction READ introduction NOTIFY changed)
    Q_PROPERTY(QVariantList permissionGroups READ permissionGroups NOTIFY changed)
    Q_PROPERTY(QVariantList taskStats READ taskStats NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
public:
    static inline const QString notFoundText = QStringLiteral("Member not found");
    static inline const QString loadFailedText = QStringLiteral("Failed to load member details");
    using Fetch = std::function<QCoro::Task<std::optional<ordered_json>>(QString userId)>;

    explicit TeamMemberDetailViewModel(QObject* parent = nullptr);
    void setFetchForTesting(Fetch fetch) { _fetch = std::move(fetch); }
    void setCanEditForTesting(std::function<bool()> canEdit) { _canEdit = std::move(canEdit); }

    QString userId() const { return _userId; }
    void setUserId(const QString& id);
    bool loaded() const { return _details.has_value(); }
    QString title() const;
    QVariantMap header() const;
    QString introduction() const;
    QVariantList permissionGroups() const;
    QVariantList taskStats() const;
    bool canEdit() const { return _canEdit(); }

    Q_INVOKABLE void load();
    QCoro::Task<void> reload();
    Q_INVOKABLE void edit();
    // The page's screen context describes this member (in the envelope's own key order).
    Q_INVOKABLE void describeTo(SingleEntityScreenContext* context);

    // The envelope the assistant is given: "id" (the route's), then "name", "role", "status",
    // "email" when the details hold them.
    static ordered_json serialize(const QString& userId, const ordered_json& details);
    std::optional<ordered_json> serialized() const;

    // The group a permission key is shown under (empty for a key the page does not show).
    static QString groupOf(const QString& key);

signals:
    void changed();
    void pushRoute(const QString& location);

private:
    Fetch _fetch;
    std::function<bool()> _canEdit;
    QString _userId;
    std::optional<ordered_json> _details;
};
