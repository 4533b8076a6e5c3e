#include "utils/log_redaction.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
bool grantsAccess(QString name)
{
    name = name.toLower();
    static const QStringList exact{QStringLiteral("code"), QStringLiteral("state"), QStringLiteral("sig"),
                                   QStringLiteral("policy"), QStringLiteral("jwt")};
    static const QStringList parts{QStringLiteral("token"),     QStringLiteral("secret"),     QStringLiteral("password"),
                                   QStringLiteral("signature"), QStringLiteral("credential"), QStringLiteral("key"),
                                   QStringLiteral("auth"),      QStringLiteral("session")};
    if (exact.contains(name))
        return true;
    for (const QString& part : parts)
        if (name.contains(part))
            return true;
    return false;
}

// "a=1&token=xyz" with the access-granting values hidden; separators and order kept.
QString hideParameters(const QString& parameters)
{
    QStringList pairs = parameters.split(QLatin1Char('&'));
    for (QString& pair : pairs) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals <= 0 || equals == pair.size() - 1)
            continue;
        QString name = pair.left(equals);
        name.replace(QStringLiteral("%2D"), QStringLiteral("-"), Qt::CaseInsensitive);
        name.replace(QStringLiteral("%5F"), QStringLiteral("_"), Qt::CaseInsensitive);
        if (grantsAccess(name))
            pair = pair.left(equals + 1) + QStringLiteral("<hidden>");
    }
    return pairs.join(QLatin1Char('&'));
}
}  // namespace

namespace LogRedaction {
QString hideUrlSecrets(const QString& line)
{
    if (!line.contains(QStringLiteral("://")))
        return line;
    // An address runs from its scheme to the first space, quote or angle bracket.
    static const QRegularExpression address(QStringLiteral(R"([A-Za-z][A-Za-z0-9+.\-]*://[^\s'"<>`]+)"));
    QString out;
    qsizetype at = 0;
    auto it = address.globalMatch(line);
    while (it.hasNext()) {
        const auto match = it.next();
        out += line.mid(at, match.capturedStart() - at);
        QString url = match.captured();
        QString fragment;
        if (const qsizetype hash = url.indexOf(QLatin1Char('#')); hash >= 0) {
            fragment = QLatin1Char('#') + hideParameters(url.mid(hash + 1));
            url.truncate(hash);
        }
        if (const qsizetype question = url.indexOf(QLatin1Char('?')); question >= 0)
            url = url.left(question + 1) + hideParameters(url.mid(question + 1));
        out += url + fragment;
        at = match.capturedEnd();
    }
    out += line.mid(at);
    return out;
}
}  // namespace LogRedaction
