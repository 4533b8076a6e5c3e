#pragma once
// One answer of the interview's next-question call: a question (its answer type, options, whether
// free text is allowed, the provider to connect) or, once the service is done, its summary and
// the facts it extracted. A present key of the wrong JSON type fails the parse.
#include "models/strict_json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace StepOnboarding {

// Wire values compared exactly; anything else is `text`.
enum class QAAnswerType { singleSelect, multiSelect, oauth, fileUpload, text };
QAAnswerType qaAnswerTypeFromWire(const std::optional<QString>& wire);

struct QANextResponse {
    bool done = false;
    std::optional<QString> question;
    std::optional<QAAnswerType> answerType;
    std::optional<QStringList> options;
    bool allowFreeText = true;
    std::optional<QString> rationale;
    std::optional<QString> requiredConnection;
    std::optional<QString> summary;
    std::optional<ordered_json> extractedData;  // an object, in its key order

    static QANextResponse fromJson(const ordered_json& j);

    // The facts the done view lists: entries whose value is text, a number, a boolean, or a list
    // of texts and numbers (joined with ", "), each as {humanised key, value text}.
    QList<std::pair<QString, QString>> keyFacts() const;
};

// "businessName" -> "Business name": each capital A-Z becomes a blank and its lower case, then
// trimmed, the first character upper-cased.
QString humanizeKey(const QString& key);

}  // namespace StepOnboarding
