#pragma once
// What the user last asked of a task's completion box (its "Done", or a step's) while a change of
// it is out. A press asks for the other state than the one the user last asked for, not than the
// task's as last read: a second press while the first waits takes it back, instead of asking the
// same again.
#include <QHash>
#include <QString>
#include <memory>

class CompletionAsks {
public:
    // One press on the box `key` of a task that is `done` as the page has it: the state asked for
    // (true: done), kept until settle() is told this press's change ended.
    std::shared_ptr<const bool> press(const QString& key, bool done)
    {
        const auto last = _asked.constFind(key);
        auto asked = std::make_shared<const bool>(!(last != _asked.cend() ? **last : done));
        _asked.insert(key, asked);
        return asked;
    }
    // The change `asked` made ended (sent, refused or moot): the next press reads the task again,
    // unless a later press is still out.
    void settle(const QString& key, const std::shared_ptr<const bool>& asked)
    {
        const auto last = _asked.constFind(key);
        if (last != _asked.cend() && *last == asked)
            _asked.erase(last);
    }

private:
    QHash<QString, std::shared_ptr<const bool>> _asked;
};
