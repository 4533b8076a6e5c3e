#pragma once
// Whether a failed call never got an answer from the service (the connection was refused, the
// host unreachable, the request timed out), as against an answer that said no (a 4xx or 5xx).
// Only the first goes away by itself once the service is back, so only it is worth trying again
// unasked.
#include <exception>

bool isConnectionFailure(const std::exception& error);
