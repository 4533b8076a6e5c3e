#include "utils/url_path.h"

#include <QUrl>

namespace UrlPath {

QString encodeSegment(const QString& segment) { return QString::fromLatin1(QUrl::toPercentEncoding(segment)); }

QString join(const QStringList& segments)
{
    QString out;
    for (const auto& s : segments)
        out += QLatin1Char('/') + encodeSegment(s);
    return out;
}

}  // namespace UrlPath
