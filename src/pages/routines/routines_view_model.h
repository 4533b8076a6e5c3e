#pragma once
// "Scheduled check-ins": every routine with its schedule, status and last run, and the row menu
// that pauses, resumes, runs now or (after a confirmation) removes one. One action runs at a
// time: while it runs every row's menu is disabled, so a second "Run now" runs nothing. After a
// success the toast, then the whole list loads again.
#include "core/qml_properties.h"
#include "models/routine/routine.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class RoutinesViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    READ_PROPERTY(QVariantList, rows, changed, _pages->rows()->rows())
public:
    static inline const QString loadFailedText = QStringLiteral("Something went wrong.");

    explicit RoutinesViewModel(QObject* parent = nullptr);

    // What the page asks of the user and the clock; tests hand in their own.
    using Confirm = std::function<QCoro::Task<std::optional<bool>>(QString title, QString body)>;
    void setConfirmForTesting(Confirm confirm) { _confirm = std::move(confirm); }
    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    // A row as the page shows it (tests read the same).
    static QVariantMap rowOf(const Routine& routine, const QDateTime& now);
    // The row menu's items for a status: {value, label, destructive}.
    static QVariantList menuFor(RoutineStatus status);

    Q_INVOKABLE void start();
    Q_INVOKABLE void refresh();
    // A menu item chosen on the row of `id`: "pause", "resume", "runNow" or "remove".
    Q_INVOKABLE void choose(const QString& id, const QString& action);
    QCoro::Task<void> perform(QString id, QString action);

signals:
    void changed();

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    Confirm _confirm;
    std::function<QDateTime()> _clock;
    PaginatedListController* _pages;
};
