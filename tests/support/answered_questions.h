#pragma once
// Answers every question a view model asks the user (UserQuestions::ask) with one answer and keeps
// their titles, until it goes: then the asker installed before it is back, so a later case never
// reaches a frame that has ended.
#include "services/user_questions.h"

#include <QStringList>

namespace apptest {

class AnsweredQuestions {
public:
    explicit AnsweredQuestions(bool answer)
        : _before(UserQuestions::install([this, answer](UserQuestion question) -> QCoro::Task<bool> {
              titles << question.title;
              co_return answer;
          }))
    {}
    ~AnsweredQuestions() { UserQuestions::install(_before); }
    AnsweredQuestions(const AnsweredQuestions&) = delete;
    AnsweredQuestions& operator=(const AnsweredQuestions&) = delete;

    // The titles of the questions asked, oldest first.
    QStringList titles;

private:
    UserQuestions::Asker _before;
};

}  // namespace apptest
