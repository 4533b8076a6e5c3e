#pragma once
// The onboarding lab's last step: the first daily report of each persona, shown once the designer
// flips the step from "Warming up" to "Report landed". Constants only.
#include <QList>
#include <QString>
#include <QStringList>

struct ReportSubject {
    QString title;
    QStringList lines;  // observations, one to three
    QString platform;   // a provider key, or empty when the subject has its own icon
    QString icon;       // an icon asset, or empty when the subject has a platform
};

struct ReportContent {
    QList<ReportSubject> subjects;
    QString draft;  // one sentence offering a drafted response
};

// The persona ids with a report, in persona order.
QStringList reportPersonaIds();
// The persona's report, or the "b2b-founder" one for an id without an entry.
ReportContent reportContentFor(const QString& personaId);
