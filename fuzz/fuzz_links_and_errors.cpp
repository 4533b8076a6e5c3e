// The link classifier over any link text, and the error translator over any failure body and
// status (the body as the server would send it).
#include "services/dio_client.h"
#include "services/error_translator.h"
#include "utils/link_classifier.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2));
    const QString text = QString::fromUtf8(bytes);
    (void)classifyLink(text);
    (void)isSignedExpiringUrl(text);

    DioResponse response;
    response.statusCode = 100 + (data[0] | (data[1] << 8)) % 500;
    response.body = bytes;
    const DioException error(DioExceptionType(data[0] % 8), QStringLiteral("failed"), response, text);
    (void)translateError(error, text);
    (void)friendlyErrorMessage(error);
    (void)DioClient::maskedRawBodyText(bytes, "application/json");
    return 0;
}
