#pragma once
// "/profile/what-i-make": the skills the assistant can use for the user, grouped by category in
// the order categories first occur, each with a switch. A switch moves at once and its change goes
// to the service; the service's answer is what stays, a failure puts the switch back with a toast,
// and a refresh still out when a change is saved is read again (it was read before the change).
// One change per skill at a time; every switch is disabled without "skill_management".
#include "core/qml_properties.h"
#include "models/skill/skill_catalog_item.h"
#include "repositories/skill_repository.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class WhatIMakeViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(RecordListModel*, rows, _rows)
    COMPUTED_PROPERTY(bool, canManage, changed)
public:
    static inline const QString loadFailedText = QStringLiteral("Could not load. Pull down to try again.");
    explicit WhatIMakeViewModel(QObject* parent = nullptr);

    void setCanManageForTesting(std::optional<bool> can)
    {
        _canManageOverride = can;
        emit changed();
    }
    // "documents" -> "Documents"; the rest of the text as it is.
    static QString categoryLabel(const QString& category);

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload() { start(); }
    Q_INVOKABLE void toggle(const QString& key);

signals:
    void changed();

private:
    static QVariantMap skillRow(const SkillCatalogItem& item);
    static QCoro::Task<void> settle(QPointer<RecordListModel> rows, QString key, bool before, QCoro::Task<bool> change);

    std::shared_ptr<SkillRepository> _repo;
    RecordListModel* _rows;
    std::optional<bool> _canManageOverride;
};
