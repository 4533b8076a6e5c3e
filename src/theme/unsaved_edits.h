#pragma once
// The question an edited form asks before it is left, answered once for every editor: Discard
// lets it go, Save saves and lets it go only when the save went through, and Cancel, a dialog
// closed another way or an editor gone while the question was open keep it.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <functional>

QCoro::Task<bool> settleUnsavedEdits(const QObject* editor, QString message, std::function<QCoro::Task<bool>()> save);
