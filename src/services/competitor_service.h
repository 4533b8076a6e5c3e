#pragma once
// The competitor registry: the persons with their tracked accounts, one person with its recent
// activity, adding one tracked account (the service decides which person it joins) and removing
// one. Nothing is cached. Ids travel as one encoded path segment.
#include "models/competitor.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <optional>

namespace CompetitorService {

// The persons of a {"status":"success","data":{"items":[...]}} body; another status, or none,
// gives an empty list. Throws Json::FormatError on a malformed person.
QList<CompetitorPerson> parsePersons(const ordered_json& body);
// GET "/competitors", throwing what the read failed with (a refusal keeps its status).
QCoro::Task<QList<CompetitorPerson>> readPersons(bool ownErrorToast = false);
// The same: nullopt when the read failed, told apart from an empty registry (the
// competitors page shows an error view for it). `ownErrorToast`: the caller says a failure itself,
// so the HTTP client shows none.
QCoro::Task<std::optional<QList<CompetitorPerson>>> listPersons(bool ownErrorToast = false);
// The same, with a failure read as an empty list (logged).
QCoro::Task<QList<CompetitorPerson>> getCompetitorPersons(bool ownErrorToast = false);
// One row per tracked account, person by person; a failure reads as no rows (logged).
QCoro::Task<QList<Competitor>> getCompetitors(bool ownErrorToast = false);
// GET "/competitors/person/<id>": none on any failure or a body without a "success" map.
QCoro::Task<std::optional<CompetitorDetail>> getCompetitorDetail(QString competitorUserId);
// POST "/competitors" {"platform","handle"[,"label" when not empty]}, throwing what the add failed
// with (a refusal keeps its status and the service's words; a body without "success" throws too).
// Quiet: the caller tells the failure.
QCoro::Task<void> postCompetitor(QString platform, QString handle, std::optional<QString> label = std::nullopt);
// DELETE "/competitors/<accountId>", throwing as postCompetitor does. Quiet.
QCoro::Task<void> deleteCompetitor(QString accountId);
// POST "/competitors" {"platform","handle"[,"label" when not empty]}: true on "success".
QCoro::Task<bool> addCompetitor(QString platform, QString handle, std::optional<QString> label = std::nullopt);
// DELETE "/competitors/<accountId>": true on "success".
QCoro::Task<bool> removeCompetitor(QString accountId);

}  // namespace CompetitorService
