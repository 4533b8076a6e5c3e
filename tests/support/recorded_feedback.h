#pragma once
// Stands in for the app's feedback in a case that reads what it was told: every toast kept, in
// the words a suite compares (the title alone, or "title / message"), with its message beside it;
// navigations are refused, so a toast's link leads nowhere.
#include "services/user_feedback.h"

#include <QStringList>

namespace apptest {

class RecordedFeedback : public UserFeedback {
public:
    enum class Words { Title, TitleAndMessage };
    explicit RecordedFeedback(Words words = Words::Title) : _words(words) {}

    void toast(const QString& title, const QString& message, ToastVariant, int, QList<ToastAction>) override
    {
        const bool withMessage = _words == Words::TitleAndMessage && !message.isEmpty();
        toasts << (withMessage ? title + QStringLiteral(" / ") + message : title);
        messages << message;
    }
    bool navigate(const QString&) override { return false; }
    void clear()
    {
        toasts.clear();
        messages.clear();
    }

    QStringList toasts;
    QStringList messages;  // each toast's message, in step with `toasts`

private:
    Words _words;
};

// A RecordedFeedback that stands in for as long as it lives, for the one case that declares it;
// navigations are taken as done.
class ScopedFeedback final : public RecordedFeedback {
public:
    ScopedFeedback() { UserFeedback::install(this); }
    ~ScopedFeedback() override { UserFeedback::install(nullptr); }
    bool navigate(const QString&) override { return true; }
};

}  // namespace apptest
