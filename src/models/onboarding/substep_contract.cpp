#include "models/onboarding/substep_contract.h"

#include <QList>

namespace {
struct AnswerTypeRow {
    SubstepAnswerType type;
    const char* wire;
    const char* name;
};
constexpr AnswerTypeRow kAnswerTypeRows[] = {
    {SubstepAnswerType::singleSelect, "single-select", "singleSelect"},
    {SubstepAnswerType::multiSelect, "multi-select", "multiSelect"},
    {SubstepAnswerType::text, "text", "text"},
    {SubstepAnswerType::oauth, "oauth", "oauth"},
    {SubstepAnswerType::fileUpload, "file-upload", "fileUpload"},
    {SubstepAnswerType::apiKeyPaste, "api-key-paste", "apiKeyPaste"},
    {SubstepAnswerType::goalProposal, "goal-proposal", "goalProposal"},
    {SubstepAnswerType::strategyProposal, "strategy-proposal", "strategyProposal"},
};
}  // namespace

QList<SubstepAnswerType> SubstepAnswerTypes::all()
{
    QList<SubstepAnswerType> out;
    for (const auto& row : kAnswerTypeRows)
        out << row.type;
    return out;
}

QString SubstepAnswerTypes::wire(SubstepAnswerType type)
{
    for (const auto& row : kAnswerTypeRows)
        if (row.type == type)
            return QString::fromLatin1(row.wire);
    return {};
}

QString SubstepAnswerTypes::name(SubstepAnswerType type)
{
    for (const auto& row : kAnswerTypeRows)
        if (row.type == type)
            return QString::fromLatin1(row.name);
    return {};
}

SubstepAnswerType SubstepAnswerTypes::fromWire(const QString& wire)
{
    for (const auto& row : kAnswerTypeRows)
        if (wire == QLatin1String(row.wire))
            return row.type;
    throw UnknownAnswerTypeError((QStringLiteral("Unknown answerType \"") + wire +
                                  QStringLiteral("\" \u2014 extend `SubstepAnswerType` and update `SubstepRendererRegistry`."))
                                     .toStdString());
}
