#pragma once
// The pending actions whose approval or decline is on its way, app-wide. A decision belongs to
// its request, not to the place that sent it: the place left and opened again meanwhile (the
// action's page, a thread's draft card, a home queue card) shows it in progress and sends no
// second one, learns from `began` that one went out from another place while it is shown, and
// from `ended` when it landed.
#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

class DecisionsInFlight : public QObject {
    Q_OBJECT
public:
    static DecisionsInFlight& instance();

    bool contains(const QString& id) const { return _out.contains(id); }
    // Whether the decision out on `id` approves it; none when no decision is out.
    std::optional<bool> approving(const QString& id) const;
    // Marks a decision on `id` as out; false (and nothing changes) when one already is.
    bool begin(const QString& id, bool approving);
    // The decision on `id` has its answer: `decided` when the service took it.
    void end(const QString& id, bool decided);

signals:
    void began(const QString& id, bool approving);
    // `approving`: the decision that ended was an approval, not a decline.
    void ended(const QString& id, bool decided, bool approving);

private:
    QHash<QString, bool> _out;
};
