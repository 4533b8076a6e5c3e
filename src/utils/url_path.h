#pragma once
// Paths made of outside text (ids, names, slugs): each segment percent-encoded, so no segment can
// change the path it sits in. Routes and requests share these; the HTTP client delegates to them.
#include <QString>
#include <QStringList>

namespace UrlPath {
// One segment, percent-encoded ("a/b" gives "a%2Fb"). A segment "." or ".." keeps its meaning
// however it is encoded; the HTTP client refuses a request to its own service that has one.
QString encodeSegment(const QString& segment);
// Segments joined with "/", each encoded: join({"teams", id}) gives "/teams/<id>".
QString join(const QStringList& segments);
}  // namespace UrlPath
