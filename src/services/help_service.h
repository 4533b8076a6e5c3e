#pragma once
// What the help hub asks of the service: the supporter invite PDF, built on request. The shared
// client's own error toast is kept off: the hub says what failed.
#include <QCoro/QCoroTask>
#include <QString>

namespace HelpService {
// POST "/supporters/onboarding-pdf" on the API base; the address of the built PDF ("" when the
// answer holds none). Throws when the request fails or "signedUrl" is not text.
QCoro::Task<QString> supporterInvitePdf();
}  // namespace HelpService
