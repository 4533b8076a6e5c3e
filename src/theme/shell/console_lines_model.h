#pragma once
// The debug console's lines: the console log's ring, followed as lines arrive.
#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class ConsoleLines : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ConsoleLines* create(QQmlEngine*, QJSEngine*);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : int(_lines.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole + 1, "line"}}; }

private:
    ConsoleLines();
    void append(const QString& line);
    QStringList _lines;
};
