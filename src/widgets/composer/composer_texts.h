/*
 * Gives C++ and QML the same wording: static functions choose the text, and the invokable methods
 * for hint, disclaimer and status forward to them, so a change of wording belongs in the static
 * ones.
 */
#pragma once
// The composer's placeholder, disclaimer and status texts by mode, reply binding and pending
// draft. NAME is the brand's app name.
#include "state/composer_mode.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ComposerTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString appName READ appName CONSTANT)
public:
    using QObject::QObject;
    // Read through a CONSTANT property with no change signal, so QML bindings would not follow a
    // later change of the name.
    static QString appName();
    static QString hintFor(ComposerMode mode, bool hasBinding, bool paPending, const QString& ownerHint);
    static QString disclaimerFor(ComposerMode mode, bool hasBinding, bool paPending, const QString& recipient,
                                 const QString& channel);
    static QString statusFor(bool drafting);

    // The mode is passed on without a cast, so ComposerModes::Mode has to stay implicitly
    // convertible to ComposerMode.
    Q_INVOKABLE QString hint(ComposerModes::Mode mode, bool hasBinding, bool paPending, const QString& ownerHint) const
    {
        return hintFor(mode, hasBinding, paPending, ownerHint);
    }
    Q_INVOKABLE QString disclaimer(ComposerModes::Mode mode, bool hasBinding, bool paPending, const QString& recipient,
                                   const QString& channel) const
    {
        return disclaimerFor(mode, hasBinding, paPending, recipient, channel);
    }
    Q_INVOKABLE QString status(bool drafting) const { return statusFor(drafting); }
    Q_INVOKABLE QString modeLabel(ComposerModes::Mode mode) const { return composerModeLabel(mode); }
};
