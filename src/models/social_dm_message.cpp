#include "models/social_dm_message.h"

#include "utils/app_clock.h"

#include <QRegularExpression>

SocialParticipant SocialParticipant::fromJson(const ordered_json& j) { return {Json::string(j, "id"), Json::string(j, "name")}; }

SocialDMMessage SocialDMMessage::fromJson(const ordered_json& j)
{
    SocialDMMessage m;
    m.id = Json::string(j, "id");
    if (const auto* text = Json::field(j, "message"); text && text->is_string())
        m.message = Json::qstr(text->get_ref<const std::string&>());
    m.createdTime = Json::string(j, "created_time");
    if (const auto* from = Json::field(j, "from"); from && from->is_object())
        m.from = SocialParticipant::fromJson(*from);
    return m;
}

QDateTime SocialDMMessage::createdAt() const
{
    return SocialMessages::parseLenientDateTime(createdTime).value_or(AppClock::now());
}

namespace SocialMessages {

QList<SocialDMMessage> fromResponse(const ordered_json& body)
{
    const auto* data = Json::field(body, "data");
    const ordered_json& payload = data ? *data : body;
    QList<SocialDMMessage> out;
    if (!payload.is_object())
        return out;
    for (const auto& item : Json::list(payload, "data"))
        if (item.is_object())
            out << SocialDMMessage::fromJson(item);
    return out;
}

std::optional<QDateTime> parseLenientDateTime(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral(
            R"(^(\d{4})-?(\d{2})-?(\d{2})(?:[T ](\d{2}):?(\d{2})(?::?(\d{2})(?:[.,](\d+))?)?)?\s*(Z|[+-]\d{2}(?::?\d{2})?)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QString fraction = m.captured(7).left(3).leftJustified(3, QLatin1Char('0'));
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                     m.captured(7).isEmpty() ? 0 : fraction.toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0)
        return QDateTime(date, time, Qt::UTC);
    QString digits = zone.mid(1);
    digits.remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    const int offset = (zone.startsWith(QLatin1Char('-')) ? -1 : 1) * (hours * 3600 + minutes * 60);
    return QDateTime(date, time, Qt::OffsetFromUTC, offset).toUTC();
}

}  // namespace SocialMessages
