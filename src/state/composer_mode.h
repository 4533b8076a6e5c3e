#pragma once
// How the composer treats the text: verbatim to a bound thread, as guidance for the assistant, or
// not at all while the assistant drafts on its own.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ComposerModes {
Q_NAMESPACE
QML_NAMED_ELEMENT(ComposerMode)
enum Mode { you, youPlusAiRefine, aiRegen };
Q_ENUM_NS(Mode)
}  // namespace ComposerModes

using ComposerMode = ComposerModes::Mode;

// The segment labels of the mode switch.
inline QString composerModeLabel(ComposerMode m)
{
    switch (m) {
    case ComposerMode::you: return QStringLiteral("You");
    case ComposerMode::youPlusAiRefine: return QStringLiteral("You + AI");
    case ComposerMode::aiRegen: return QStringLiteral("AI");
    }
    return {};
}
