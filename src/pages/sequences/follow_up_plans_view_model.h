#pragma once
// "Follow-up plans": every plan with its status, touches and people, a tap opening its detail
// page, and the row menu that pauses, resumes or (after a confirmation) archives one; an archived
// plan's menu brings it back, paused. One action runs at a time, every row's menu disabled
// meanwhile; after a success the toast, then the whole list loads again.
#include "core/qml_properties.h"
#include "models/sequence/sequence.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class FollowUpPlansViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    READ_PROPERTY(QVariantList, rows, changed, _pages->rows()->rows())
public:
    static inline const QString loadFailedText = QStringLiteral("Something went wrong.");

    explicit FollowUpPlansViewModel(QObject* parent = nullptr);

    using Confirm = std::function<QCoro::Task<std::optional<bool>>(QString title, QString body)>;
    void setConfirmForTesting(Confirm confirm) { _confirm = std::move(confirm); }

    static QVariantMap rowOf(const Sequence& plan);
    static QVariantList menuFor(SequenceStatus status);
    // "3 touches · 12 people", "1 touch".
    static QString sizeLine(const Sequence& plan);

    Q_INVOKABLE void start();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void open(const QString& id);
    // "pause", "resume", "archive" or "restore" on the row of `id`.
    Q_INVOKABLE void choose(const QString& id, const QString& action);
    QCoro::Task<void> perform(QString id, QString action);

signals:
    void changed();
    void pushRoute(const QString& location);

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    Confirm _confirm;
    PaginatedListController* _pages;
};
