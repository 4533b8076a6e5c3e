#pragma once
// An owner of an input bar that takes its messages in C++: it decides whether the bar clears its
// text and attachments at once, or later through InputBarModel::finishSend when its own send ends.
#include "models/attachment.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class InputBarModel;

// What becomes of the bar's text and attachments after it handed a message over.
enum class SendOutcome {
    cleared,  // the message went out: the bar clears now
    kept,     // refused: text and attachments stay
    pending   // the owner's send runs; it calls bar->finishSend(sent) when it ends
};

class ComposerSendTarget {
public:
    virtual ~ComposerSendTarget() = default;
    virtual SendOutcome sendFromBar(const QString& text, const std::optional<QList<Attachment>>& attachments,
                                    InputBarModel* bar) = 0;
    // The bar's stop (its send button or Escape while an answer is being written).
    virtual void stopFromBar() {}
};
#define ComposerSendTarget_iid "app.ComposerSendTarget"
Q_DECLARE_INTERFACE(ComposerSendTarget, ComposerSendTarget_iid)
