#pragma once
// Lines printed to the console and standard error can carry web addresses the app or the toolkit
// was handed: a sign-in link with its one-time state, a socket address with its access token, a
// signed download link. Every user can open and copy the console, so the values of an address's
// parameters that grant access are hidden before a line is kept or printed; the rest of the
// line, and the address's other parameters, stay as they were for reading what happened.
#include <QString>

namespace LogRedaction {
// `line` with the value of each access-granting parameter (in the query or the fragment of every
// address in it) replaced by "<hidden>": token, code, state, secret, password, signature, key,
// credential and names holding them (access_token, X-Amz-Signature, client_secret, ...).
QString hideUrlSecrets(const QString& line);
}  // namespace LogRedaction
