#pragma once
// What the user last asked of a task's completion box (its "Done", or a step's) while a change of
// it is out. A press asks for the other state than the one the user last asked for, not than the
// task's as last read: a second press while the first waits takes it back, instead of asking the
// same again. The box shows that ask meanwhile, and the task's own state again once it ended.
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class CompletionAsks {
public:
    // `changed` hears of each box whose ask was made or ended (what it shows may differ).
    explicit CompletionAsks(std::function<void(const QString& key)> changed = {}) : _changed(std::move(changed)) {}

    // One press on the box `key` of a task that is `done` as the page has it: the state asked for
    // (true: done), kept until settle() is told this press's change ended.
    std::shared_ptr<const bool> press(const QString& key, bool done)
    {
        const auto last = _asked.constFind(key);
        auto asked = std::make_shared<const bool>(!(last != _asked.cend() ? **last : done));
        _asked.insert(key, asked);
        if (_changed)
            _changed(key);
        return asked;
    }
    // The change `asked` made ended (sent, refused or moot): the next press reads the task again,
    // unless a later press is still out.
    void settle(const QString& key, const std::shared_ptr<const bool>& asked)
    {
        const auto last = _asked.constFind(key);
        if (last == _asked.cend() || *last != asked)
            return;
        _asked.erase(last);
        if (_changed)
            _changed(key);
    }
    // What the box `key` shows: the state last asked for while that ask is out, else `done` (the
    // task's).
    bool shown(const QString& key, bool done) const
    {
        const auto last = _asked.constFind(key);
        return last != _asked.cend() ? **last : done;
    }

private:
    QHash<QString, std::shared_ptr<const bool>> _asked;
    std::function<void(const QString& key)> _changed;
};
