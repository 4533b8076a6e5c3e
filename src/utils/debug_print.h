#pragma once
#include <QString>

// The process-wide console print hook: every console line of the app goes through here. It sits
// below every layer so that value types and brand settings can log too; the console log service
// records what it prints.
void debugPrint(const QString& line);
