/*
 * Builds two strategy drafts by hand and hands them out as one constant list. Each builder fills a
 * payload with narrative, goal, subject and decisions, using small helpers for decisions and
 * actions, and wraps it with a label and notes. Between them they cover decisions with two
 * actions, one and none, and a draft with and without routines. Decisions name what they are bound
 * to by prefixed strings, "keyword:" or "subject:", the latter repeating a subject's proposalId.
 */
#include "pages/dev/strategy_card_gallery_fixtures.h"

namespace StrategyCardGallery {
namespace {

// The prose is decoded as UTF-8 because it may hold em dashes; read as Latin-1, each would turn
// into three wrong characters.
ProposedActionManifest action(int relevance, const char* prose)
{
    return ProposedActionManifest{QString::fromUtf8(prose), relevance};
}

// Takes the lists by value and moves them into the manifest, which avoids a second copy. The
// requested cadence and its minutes are not checked against each other, so each call must keep
// them in step: "daily" with 1440 (24 × 60), "hourly" with 60.
ProposedDecisionManifest decision(const char* requested, qint64 clampedMinutes, QStringList boundTo,
                                  QList<ProposedActionManifest> actions)
{
    ProposedDecisionManifest d;
    d.cadence = ManifestCadence{QString::fromLatin1(requested), clampedMinutes};
    d.boundTo = std::move(boundTo);
    d.actions = std::move(actions);
    return d;  // no reasoning: neither draft says why its topics were chosen
}

// The draft without routines: p.routines is left untouched.
Fixture linkedInCohort()
{
    StrategyDraftPayloadV1 p;
    p.narrative = QStringLiteral(
        "A focused LinkedIn growth plan for @arav-builds on four pillars: AI for operators, contrarian takes, "
        "founder meta and the builder register. One long-form post every Wednesday, daily engagement under "
        "operator-class founder voices, and a watching rule that surfaces their fresh posts so you can leave a "
        "sharp, specific comment while the thread is still warm. The binding constraint is not content quality — "
        "it is consistent visibility in the right rooms. No team needed.");
    p.goalSummary = QStringLiteral("10K followers on LinkedIn by end of 2026");

    ProposedSubjectManifest cohort;
    cohort.proposalId = QStringLiteral("subj-1");
    cohort.proposedName = QStringLiteral(
        "Operator-class founders on LinkedIn — Rhea Kapoor, Dev Malhotra, Sana Iqbal, Kabir Rao");
    cohort.category = QStringLiteral("COHORT");
    cohort.reasoning = QStringLiteral(
        "Commenting under their posts puts you in front of exactly the operators you want to reach, and every "
        "good comment compounds your visibility with that audience.");
    // nlohmann turns a braced list whose entries are all pairs led by a string into an object, so
    // this becomes one key, "linkedin", over an array of five handles.
    cohort.identifiers = ordered_json{
        {"linkedin", {"rhea-kapoor-ops", "dev-malhotra", "sana-iqbal-builds", "kabir-rao", "meera-ops-notes"}}};
    p.subjects = {cohort};

    // Bound to six keywords; the link from a decision to a subject is left to the second draft.
    p.decisions = {
        decision("daily", 1440,
                 {QStringLiteral("keyword:agentic AI"), QStringLiteral("keyword:AI Chief of Staff"),
                  QStringLiteral("keyword:bootstrapped founders"), QStringLiteral("keyword:Political tech India"),
                  QStringLiteral("keyword:operator intelligence"), QStringLiteral("keyword:contrarian AI takes")},
                 {action(9, "Draft a sharp, specific comment on LinkedIn in Arav's voice — operator-class, direct, adds a "
                            "real point rather than agreeing. Surface as PendingAction for review before posting."),
                  action(5, "Save a private note flagging the post as worth quoting or referencing in an upcoming "
                            "LinkedIn long-form. No public response yet.")})};
    return {QStringLiteral("LinkedIn — operator-class cohort"), p,
            QStringLiteral("Mirrors the 10K LinkedIn goal screenshot — one multi-handle COHORT Subject, one Decision with two "
                           "Actions (1 day cadence, P1 priority), no routines, no playbook attachments.")};
}

Fixture crossChannel()
{
    StrategyDraftPayloadV1 p;
    p.narrative = QStringLiteral(
        "A two-channel narrative push — LinkedIn for B2B founder reach, Twitter for builder-register contrarian "
        "register — with a Tuesday LinkedIn long-form, a Friday plan-landed verification, and a watch on competitor "
        "positioning moves so I can flag drift before it compounds. Expect 2-3 PendingActions a week.");
    p.goalSummary = QStringLiteral("Compound B2B operator audience across LinkedIn + Twitter");

    ProposedSubjectManifest cohort;
    cohort.proposalId = QStringLiteral("subj-2a");
    cohort.proposedName = QStringLiteral("Operator-class B2B founders");
    cohort.category = QStringLiteral("COHORT");
    cohort.reasoning = QStringLiteral(
        "The exact audience whose endorsement compounds; engaging under their posts converts faster than original posting.");
    // ordered_json keeps the keys in the order written: linkedin, twitter, keywords. The plain
    // json type would sort them by name.
    cohort.identifiers = ordered_json{{"linkedin", {"rhea-kapoor-ops", "dev-malhotra", "sana-iqbal-builds"}},
                                      {"twitter", {"rheabuilds", "devmalhotra_ops", "sana_ships"}},
                                      {"keywords", {"agentic systems", "B2B distribution", "founder economics"}}};
    p.subjects = {cohort};

    // "subject:subj-2a" repeats cohort.proposalId, so renaming one means renaming the other. The
    // second decision's empty list is the case of a decision with no actions under it.
    p.decisions = {
        decision("hourly", 60, {QStringLiteral("subject:subj-2a")},
                 {action(8, "Draft a measured, additive comment on LinkedIn in Arav's voice. Surface as PendingAction.")}),
        decision(
            "daily", 1440,
            {QStringLiteral("keyword:AI EA"), QStringLiteral("keyword:operator copilot"), QStringLiteral("keyword:agentic ops")},
            {}),
    };
    // Filled by position: name, description, schedule. The schedule is a sentence typed by hand,
    // so a change of day has to be made in the name and the schedule alike.
    p.routines = {
        SpawnedRoutineManifest{QStringLiteral("Tuesday LinkedIn long-form draft"),
                               QStringLiteral("Drafts a 200-300 word LinkedIn post in your voice anchored in Mendara "
                                              "positioning; surfaces as PendingAction."),
                               QStringLiteral("Every Tuesday 09:00 IST")},
        SpawnedRoutineManifest{QStringLiteral("Friday plan-landed verification"),
                               QStringLiteral("Checks Tuesday post + week's commitments landed; surfaces a PendingAction "
                                              "with a re-plan prompt if either is missing."),
                               QStringLiteral("Every Friday 18:00 IST")},
    };
    return {QStringLiteral("Cross-channel — accounts + keywords + routines"), p,
            QStringLiteral("Stress test: COHORT Subject with handles + keyword chips, two Decisions (one with Actions, one "
                           "without), two scheduled Routines. Use to validate that the section dividers, cadence chips, and "
                           "Action nesting hold up under load.")};
}

}  // namespace

const QList<Fixture>& fixtures()
{
    // The order here is the index the gallery selects by, so the first entry is the one it opens
    // with. Callers may hold on to the reference, since the list is const and never rebuilt.
    static const QList<Fixture> all{linkedInCohort(), crossChannel()};
    return all;
}

}  // namespace StrategyCardGallery
