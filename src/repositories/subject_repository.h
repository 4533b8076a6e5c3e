#pragma once
// The watched subjects: the list (from "/subjects", or from the operated subjects where the
// workspace has no watched-subjects endpoint) and stopping one. The list says where it came
// from, and a subject is stopped only there: a workspace scope listed from the operated subjects
// is never deleted through "/subjects", nor a watched subject through the operated subjects.
#include "models/subject.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <optional>

namespace SubjectRepository {

enum class Source { watched, operated };

struct SubjectList {
    QList<Subject> items;  // the service's order; pages sort
    Source source = Source::watched;
};

// A body's list: its "data" when a list, or "data"'s "items" (else "subjects") when a map; the
// map entries only, each read with Subject::fromJson. nullopt when the body holds no list.
// Throws Json::FormatError when the list entry is of another kind or a subject is malformed.
std::optional<QList<Subject>> parseListResponse(const ordered_json& body);

// GET "/subjects?limit=100", falling back to GET "/user/operates-subjects" when it answers 404 or
// holds no list; any other failure of "/subjects" (a status, no connection, a malformed subject)
// throws. nullopt when the fallback could not be read (a failure, not an empty list).
QCoro::Task<std::optional<SubjectList>> listSubjects();

// DELETE "/subjects/<id>" for a watched subject, "/user/operates-subjects/<id>" for one listed
// from the operated subjects, the id as one encoded segment. True on any 2xx; never throws.
QCoro::Task<bool> stopWatching(QString id, Source source);

}  // namespace SubjectRepository
