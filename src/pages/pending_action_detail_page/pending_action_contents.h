#pragma once
// What the detail page of one pending action shows, as a list of blocks the page's QML draws one
// by one: the type header, cards of label-value rows, texts, boxed drafts, tone chips, recipient
// rows, choice buttons, links and answer buttons (each naming the action the view model runs).
// Chosen by the record's recipients and action type; every text is made here, none in QML.
#include "models/json_reader.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace PendingActionContents {

// The page's state that the contents read.
struct State {
    bool busy = false;         // an answer is in flight: every answer button is off
    bool downloading = false;  // a media download is in flight
    bool mayDecide = true;     // the acting member holds the right for this kind of action
    bool ownsWorkspace = false;
    QStringList chosenRecipients;  // in the order they were ticked
    std::optional<QString> chosenOption;
    QString emailDraft;
    // A new copy asked for on this page that the service will not receive with the approval.
    std::optional<QString> renewedCopy;
    QDateTime now = AppClock::now();
};

// Which content a record gets: "recipients", "comment", "dm", "review", "email", "generic",
// "decision", "adSpend", "budgetShift", "calendarRsvp", "calendarConflict", "calendarAction" or
// "post".
QString contentKind(const ordered_json& record);

QVariantList build(const ordered_json& record, const State& state);

// What a social post carries: its text ("text", else "caption", or the content itself when it is
// a plain text), its media by kind and its documents, and how its platform is reached.
struct PostParts {
    QString text;
    QList<ordered_json> images, videos, documents;
    QString platformName;
    bool apiPosting = false;
    QString webUrl, appScheme;
};
PostParts postParts(const ordered_json& record);

// Where a thread's reply draft is read in its thread: "/messaging/<thread id>" with the
// thread's platform, own page or account and the contact's name as the route's queries; none
// for another kind of action or a draft without a thread.
std::optional<QString> threadLocation(const ordered_json& record);

// The recipient's key (what is ticked and sent): "subjectId", else "id".
QString recipientKey(const ordered_json& recipient);

// The object the page's screen snapshot carries: "id" always, and "actionType", "platform",
// "status" and "title" as the record has them.
ordered_json serialize(const QString& id, const ordered_json& record);

}  // namespace PendingActionContents
