#pragma once
// The base of a view model whose actions and loads are coroutines: the busy flag, the error text
// the page shows, a generation counter for overlapping loads, and run(), which runs one action
// under the busy flag and touches nothing once the view model is gone (its page closed meanwhile).
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>

class AsyncViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base of the view models")
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
public:
    explicit AsyncViewModel(QObject* parent = nullptr) : QObject(parent) {}
    bool busy() const { return _busy; }
    QString errorMessage() const { return _error; }

    // Whether the view model still exists; an action checks it after each co_await of its own.
    using Alive = QPointer<QObject>;
    // One action: its error text when it failed in a way the page reports (empty: none).
    using Action = std::function<QCoro::Task<QString>(const Alive& alive)>;
    // The error text of an action that threw.
    using FailureText = std::function<QString(const std::exception& error)>;

signals:
    void busyChanged();
    void errorMessageChanged();

protected:
    void setBusy(bool value);
    void setError(const QString& text);

    // Sets the busy flag and clears the error, awaits `action`, then shows the error text it gave
    // or the one `failureText` makes of what it threw, and clears the busy flag. When the view
    // model is gone by then, nothing more happens.
    // Call it as `auto task = run(...); co_await std::move(task);`, never `co_await run(...)`:
    // GCC 12 releases lambdas passed as temporaries inside a co_await operand once too often,
    // which frees strings they captured while the action still uses them.
    QCoro::Task<void> run(Action action, FailureText failureText);

    // Overlapping loads: each load takes a new generation, and a result is used only while its
    // generation is still the current one.
    int nextGeneration() { return ++_generation; }
    bool isCurrentGeneration(int generation) const { return generation == _generation; }

private:
    bool _busy = false;
    QString _error;
    int _generation = 0;
};
