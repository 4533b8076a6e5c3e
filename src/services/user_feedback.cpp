#include "services/user_feedback.h"

namespace {
class SilentFeedback : public UserFeedback {
public:
    void toast(const QString&, const QString&, ToastVariant, int, QList<ToastAction>) override {}
    bool navigate(const QString&) override { return false; }
};

SilentFeedback g_silent;
UserFeedback* g_current = nullptr;
}  // namespace

UserFeedback& UserFeedback::current() { return g_current ? *g_current : g_silent; }

void UserFeedback::install(UserFeedback* feedback) { g_current = feedback; }
