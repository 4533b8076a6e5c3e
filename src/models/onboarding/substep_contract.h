#pragma once
// How a walker substep of kind module is answered in place: the answer types, what a card is
// given (a descriptor) and what it hands back (a result). A card never commits itself: its host
// commits the result, once per appearance of the card.
#include "models/json_reader.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

enum class SubstepAnswerType { singleSelect, multiSelect, text, oauth, fileUpload, apiKeyPaste, goalProposal, strategyProposal };

// A wire value this client does not know: a programming error between the service and the client.
class UnknownAnswerTypeError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

namespace SubstepAnswerTypes {
// Every answer type, in declaration order.
QList<SubstepAnswerType> all();
// The exact, case-sensitive wire value ("single-select").
QString wire(SubstepAnswerType type);
// The value's own name ("singleSelect").
QString name(SubstepAnswerType type);
// The value whose wire value is `wire`; any other text throws UnknownAnswerTypeError.
SubstepAnswerType fromWire(const QString& wire);
}  // namespace SubstepAnswerTypes

struct SubstepDescriptor {
    QString moduleId;
    QString substepId;
    SubstepAnswerType answerType = SubstepAnswerType::text;
    ordered_json config = ordered_json::object();
};

struct SubstepResult {
    ordered_json editedOutputs = ordered_json::object();  // sent unchanged as the commit's "editedOutputs"
};
