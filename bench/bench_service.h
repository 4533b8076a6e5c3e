#pragma once
// The start of a benchmark that drives the client against the local service: the service this
// build made (unless LOCAL_SERVICE_BIN names another), only warnings and errors on stderr (the
// client's console lines would drown the figures), the Mendara brand. The bench's target defines
// LOCAL_SERVICE_BIN_PATH.
#include "config/brand_config.h"

#include <QtGlobal>
#include <cstdio>

namespace bench {

inline void prepareServiceRun()
{
    if (qEnvironmentVariableIsEmpty("LOCAL_SERVICE_BIN"))
        qputenv("LOCAL_SERVICE_BIN", LOCAL_SERVICE_BIN_PATH);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type >= QtWarningMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    BrandConfig::initialize(QStringLiteral("mendara"));
}

}  // namespace bench
