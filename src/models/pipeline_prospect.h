#pragma once
// One prospect of the sales pipeline: a row of the sales subject's "prospects" observation,
// whose keys vary by who wrote it (each field takes the first of its keys that holds text).
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct PipelineProspect {
    QString name = QStringLiteral("Unnamed prospect");
    std::optional<QString> company;
    std::optional<QString> stage;
    std::optional<QDateTime> nextFollowUp;
    std::optional<QDateTime> lastTouch;
    std::optional<QString> nextAction;

    static PipelineProspect fromRow(const ordered_json& row);
    // The follow-up's calendar day (as written) lies before today's.
    bool isOverdue(const QDateTime& now) const;
};

struct PipelineData {
    bool hasSalesSubject = false;
    std::optional<QString> subjectName;
    QList<PipelineProspect> prospects;
};
