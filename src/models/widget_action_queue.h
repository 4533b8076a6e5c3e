#pragma once
// The queue of drafted items on a home widget: replies and actions that wait for the user, with
// the bulk operators that act on many of them at once.
#include "models/widget_json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

enum class ActionItemContextStatus { sufficient, insufficient, coldStart };
enum class BulkOperatorScope { all, sufficientContext };

struct ActionItemPrimaryAction {
    QString label = QStringLiteral("Send");
    QString kind = QStringLiteral("send");
    static ActionItemPrimaryAction fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct ActionItem {
    QString id;
    QString source;
    QDateTime sourceTimestamp;  // local time
    std::optional<QString> context;
    std::optional<QString> draft;
    ActionItemContextStatus contextStatus = ActionItemContextStatus::sufficient;
    ActionItemPrimaryAction primaryAction;
    std::optional<ordered_json> payload;  // an object

    std::optional<QString> messageMode() const;
    bool isVip() const;
    static ActionItem fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct BulkOperator {
    QString id;
    QString label;
    qint64 count = 0;
    BulkOperatorScope appliesTo = BulkOperatorScope::sufficientContext;
    static BulkOperator fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct ActionQueue {
    QList<ActionItem> items;
    QList<BulkOperator> bulkOperators;
    QString synthesisOnEmpty;
    bool hasRenderableContent() const { return !items.isEmpty() || !synthesisOnEmpty.isEmpty(); }
    static ActionQueue fromJson(const ordered_json& j);
    ordered_json toJson() const;
};
