/*
 * Leaves the contact page through the current router, and does nothing without one. The sign-in
 * state is read once, at construction, so later changes do not alter the fallback.
 */
#include "pages/contact/contact_page_exit.h"

#include "core/app_router.h"
#include "services/sign_in_status.h"

ContactPageExit::ContactPageExit(QObject* parent) : QObject(parent), _signedInAtStart(SignInStatus::instance().isAuthenticated())
{}

QString ContactPageExit::fallbackLocation() const
{
    return _signedInAtStart ? QStringLiteral("/dashboard") : QStringLiteral("/login");
}

void ContactPageExit::leave()
{
    AppRouter* router = AppRouter::current();
    if (!router)
        return;
    if (router->canPop())
        router->pop();
    else
        router->go(fallbackLocation());
}
