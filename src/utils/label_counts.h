#pragma once
// A summary of how many items carry each label, in the order the labels first come:
// {"Active", "Paused", "Active"} → "2 Active, 1 Paused"; none → "".
#include <QString>
#include <QStringList>

QString labelCounts(const QStringList& labels);
