#pragma once
// "/team/member/:userId": one member read-only: the header with role, status, primary and join
// tags, the introduction, the permissions by group and the task summary. "Edit" shows only to a
// user who may manage the team, and not on the member's own page while it acts for the team.
#include "core/qml_properties.h"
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
    VALUE_PROPERTY(QString, userId, setUserId, changed, _userId)
    READ_PROPERTY(bool, loaded, changed, _details.has_value())
    COMPUTED_PROPERTY(QString, title, changed)
    COMPUTED_PROPERTY(QVariantMap, header, changed)
    COMPUTED_PROPERTY(QString, introduction, changed)
    COMPUTED_PROPERTY(QVariantList, permissionGroups, changed)
    COMPUTED_PROPERTY(QVariantList, taskStats, changed)
    READ_PROPERTY(bool, canEdit, changed, _canEdit())
public:
    static inline const QString notFoundText = QStringLiteral("Member not found");
    static inline const QString loadFailedText = QStringLiteral("Failed to load member details");
    using Fetch = std::function<QCoro::Task<std::optional<ordered_json>>(QString userId)>;

    explicit TeamMemberDetailViewModel(QObject* parent = nullptr);
    void setFetchForTesting(Fetch fetch) { _fetch = std::move(fetch); }
    void setCanEditForTesting(std::function<bool()> canEdit) { _canEdit = std::move(canEdit); }

    Q_INVOKABLE void load();
    QCoro::Task<void> reload();
    Q_INVOKABLE void edit();
    // The page is on top again: after the editor was opened from here the member is read again,
    // so a saved edit shows at once ("Member updated" brings the user back here).
    Q_INVOKABLE void shownAgain();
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
    bool _editorOpened = false;
};
