#pragma once
// The diagnostics page: which rows it shows (the log upload only for the admin and debug roles)
// and "New Flow", which clears the vertical onboarding state and then, while the page is still
// shown, goes to the flow's first step.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class DiagnosticsSettingsViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    COMPUTED_PROPERTY(bool, showsUploadLogs, userChanged)
public:
    explicit DiagnosticsSettingsViewModel(QObject* parent = nullptr);

    static bool isAdminRole(const QString& role);

    Q_INVOKABLE void startNewFlow();

    static inline const QString newFlowLocation = QStringLiteral("/onboarding/vertical");

signals:
    void userChanged();
};
