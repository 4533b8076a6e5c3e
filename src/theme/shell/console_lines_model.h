#pragma once
// The debug console's rows: the console log's ring as the console shows it, with the console's
// level and text filters. A new line is tested alone and appended when it passes (and rows the
// ring has dropped meanwhile leave from the front); the whole ring is filtered again only when a
// filter changes or the console clears it. Each console makes its own, so its filters live as long
// as the console is open.
#include "core/qml_properties.h"
#include "services/console_log_service.h"

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class ConsoleLines : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // The lowest level shown: -1 for every level ("ALL"), else 1 info, 2 warning, 3 error.
    READ_PROPERTY(int, minLevel, minLevelChanged, _minLevel)
    // Shown are the lines whose message holds this text, in any letter case.
    WRITE_PROPERTY(QString, filterText, setFilterText, filterTextChanged, _filterText)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // True for 1500 ms after the last "Copy all".
    READ_PROPERTY(bool, copied, copiedChanged, _copied)
public:
    enum Role { TimeRole = Qt::UserRole + 1, TagRole, MessageRole, LevelRole, TagColorRole, MessageColorRole };
    static constexpr int copiedMs = 1500;

    explicit ConsoleLines(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : int(_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setFilterText(const QString& text);

    // A level chip: -1 ("ALL") shows every level; a level shows it and the ones above, or every
    // level again when it is the one already chosen.
    Q_INVOKABLE void chooseLevel(int level);
    // The shown lines as text on the clipboard ("09:05:03.042 [WRN] low disk", one a line); the
    // text is also returned.
    Q_INVOKABLE QString copyAll();
    // The characters the mouse selected, from (`fromRow`, `fromColumn`) to (`toRow`, `toColumn`)
    // in either order, each column a place in that row's line as copied ("09:05:03.042 [WRN] low
    // disk"), on the clipboard with a newline between rows. An empty selection copies nothing
    // and leaves the clipboard as it was. Returns the text.
    Q_INVOKABLE QString copyRange(int fromRow, int fromColumn, int toRow, int toColumn);
    // Empties the console log's ring itself, then the rows.
    Q_INVOKABLE void clear();

    // Whether an entry passes the filters: `minLevel` as above, and its message holds `needle` in
    // any letter case (an empty one: any message); the time and the tag are not searched.
    static bool passes(const ConsoleLogEntry& entry, int minLevel, const QString& needle);
    // "HH:mm:ss.zzz", zero-padded.
    static QString _formatTime(const QDateTime& at);
    static QString copyLine(const ConsoleLogEntry& entry);
    static QColor tagColor(LogLevel level);
    static QColor messageColor(LogLevel level);

signals:
    void minLevelChanged();
    void filterTextChanged();
    void countChanged();
    void copiedChanged();

private:
    struct Row {
        quint64 seq;  // the entry's place in everything the ring has recorded since this model began
        ConsoleLogEntry entry;
    };
    void _applyFilter();
    void append(quint64 seq, const ConsoleLogEntry& entry);
    void setCopied(bool value);

    QList<Row> _rows;
    int _minLevel = -1;
    QString _filterText;
    bool _copied = false;
    QTimer _copiedTimer;
    // How many entries the ring has recorded (this model's count), and the first one the rows have
    // not considered yet: a line queued before a refilter is not added twice.
    quint64 _recorded = 0;
    quint64 _nextUnseen = 0;
};
