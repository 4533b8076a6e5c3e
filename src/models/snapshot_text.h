#pragma once
// The texts of the transcript's snapshot and setup-session cards: where a conversation was
// started from and when, the preview lines of each module that was on screen, and the title and
// rows of a setup session. Pure.
#include "models/conversation.h"
#include "models/screen_snapshot.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QPair>
#include <QString>
#include <QStringList>

namespace SnapshotText {
// "dashboard snapshot", "this task", "this vendor profile", "brand kits snapshot".
QString sourceLabel(const QString& source);
// "just now" for an empty text, the text itself when it is no date; else in local time
// "today, 09:05", "yesterday, 18:40" or "03 Feb 18:40".
QString formatTimestamp(const QString& capturedAt, const QDateTime& now = AppClock::now());
// "Started from tasks snapshot at today, 09:05".
QString headerTitle(const ScreenSnapshot& snapshot, const QDateTime& now = AppClock::now());
// A module's lines: its preview items' titles (with " — " and the subtitle), else its envelope's
// plain values (the first alone, the rest as "key: value").
QStringList previewItemTitles(const ordered_json& envelope);
// "7 items", "1 item".
QString itemCountText(qint64 count);

// "New", "Restrategize", "Edit", "From dashboard", else "Setup".
QString originLabel(const std::optional<QString>& originHint);
// "Edit · Strategy · Spring push".
QString setupTitle(const SetupSessionContext& context);
// The key-value rows: Kind, Origin, then Goal and Existing strategy when set.
QList<QPair<QString, QString>> setupRows(const SetupSessionContext& context);
}  // namespace SnapshotText
