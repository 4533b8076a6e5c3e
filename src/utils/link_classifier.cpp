#include "utils/link_classifier.h"

#include <QList>
#include <QPair>
#include <QUrl>
#include <QUrlQuery>

namespace {
const QList<QPair<QString, LinkKind>>& prefixes()
{
    static const QList<QPair<QString, LinkKind>> table = {
        {QStringLiteral("/tasks/"), LinkKind::task},
        {QStringLiteral("/goals/"), LinkKind::goal},
        {QStringLiteral("/decisions/"), LinkKind::decision},
        {QStringLiteral("/notes/"), LinkKind::note},
        {QStringLiteral("/subjects/"), LinkKind::subject},
        {QStringLiteral("/strategies/"), LinkKind::strategy},
        {QStringLiteral("/reports/"), LinkKind::report},
        {QStringLiteral("/input-streams/"), LinkKind::inputStream},
        {QStringLiteral("/playbooks/"), LinkKind::playbook},
        {QStringLiteral("/contacts/"), LinkKind::contact},
        {QStringLiteral("/calendar/"), LinkKind::calendarEvent},
        {QStringLiteral("/team/member/"), LinkKind::teamMember},
        {QStringLiteral("/broadcast/"), LinkKind::broadcast},
    };
    return table;
}

std::optional<LinkKind> kindOfExtension(const QString& ext)
{
    static const QList<QPair<QStringList, LinkKind>> table = {
        {{"jpg", "jpeg", "png", "webp", "gif", "heic"}, LinkKind::image},
        {{"mp4", "mov", "webm", "mkv"}, LinkKind::video},
        {{"pdf"}, LinkKind::pdf},
        {{"doc", "docx", "odt", "md", "txt"}, LinkKind::doc},
        {{"xlsx", "xls", "csv"}, LinkKind::spreadsheet},
    };
    for (const auto& [exts, kind] : table)
        if (exts.contains(ext))
            return kind;
    return std::nullopt;
}
}  // namespace

bool isSignedExpiringUrl(const QString& url)
{
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid())
        return false;
    const QUrlQuery q(u);
    return q.hasQueryItem(QStringLiteral("sig")) ||
           (q.hasQueryItem(QStringLiteral("exp")) && q.hasQueryItem(QStringLiteral("uid")));
}

LinkClassification classifyLink(const QString& rawLink)
{
    const QString link = rawLink.trimmed();
    if (link.isEmpty())
        return {};
    for (const auto& [prefix, kind] : prefixes()) {
        if (!link.startsWith(prefix))
            continue;
        QString rest = link.mid(prefix.size());
        qsizetype cut = rest.size();
        for (QChar c : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
            const qsizetype at = rest.indexOf(c);
            if (at >= 0 && at < cut)
                cut = at;
        }
        const QString id = rest.left(cut).trimmed();
        if (id.isEmpty())
            return {};
        return {kind, id, std::nullopt, std::nullopt};
    }

    QString path = link;
    const QUrl u(link, QUrl::StrictMode);
    if (u.isValid()) {
        const QString p = u.path(QUrl::FullyEncoded);
        if (!p.isEmpty())
            path = u.path(QUrl::PrettyDecoded);
    }
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    std::optional<QString> fileName;
    if (slash < 0)
        fileName = path;
    else if (slash != path.size() - 1)
        fileName = path.mid(slash + 1);
    std::optional<QString> extension;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (!path.isEmpty() && dot > slash && dot != path.size() - 1)
        extension = path.mid(dot + 1).toLower();
    if (extension) {
        if (const auto kind = kindOfExtension(*extension))
            return {*kind, std::nullopt, fileName, extension};
    }
    if (isSignedExpiringUrl(link)) {
        const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!segments.isEmpty() && segments.last().toLower() == QLatin1String("pdf"))
            return {LinkKind::pdf, std::nullopt, std::nullopt, QStringLiteral("pdf")};
    }
    return {};
}
