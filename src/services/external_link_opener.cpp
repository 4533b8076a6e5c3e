#include "services/external_link_opener.h"

#include <QDesktopServices>

namespace {
class PlatformLinkOpener final : public ExternalLinkOpener {
public:
    bool open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

ExternalLinkOpener* g_installed = nullptr;
}  // namespace

ExternalLinkOpener& ExternalLinkOpener::current()
{
    static PlatformLinkOpener platform;
    return g_installed ? *g_installed : platform;
}

void ExternalLinkOpener::install(ExternalLinkOpener* opener) { g_installed = opener; }
