#pragma once
// A yes-or-no question to the user, asked by code below the views (a view model's
// confirm-then-change flow) without holding a dialog. The theme's dialog service answers it
// (it installs itself as the asker when the app links it); a test installs its own.
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

struct UserQuestion {
    QString title;
    QString confirmLabel;
    QString body{};
    QString cancelLabel = QStringLiteral("Cancel");
    // Asked in the error colour; a question whose answer removes, deletes, stops, withdraws,
    // disconnects, archives or forgets something is so whether or not this is set.
    bool destructive = false;
};

class UserQuestions {
public:
    // True only when the user confirmed; closing the question any other way answers false.
    using Asker = std::function<QCoro::Task<bool>(UserQuestion question)>;
    // Installs the asker in use and gives back the one it replaces (none: every question answers false).
    static Asker install(Asker asker);
    static QCoro::Task<bool> ask(UserQuestion question);
    // Whether a confirm button labelled so ends something ("Remove", "Delete Note", "Stop watching",
    // "Withdraw Support", "Disconnect", "Archive", "Forget it"): its question is asked in the error colour.
    static bool isDestructiveLabel(const QString& confirmLabel);
};
