#pragma once
// The small rules of the narrow home, the command center and the leader profile: the room kept
// free for the floating composer, the monogram over the empty home, how texts are cut and how
// audio times read, and whose profile a member sees.
#include "models/session_context.h"
#include "models/json_reader.h"

#include <QJSEngine>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;

class HomeSurfaceRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static HomeSurfaceRules* create(QQmlEngine*, QJSEngine*);

    // The narrow home: max(h - 48, 0) + 40 under a composer of height h, 160 without one.
    Q_INVOKABLE static double homeClearance(double composerHeight);
    // That clearance below a body the shell already ends shellInset above the window's foot.
    Q_INVOKABLE static double homeBodyClearance(double composerHeight, double shellInset);
    // The command center: h + 40 under a composer, 160 without one.
    Q_INVOKABLE static double hubClearance(double composerHeight);
    // That clearance below a body the shell already ends shellInset above the window's foot.
    Q_INVOKABLE static double hubBodyClearance(double composerHeight, double shellInset);
    // The monogram layer over the empty home: hidden behind the carousel, else fading from 1 to
    // 0.3 over the first 100 px of scroll; the monogram itself shrinks to 0.6.
    Q_INVOKABLE static double monogramOpacity(bool carouselShown, double scrollOffset);
    Q_INVOKABLE static double monogramScale(double scrollOffset);
    // A text longer than 50 UTF-16 units: its first 50 and "...".
    Q_INVOKABLE static QString truncateText(const QString& text);
    // A research context longer than 200 characters: its first 200 and "...".
    Q_INVOKABLE static QString truncateResearch(const QString& text);
    // Whole minutes (never wrapped at 60), a colon and two-digit seconds: 0:00, 3:07, 75:00.
    Q_INVOKABLE static QString clockText(qint64 milliseconds);
    // The share of a progress bar: 0 while the total is under 1 ms.
    Q_INVOKABLE static double progress(qint64 positionMs, qint64 totalMs);
    // The greeting's name: the user's name up to its first blank, "there" without one.
    Q_INVOKABLE static QString firstName(const QString& name);

    // Where a horizontal drag that ends at `velocity` px/s leads in a window `width` wide:
    // "profile" (right, over 500), "ccc" (left, over 500), or "" (slower, or at 840 px and wider).
    Q_INVOKABLE static QString swipeTarget(double velocity, double width);
    // A fast rightward swipe on the command center, below 840 px: back home.
    Q_INVOKABLE static bool swipesHome(double velocity, double width) { return width < 840 && velocity > 500; }

    // The leader a member's profile page shows: the team the requests act for when it is one of
    // the memberships, else the primary membership, else the first; none without memberships.
    static std::optional<SessionTeamMembership> profileLeader(const QList<SessionTeamMembership>& memberships,
                                                              const std::optional<QString>& currentLeaderId);
    // A member's profile: the context's "profile" map with every entry of its "user" map written
    // over it, and "name", "email" and "avatar" from "user" unless null there.
    static ordered_json mergedProfile(const ordered_json& context);
};
