#pragma once
// Where a document the user opens is shown. From 840 px the window has the artifact panel beside
// its pages and the document opens there; a narrower window lays out no panel, so the document
// goes to the system's default application instead (a web address to the browser): the user sees
// it, and nothing loads in a panel no one can see.
#include <QCoro/QCoroTask>
#include <QString>

namespace DocumentOpening {
// Whether the app's window has the panel beside its pages: 840 px wide or more.
bool panelHasRoom();
// Hands a document to the system's default application. An address of the service (a path, or
// one on its host) opens only with the app's bearer, which never leaves the app: the service's
// signed link for the document `documentId` goes instead. Any other web address goes as it is.
// False, after a toast that says why, when nothing opened it.
QCoro::Task<bool> openOutside(QString url, QString documentId);
// The same, run to its end without the caller waiting.
void openOutsideInBackground(QString url, QString documentId);
}  // namespace DocumentOpening
