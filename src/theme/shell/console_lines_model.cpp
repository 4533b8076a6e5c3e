#include "theme/shell/console_lines_model.h"

#include "services/console_log_service.h"

#include <QJSEngine>

namespace {
QString format(const ConsoleLogEntry& e)
{
    return e.timestamp.toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char(' ') + logLevelLabel(e.level) + QLatin1Char(' ') +
           e.message;
}
}  // namespace

ConsoleLines* ConsoleLines::create(QQmlEngine*, QJSEngine*)
{
    static ConsoleLines* model = new ConsoleLines();
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    return model;
}

ConsoleLines::ConsoleLines()
{
    for (const auto& e : ConsoleLogService::instance().logs())
        _lines << format(e);
    // Lines can be printed while the view is laid out: they join the model on the next turn.
    connect(&ConsoleLogService::instance(), &ConsoleLogService::entryAdded, this, [this](const ConsoleLogEntry& e) {
        QMetaObject::invokeMethod(
            this, [this, line = format(e)] { append(line); }, Qt::QueuedConnection);
    });
}

void ConsoleLines::append(const QString& line)
{
    if (_lines.size() >= ConsoleLogService::maxEntries) {
        beginRemoveRows({}, 0, 0);
        _lines.removeFirst();
        endRemoveRows();
    }
    beginInsertRows({}, int(_lines.size()), int(_lines.size()));
    _lines << line;
    endInsertRows();
}

QVariant ConsoleLines::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _lines.size() || role != Qt::UserRole + 1)
        return {};
    return _lines.at(index.row());
}
