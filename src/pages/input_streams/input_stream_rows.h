#pragma once
// What the input streams page shows of a stream: its heading ("YouTube — Council meetings",
// "Twitter — @someone", "Reddit — r/town"), its cadence in plain words, its status chip, the
// detail lines a card opens to, the menu a card offers by status and kind, and the page's title
// and summary.
#include "models/input_stream.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace InputStreamRows {

struct CadenceOption {
    int minutes;
    const char* label;
};
inline constexpr CadenceOption cadenceOptions[] = {
    {15, "Every 15 min"}, {30, "Every 30 min"}, {60, "Every hour"}, {360, "Every 6 hours"}, {1440, "Every 24 hours"}};

QString pageTitle(const QString& provider);
QString formatSource(const InputStreamRow& row);
QString focalHeading(const InputStreamRow& row);
QString cadenceLine(const InputStreamRow& row);
QString kindWording(InputStreamKind kind);
// {label, tone} of the status chip.
QPair<QString, QString> statusChip(InputStreamRowStatus status);
// {label, value} lines of the detail grid.
QVariantList detailLines(const InputStreamRow& row);
// The menu's actions in order: "pause", "resume", "changeCadence", "stop" as they apply.
QStringList menuActions(const InputStreamRow& row);
// The menu's rows {value, label, destructive}: "Pause", "Resume", "Change cadence", "Stop watching".
QVariantList menuItems(const InputStreamRow& row);
// The option's label, or "Every <m> min".
QString cadenceLabel(int minutes);
// "3 active, 1 failing"; empty when nothing is active, paused or failing.
QString summary(const QList<InputStreamRowStatus>& statuses);
QVariantMap row(const InputStreamRow& row);
ordered_json snapshotItem(const InputStreamRow& row);

}  // namespace InputStreamRows
