#pragma once
// Links the app opens outside are kept here instead of being handed to the system, so a case
// reads what would have opened.
#include "services/external_link_opener.h"

#include <QStringList>
#include <QUrl>

namespace apptest {

class RecordingLinkOpener : public ExternalLinkOpener {
public:
    bool open(const QUrl& url) override
    {
        links.append(url.toString());
        return true;
    }
    QStringList links;
};

}  // namespace apptest
