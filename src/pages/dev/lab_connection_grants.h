#pragma once
// The onboarding lab's connection step: the further accounts the assistant asks for, grouped by
// the goal that needs them, per persona. Constants only.
#include "pages/dev/lab_personas.h"

#include <QList>
#include <QString>

struct GoalConnGroup {
    QString goalName;
    QList<ConnectionAsk> asks;
};

// The persona's groups in display order; an id outside the personas gives none.
QList<GoalConnGroup> goalConnections(const QString& personaId);
// Whether any group has an ask: that one test chooses between the groups and the nothing-new box,
// and shows "Skip the rest for now".
bool goalConnectionsHaveAsks(const QList<GoalConnGroup>& groups);
// "FOR YOUR GOAL: " and the goal's name in upper case.
QString goalGroupHeading(const QString& goalName);
