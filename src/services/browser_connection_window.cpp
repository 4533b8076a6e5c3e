#include "services/browser_connection_window.h"

#include "services/external_link_opener.h"

#include <QCoro/QCoroSignal>
#include <QTimer>
#include <stdexcept>
#include <utility>

BrowserConnectionWindow& BrowserConnectionWindow::instance()
{
    static BrowserConnectionWindow window;
    return window;
}

QCoro::Task<QUrl> BrowserConnectionWindow::authenticate(QUrl url, QString callbackScheme)
{
    if (_pending)
        throw std::runtime_error("another browser connection is still open");
    if (std::exchange(_cancelBeforeOpen, false))
        throw std::runtime_error("CANCELED: the connection was cancelled");
    _pending = true;
    _scheme = callbackScheme;
    _callback = QUrl();
    _end = End::none;
    emit pendingChanged();

    QTimer limit;
    limit.setSingleShot(true);
    const auto link = connect(&limit, &QTimer::timeout, this, [this] {
        if (_end == End::none) {
            _end = End::timedOut;
            emit _ended();
        }
    });
    limit.start(_timeoutMs);
    const bool opened = ExternalLinkOpener::current().open(url);
    if (opened && _end == End::none)
        co_await qCoro(this, &BrowserConnectionWindow::_ended);
    disconnect(link);
    const End end = _end;
    const QUrl callback = _callback;
    _pending = false;
    _callback = QUrl();
    emit pendingChanged();
    if (!opened)
        throw std::runtime_error("the browser could not be opened");
    if (end == End::cancelled)
        throw std::runtime_error("CANCELED: the connection was cancelled");
    if (end == End::timedOut)
        throw std::runtime_error("CANCELED: no answer from the browser");
    co_return callback;
}

bool BrowserConnectionWindow::deliver(const QUrl& callback)
{
    if (!_pending || _end != End::none || callback.scheme().compare(_scheme, Qt::CaseInsensitive) != 0)
        return false;
    _callback = callback;
    _end = End::callback;
    emit _ended();
    return true;
}

void BrowserConnectionWindow::cancel()
{
    if (!_pending) {
        _cancelBeforeOpen = true;  // pressed while the connection was still being set up
        return;
    }
    if (_end != End::none)
        return;
    _end = End::cancelled;
    emit _ended();
}

void BrowserConnectionWindow::beginConnection() { _cancelBeforeOpen = false; }
