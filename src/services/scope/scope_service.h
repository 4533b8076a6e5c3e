#pragma once
// REST client of the operated subjects and of the catalogue of canonical constituencies.
#include "models/subject.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <exception>
#include <optional>

// One row of the constituency catalogue; every present value is taken as its text form.
struct CanonicalConstituency {
    QString id;
    QString name;
    QString state;
    QString level;
    std::optional<QString> district;

    static CanonicalConstituency fromJson(const ordered_json& j);
};

class ScopeService {
public:
    // The body's "data" list (empty when it holds none); a failed request is logged and thrown.
    QCoro::Task<QList<Subject>> fetchOperatesSubjects();
    // Errors reach the caller; a "data" that is no object raises std::logic_error.
    QCoro::Task<Subject> addOperates(std::optional<QString> canonicalId, std::optional<QString> category,
                                     std::optional<QString> name);
    // An addOperates failure that says the subject is operated already (the service refuses a repeat
    // of the same canonical id, or of the same name and category, with 409).
    static bool isOperatedAlready(const std::exception& error);
    QCoro::Task<Subject> renameOperates(QString id, QString name);
    QCoro::Task<void> removeOperates(QString id);
    // The catalogue's rows for the filters given; a failed search is logged and thrown (it is not
    // "no matches").
    QCoro::Task<QList<CanonicalConstituency>> searchConstituencies(QString country, std::optional<QString> state = {},
                                                                   std::optional<QString> level = {},
                                                                   std::optional<QString> query = {});
};
