/*
 * Supplies the texts and phase arithmetic of the strategize step. A persona id picks the composed
 * goal and, through questionsFor, either the vigilance or the growth questions; the first
 * vigilance question is worded further by domain. The length of the chosen list, three for
 * vigilance and four for growth, is the count that the two phase functions work with. Ids are
 * compared exactly, case included, and an unknown one gets a default instead of an error.
 */
#include "pages/dev/lab_strategize.h"

#include "pages/dev/lab_personas.h"

QString currentGoalName(const QString& id)
{
    // The pairs hold pointers to string literals, which live as long as the program. A persona
    // without a row here silently gets the fallback at the end.
    static const QList<QPair<const char*, const char*>> goals{
        {"b2b-founder", "Compound my B2B audience on LinkedIn"},
        {"lifestyle-founder", "Compound my brand on Instagram"},
        {"established-leader", "Stay present and responsive in my constituency"},
        {"first-time-candidate", "Build my presence in Lakeside East"},
        {"creator-yt", "Compound my YouTube audience"},
        {"agency", "Stay on top of all my clients' signals"},
        {"poultry", "Watch mortality and feed signals daily"},
        {"restaurant", "Watch reviews + footfall pulse"},
        {"shop", "Build my customer DB across stores"},
        {"saas", "Watch pipeline health daily"},
    };
    // The first match wins, so a repeated id further down would never be reached.
    for (const auto& [key, name] : goals)
        if (id == QLatin1String(key))
            return QString::fromUtf8(name);
    return QStringLiteral("Your first Goal");
}

bool isVigilancePersona(const QString& id)
{
    return id == QLatin1String("restaurant") || id == QLatin1String("poultry") || id == QLatin1String("shop");
}

// Does not check that the id is a vigilance persona: "saas" yields "reviews" too, so the id has to
// pass isVigilancePersona first, as in questionsFor.
QString vigilanceDomain(const QString& id)
{
    return id == QLatin1String("poultry") ? QStringLiteral("operational") : QStringLiteral("reviews");
}

// Built on each call because the first question depends on the domain; the other two are the same
// for every id.
QList<StrategistQuestion> vigilanceQuestions(const QString& id)
{
    const bool reviews = vigilanceDomain(id) == QLatin1String("reviews");
    // defaultIndex counts from 0 and must stay below the number of options. In the review wording,
    // 1 recommends "3 stars or below", which the reasoning argues for, so reordering the options
    // means changing the index too.
    return {
        {reviews ? QStringLiteral("Should I surface every review, or only the ones that hurt?")
                 : QStringLiteral("Which signals do you want me to surface, and when?"),
         {QStringLiteral("Every signal"), QStringLiteral("3 stars or below"), QStringLiteral("Negatives + sentiment dips only")},
         1,
         reviews
             ? QStringLiteral("Most restaurant operators get bowled by daily 5-star noise once they're tracking 50+ reviews a "
                              "month. Three-star and below is where you actually need to act fast. I can still fold the "
                              "positives into a weekly roll-up so nothing's lost.")
             : QStringLiteral("Surfacing every signal floods you with noise. The negatives + dips threshold catches what "
                              "needs attention without drowning the routine days. Positives still appear in the weekly "
                              "roll-up so you can see what's working."),
         QStringLiteral("capability:mentions (sentiment-scored) · vigilance defaults")},
        {QStringLiteral("Should I draft replies for you, or just surface and let you write?"),
         {QStringLiteral("Draft only for negatives"), QStringLiteral("Draft on every signal"),
          QStringLiteral("Surface only, I write")},
         0,
         QStringLiteral("Drafting only for negatives saves you the most time without giving up control. Auto-respond is risky "
                        "for vigilance surfaces. One poorly-phrased reply on a public review goes viral fast, and the recovery "
                        "cost outweighs the time saved."),
         QStringLiteral("vigilance defaults (no Playbook yet; LLM-loaded)")},
        {QStringLiteral("How fast should I surface a signal to you?"),
         {QStringLiteral("Negatives instantly, positives in the daily digest"), QStringLiteral("Real-time on everything"),
          QStringLiteral("Daily digest only")},
         0,
         QStringLiteral("Real-time on everything is noisy. The split (negatives instantly, positives slow) is what most "
                        "operators land on. Fast response window for damage control, low noise for the routine ones. The "
                        "Mentions Capability already scores sentiment so this split happens cleanly."),
         QStringLiteral("capability:mentions · vigilance defaults")},
    };
}

