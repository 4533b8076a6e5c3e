#pragma once
// Hands a link to the platform's external application (a browser, a messenger). Code that opens
// links calls this interface; tests install one that records the links instead.
#include <QUrl>

class ExternalLinkOpener {
public:
    virtual ~ExternalLinkOpener() = default;
    // Opens `url` outside the app; false when the platform has nothing that opens it.
    virtual bool open(const QUrl& url) = 0;

    // The one in use: the installed one, else the platform's.
    static ExternalLinkOpener& current();
    // Installs an opener (not owned); nullptr goes back to the platform's.
    static void install(ExternalLinkOpener* opener);
};
