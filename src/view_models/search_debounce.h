#pragma once
// A list page's search field as the list applies it: an edit (trimmed) once the keys pause for
// the delay, the field's clear button at once. `applied` runs each time the applied text changes
// (the page tells QML and reads its first page again), never twice for the same text.
#include <QString>
#include <QTimer>
#include <functional>

class SearchDebounce {
public:
    static constexpr int defaultDelayMs = 300;
    explicit SearchDebounce(std::function<void()> applied, int delayMs = defaultDelayMs);
    SearchDebounce(const SearchDebounce&) = delete;
    SearchDebounce& operator=(const SearchDebounce&) = delete;

    // The text the list shows results for.
    const QString& query() const { return _query; }
    // The text last typed (trimmed), applied or still waiting for the pause: what a search field
    // made again shows.
    const QString& typed() const { return _pending; }
    void edited(const QString& text);
    void cleared();
    // Applies the text typed so far now: the end of the pause (tests call it themselves).
    void fire();
    // A pending edit waits for the next one (the page reads its list for another reason).
    void cancel() { _timer.stop(); }
    bool pending() const { return _timer.isActive(); }

private:
    std::function<void()> _applied;
    QTimer _timer;
    QString _query;
    QString _pending;
};
