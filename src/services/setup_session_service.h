#pragma once
// Opens a guided setup conversation with the assistant and returns its conversation id.
#include "models/json_reader.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <optional>

enum class SetupKind { strategy, goal, mandate, routine, subject, playbook };
enum class SetupOriginHint { newSession, restrategize, edit, dashboardTyped };

QString setupKindWire(SetupKind kind);
QString setupOriginHintWire(SetupOriginHint hint);

struct SetupSessionHandle {
    QString conversationId;
    static SetupSessionHandle fromJson(const ordered_json& data);
};

// The failure of opening a setup session; the status code only when the backend answered.
class SetupSessionException : public std::exception {
public:
    explicit SetupSessionException(QString message, std::optional<int> statusCode = std::nullopt)
        : message(std::move(message)), statusCode(statusCode), _what(toString().toStdString())
    {}
    QString toString() const
    {
        return QStringLiteral("SetupSessionException(") + (statusCode ? QString::number(*statusCode) : QStringLiteral("null")) +
               QStringLiteral("): ") + message;
    }
    const char* what() const noexcept override { return _what.c_str(); }
    QString message;
    std::optional<int> statusCode;

private:
    std::string _what;
};

class SetupSessionService {
public:
    // POST "/setup/sessions"; fails only with SetupSessionException.
    QCoro::Task<SetupSessionHandle> openSession(const ordered_json& context, SetupKind kind, SetupOriginHint originHint);
};
