#pragma once
// A batch approval: several proposed actions decided one by one (approve, decline, rework with
// feedback) and answered together as one compact JSON text.
#include "models/json_reader.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct MultiItemPost {
    QString name;
    QString handle;
    QString text;
};

struct MultiItemHitlItem {
    QString id;                            // "" when absent
    QString summary;                       // "(no summary)" when absent
    QString metaLine;                      // "tool · operation", the non-empty ones
    std::optional<QString> defaultAction;  // the initial decision, unchanged
    std::optional<ordered_json> payload;
    QList<MultiItemPost> posts;  // the payload's "posts" that are objects
    static MultiItemHitlItem fromJson(const ordered_json& j);
    // The payload as JSON indented by two blanks, for the details panel.
    QString detailsText() const;
};

class MultiItemDecisions {
public:
    MultiItemDecisions() = default;
    explicit MultiItemDecisions(const QList<MultiItemHitlItem>& items);

    // Item ids in item order, each once (items without an id share the key "").
    const QStringList& ids() const { return _order; }
    std::optional<QString> decision(const QString& id) const { return _decisions.value(id); }
    void setDecision(const QString& id, const QString& decision);
    // Every id gets the decision; feedback texts stay.
    void setBlanket(const QString& decision);
    QString feedback(const QString& id) const { return _feedback.value(id); }
    void setFeedback(const QString& id, const QString& text) { _feedback[id] = text; }
    bool allDecided() const;
    // {"type":"multi_item_decisions","decisions":{id:{"decision", "feedback"?}}}, compact, in item
    // order; feedback only for rework and only when it is not blank.
    QString answerText() const;

private:
    QStringList _order;
    QHash<QString, std::optional<QString>> _decisions;
    QHash<QString, QString> _feedback;
};

namespace MultiItemHitl {
inline constexpr int maxFeedbackLength = 500;
// "APPROVAL NEEDED  ·  2 ITEMS".
QString caption(int count);
// The first non-empty "csvUrl" of an item payload, in item order.
std::optional<QString> findCsvUrl(const QList<MultiItemHitlItem>& items);
// The sum of each item's "count" (integer part, none when negative), else its posts, else 1; at most
// the largest qint64.
qint64 computeTotalActions(const QList<MultiItemHitlItem>& items);
// The spreadsheet banner shows on an expanded layout when some item has posts and a csvUrl exists.
bool showsBanner(const QList<MultiItemHitlItem>& items, bool expandedLayout);
// "3 posts to send".
QString postsTitle(int count);
}  // namespace MultiItemHitl