// Takes no id, since the growth personas share one list. Its four entries use up the phases to
// kMaxQuestionPhase, so a fifth would need that constant raised as well.
QList<StrategistQuestion> growthQuestions()
{
    // Built once, on the first call. Each defaultIndex is 0, so the recommended option has to stay
    // first in its list.
    static const QList<StrategistQuestion> list{
        {QStringLiteral("I'm planning organic LinkedIn + Twitter as your spine. Should I add a paid layer?"),
         {QStringLiteral("Stay organic only"), QStringLiteral("Try paid alongside"), QStringLiteral("Decide later")},
         0,
         QStringLiteral("A study of well over a million LinkedIn posts found that founder accounts spending under about ₹1 "
                        "lakh a month on ads gain less than 30% over what organic posts reach. At your current reach, organic "
                        "compounds faster per rupee. We can add a paid layer once your audience passes its first thousand "
                        "followers."),
         QStringLiteral("founder:growth:linkedin · founder:growth:ads")},
        {QStringLiteral("How often do you want to publish?"),
         {QStringLiteral("Theme-a-day (Mon to Fri)"), QStringLiteral("3x a week"), QStringLiteral("Whatever fits the week")},
         0,
         QStringLiteral("The theme-a-day cadence (Mon Lesson, Tue Hot take, Wed BTS, Thu Reactive, Fri Roll-up) is what the "
                        "LinkedIn Playbook converged on after testing. It gives you a rhythm without the pressure to invent a "
                        "fresh angle every day. Falls back cleanly if you miss a slot."),
         QStringLiteral("founder:growth:linkedin")},
        {QStringLiteral("Want me to draft posts for you, or just surface ideas?"),
         {QStringLiteral("Draft for my approval"), QStringLiteral("Surface ideas, I write"),
          QStringLiteral("Auto-publish in my voice")},
         0,
         QStringLiteral("Draft-for-approval is the lowest-risk default. You stay in control of voice and timing while I do the "
                        "synthesis work. Auto-publish is rarely worth it for founders building personal brand — one off-tone "
                        "post does more damage than a week of good ones earns back."),
         QStringLiteral("founder:growth:linkedin · founder:growth:twitter")},
        {QStringLiteral("How often should I surface what's working and what isn't?"),
         {QStringLiteral("Weekly"), QStringLiteral("Biweekly"), QStringLiteral("Only when something's off")},
         0,
         QStringLiteral("For a growth Strategy that publishes actively, weekly is fast enough to catch what is failing without "
                        "drowning you in data. We can dial down to biweekly once the Strategy stabilizes and your themes find "
                        "their groove."),
         QStringLiteral("founder:growth:linkedin")},
    };
    // QList is implicitly shared: the return copies no questions, and a caller that changes its
    // copy detaches from this one.
    return list;
}

QList<StrategistQuestion> questionsFor(const QString& id)
{
    return isVigilancePersona(id) ? vigilanceQuestions(id) : growthQuestions();
}

QStringList composingCaptions()
{
    // The name is read on each call, so the list is not static like the growth questions.
    // nextIllustration wraps at 6, so adding or dropping a caption means changing that number too.
    const QString n = labAssistantName();
    return {n + QStringLiteral(" reads what you've written to understand your voice."),
            n + QStringLiteral(" watches the rooms you can't be in."),
            n + QStringLiteral(" drafts the responses you'd write — you approve."),
            n + QStringLiteral(" surfaces what matters before you ask."),
            n + QStringLiteral(" never posts without you saying yes."),
            n + QStringLiteral(" wakes up early so you don't have to.")};
}

// A negative index counts as 0, because % keeps the sign of its left operand and could give a
// negative result. So 0 gives 1, 5 gives 0 and -3 gives 1.
int nextIllustration(int index) { return ((index < 0 ? 0 : index) + 1) % 6; }

// With a count of 3, phases 1 and 2 lead to 2 and 3, and 3 leads back to composing. The >= also
// sends a phase beyond the list to composing, and with a count of 0 no question opens.
int phaseAfterQuestion(int phase, int count) { return phase >= count ? kComposingPhase : phase + 1; }

// The phase is shown without adding 1, because question phases already start at 1: phase 2 with a
// count of 4 reads "Question 2 of 4".
QString questionProgressLabel(int phase, int count) { return QStringLiteral("Question %1 of %2").arg(phase).arg(count); }
