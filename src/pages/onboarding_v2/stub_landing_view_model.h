#pragma once
// "/landing/stub": the placeholder landing after the vertical onboarding. It lists what the user
// picked (the portfolio and the answer to its question) and offers to start over.
#include "core/qml_properties.h"
#include "models/vertical_onboarding/vertical_config.h"
#include "providers/vertical_onboarding_provider.h"
#include "view_models/async_view_model.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class StubLandingViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The rows of "WHAT YOU PICKED": {label, value} each; empty when no known vertical is stored.
    COMPUTED_PROPERTY(QVariantList, rows, changed)
public:
    static inline const QString choiceLocation = QStringLiteral("/post-auth-choice");

    explicit StubLandingViewModel(QObject* parent = nullptr);
    void setProvider(VerticalOnboardingProvider* provider);
    void setNavigator(std::function<void(const QString&)> navigate) { _navigate = std::move(navigate); }

    // Removes the stored state, then the flow choice opens.
    Q_INVOKABLE void reset();

    struct _SelectionRow {
        QString label;
        QString value;
        bool operator==(const _SelectionRow&) const = default;
    };
    // The rows after "Portfolio": the answer to the vertical's question when it is one of its options.
    static QList<_SelectionRow> _buildSelectionRows(const VerticalOnboarding::Vertical& vertical,
                                                    const QMap<QString, QString>& selections);
    // A question key as a label: each "_"-separated part capitalised, joined by blanks.
    static QString _humanize(const QString& stepId);

signals:
    void changed();

private:
    QPointer<VerticalOnboardingProvider> _provider;
    std::function<void(const QString&)> _navigate;
};
