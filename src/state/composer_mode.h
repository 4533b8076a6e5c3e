#pragma once
// How the composer treats the text: verbatim to a bound thread, as guidance for the assistant, or
// not at all while the assistant drafts on its own.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ComposerModes : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ComposerMode)
    QML_UNCREATABLE("enumeration only")
public:
    // QML reads enumeration values only by capitalised names: the second spelling is for QML.
    enum Mode { you, youPlusAiRefine, aiRegen, You = you, YouPlusAiRefine = youPlusAiRefine, AiRegen = aiRegen };
    Q_ENUM(Mode)
};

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
