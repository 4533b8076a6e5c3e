#pragma once
// The small derived texts of the shell's chrome: the scope column's groups and headings, the
// avatar's name, initials and plan, the top bar's title room and the update surfaces' wording.
#include "models/session_context.h"
#include "models/subject.h"
#include "models/user.h"

#include <QList>
#include <QString>
#include <optional>

namespace ShellRules {

// ----- scope column -----
struct SubjectGroup {
    QString category;  // as sent, compared exactly
    QList<Subject> subjects;
};
QList<Subject> _alphabetical(const QList<Subject>& subjects);
QList<SubjectGroup> _groupByCategory(const QList<Subject>& sortedSubjects);
QString _categorySingular(const QString& category);
QString _headerLabel(const QList<SubjectGroup>& groups);
// "Constituencies", "Branches", "Sites", "Farms" or "Places".
QString categoryLabel(const QString& category);

// ----- avatar -----
QString _resolveDisplayName(const std::optional<User>& user);
QString _resolveInitials(const std::optional<User>& user);
QString _resolveEmail(const std::optional<User>& user);
QString _resolvePlanLabel(const std::optional<SessionContext>& session);

// ----- top bar -----
// The widest the title may be in a bar `barWidth` wide.
double titleMaxWidth(double barWidth);
QString titleText(const std::optional<QString>& title, const QString& appName);
// Where help goes from a location path.
QString helpRoute(const QString& path);

// ----- update surfaces -----
// The toast's message: the notes trimmed, cut to 117 characters and "..." beyond 120; none when blank.
std::optional<QString> updateToastMessage(const std::optional<QString>& notes);
// A fraction in whole percent (halves away from zero), an absent fraction as 0.
int updatePercent(std::optional<double> fraction);

}  // namespace ShellRules
