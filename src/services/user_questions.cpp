#include "services/user_questions.h"

#include <QStringList>

namespace {
UserQuestions::Asker& installed()
{
    static UserQuestions::Asker asker;
    return asker;
}
}  // namespace

UserQuestions::Asker UserQuestions::install(Asker asker) { return std::exchange(installed(), std::move(asker)); }

QCoro::Task<bool> UserQuestions::ask(UserQuestion question)
{
    // A copy: an asker installed while this question is open does not free the running one.
    const Asker asker = installed();
    if (!asker)
        co_return false;
    co_return co_await asker(std::move(question));
}

bool UserQuestions::isDestructiveLabel(const QString& confirmLabel)
{
    static const QStringList verbs{QStringLiteral("remove"),     QStringLiteral("delete"),     QStringLiteral("stop"),
                                   QStringLiteral("withdraw"),   QStringLiteral("disconnect"), QStringLiteral("archive"),
                                   QStringLiteral("forget"),     QStringLiteral("revoke"),     QStringLiteral("discard"),
                                   QStringLiteral("deactivate"), QStringLiteral("leave")};
    const QString first = confirmLabel.trimmed().section(QLatin1Char(' '), 0, 0).toLower();
    return verbs.contains(first);
}
