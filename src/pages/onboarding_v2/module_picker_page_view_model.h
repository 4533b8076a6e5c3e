#pragma once
// The capability picker page: it hosts the picker card for the walker's module-picker step and
// commits what the card hands back. One commit at a time; after a commit that went through the
// page stays committed (the card ignores input) while it leaves for the walker.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class EditorLeaveGuard;

class ModulePickerPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, committing, committingChanged, busy() || _committed)
    // The card's descriptor: module "module-picker", substep "picker", multi-select, no configuration.
    Q_PROPERTY(QVariantMap descriptor READ descriptor CONSTANT)
    // The card shown: what it holds typed and not sent (`unsent`) is asked about before the page
    // is left, and the question's Save is its "Continue" (`saveUnsent()`).
    Q_PROPERTY(QObject* card READ card WRITE setCard NOTIFY cardChanged)
public:
    static inline const QString commitFailure = QStringLiteral("Couldn't save your selections. Please try again.");
    explicit ModulePickerPageViewModel(QObject* parent = nullptr);

    QVariantMap descriptor() const;
    QObject* card() const { return _card; }
    void setCard(QObject* card);
    // Notes typed into the card for hand-made setups and not sent yet.
    bool hasUnsent() const;
    Q_INVOKABLE void commit(const QVariantMap& editedOutputs);
    QCoro::Task<bool> commitTask(QVariantMap editedOutputs);

    using Navigate = std::function<void(const QString& location)>;
    void setNavigate(Navigate navigate) { _navigate = std::move(navigate); }

signals:
    void committingChanged();
    void cardChanged();

private:
    bool _committed = false;
    QPointer<QObject> _card;
    EditorLeaveGuard* _leaveGuard = nullptr;
    Navigate _navigate;
};
