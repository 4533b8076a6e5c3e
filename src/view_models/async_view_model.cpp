#include "view_models/async_view_model.h"

void AsyncViewModel::setBusy(bool value)
{
    if (value == _busy)
        return;
    _busy = value;
    emit busyChanged();
}

void AsyncViewModel::setError(const QString& text)
{
    if (text == _error)
        return;
    _error = text;
    emit errorMessageChanged();
}

QCoro::Task<void> AsyncViewModel::run(Action action, FailureText failureText)
{
    const Alive alive(this);
    setBusy(true);
    setError({});
    QString error;
    try {
        error = co_await action(alive);
    } catch (const std::exception& e) {
        error = failureText ? failureText(e) : QString::fromUtf8(e.what());
    }
    if (!alive)
        co_return;
    setError(error);
    setBusy(false);
}
