/*
 * Sorts exceptions by whether the HTTP client reported a timeout or connection error.
 */
#include "services/connection_failure.h"

#include "services/dio_client.h"

bool isConnectionFailure(const std::exception& error)
{
    const auto* dio = dynamic_cast<const DioException*>(&error);
    // An attached response rules it out, even when the type says timeout.
    if (!dio || dio->response)
        return false;
    switch (dio->type) {
    case DioExceptionType::connectionTimeout:
    case DioExceptionType::sendTimeout:
    case DioExceptionType::receiveTimeout:
    case DioExceptionType::connectionError: return true;
    default: return false;
    }
}
