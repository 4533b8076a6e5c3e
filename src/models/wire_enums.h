#pragma once
// Name lookups over the shared wire enumerations (models/api_enums.h). Each travels as its member
// name; reading a text that names no member gives no value and the caller picks its default.
#include "models/api_enums.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace WireEnum {
const QStringList& names(MessageType*);
const QStringList& names(MessageDirection*);
const QStringList& names(Status*);
const QStringList& names(ConversationSource*);

template <typename E>
QString name(E value)
{
    return names(static_cast<E*>(nullptr)).value(int(value));
}
template <typename E>
std::optional<E> fromName(const QString& text)
{
    const int i = names(static_cast<E*>(nullptr)).indexOf(text);
    return i < 0 ? std::nullopt : std::optional<E>(E(i));
}
}  // namespace WireEnum
