#pragma once
// Where the floating composer is offered: a fixed table of route-path prefixes, the longest
// matching prefix deciding, and "never" for every path the table does not name.
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

enum class FloatingComposerPolicy { always, never, inheritFromArea };

struct FloatingComposerPolicyRow {
    const char* prefix;
    FloatingComposerPolicy policy;
    const char* reason;  // for maintainers; nothing reads it
};

namespace FloatingComposerPolicies {
const QList<FloatingComposerPolicyRow>& table();
}

// Pure function of the path alone (no query or fragment). "inheritFromArea" answers as "never".
FloatingComposerPolicy policyForRoute(const QString& path);

// The policy for QML.
class FloatingComposerPolicyQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(FloatingComposerPolicy)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE bool shownOn(const QString& path) const { return policyForRoute(path) == FloatingComposerPolicy::always; }
};
