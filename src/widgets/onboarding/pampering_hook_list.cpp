/*
 * Parses the remarks once, when the source is set, and filters them on each call of hooks(), so a
 * changed _min takes effect without parsing again.
 */
#include "widgets/onboarding/pampering_hook_list.h"

#include <QJsonDocument>

void PamperingHookList::setSource(const QVariantList& source)
{
    _source = source;
    _parsed = PamperingHook::listFrom(Json::parse(QJsonDocument::fromVariant(source).toJson(QJsonDocument::Compact)));
    emit changed();
}

QVariantList PamperingHookList::hooks() const
{
    QVariantList out;
    for (const auto& h : PamperingHookStrip::filterAndCap(_parsed, _min))
        out << QVariantMap{{"text", h.text}, {"source", h.source.trimmed()}};
    return out;
}
