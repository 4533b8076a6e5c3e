#pragma once
// The look of a task in every task view: the label and colour of a status, the due-date text,
// the overdue test and the colour of a tag.
#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace TaskVisualRules {
// The 12 tag colours, in order.
const QList<QRgb>& tagPalette();
// The FNV-1a hash of the tag's UTF-16 code units modulo 12 picks the palette entry; an empty tag
// takes the first. Case matters.
QColor tagColor(const QString& tag);
}  // namespace TaskVisualRules

class TaskVisuals : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit TaskVisuals(QObject* parent = nullptr) : QObject(parent) {}

    // "Not started", "Working on it", "Stuck", "Done" (COMPLETED and DONE), "Cancelled", else the
    // words of the value capitalised.
    Q_INVOKABLE static QString statusLabel(const QString& status);
    // Green and blue for done and working; the given theme colours for stuck (`stuck`, the red its
    // words read in: the plain #E53E3E on the light theme, the theme's red for words on the dark,
    // where the plain one stands out by less than 4:1), cancelled (tertiary) and everything else
    // (secondary).
    Q_INVOKABLE static QColor statusColor(const QString& status, const QColor& secondary, const QColor& tertiary,
                                          const QColor& stuck);
    // "Today", "Tomorrow", "Yesterday" or "7 Mar" for an ISO-8601 text or a date; "" for none.
    Q_INVOKABLE static QString dueText(const QVariant& due);
    Q_INVOKABLE static bool isCompleted(const QString& status);
    Q_INVOKABLE static QColor tagColor(const QString& tag);
};
