#pragma once
// Links in rendered Markdown that name a document (a file extension, a "format" or "ext" query
// value, a signed link ending in "pdf") open in the artifact panel on a wide window instead of the
// browser.
#include <QString>

class ArtifactPanelController;

namespace DocumentLinks {
// The panel's title for a link: its last non-empty path segment ("PDF document" for a bare
// "pdf"), or empty when the path has none (the panel then names it from the path).
QString filenameFromUri(const QString& url);
// True when the panel took the link: the window is expanded (840 px or wider), the link parses
// and names a document format. The open runs on its own; a failure is logged, closes the panel
// unless another load began since, and shows "Could not open document".
bool tryOpenInArtifactPanel(ArtifactPanelController* panel, const QString& url, double windowWidth);
}  // namespace DocumentLinks
