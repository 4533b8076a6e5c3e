// The onboarding lab's fixtures as data: the ten personas in menu order, the goals, research tasks,
// notes and profiles of each, the first picks and labels of the early steps, what an unknown id
// falls back to, and the brand names the texts carry.
#include "brand_scope.h"
#include "config/brand_config.h"
#include "pages/dev/lab_fixtures.h"
#include "pages/dev/lab_personas.h"
#include "pages/dev/lab_profile_fixtures.h"
#include "pages/dev/lab_research_fixtures.h"
#include "pages/dev/lab_step_fixtures.h"
#include "test_main.h"

#include <QSet>
#include <QtTest/QtTest>

namespace {
// The expected menu order, which also drives the rows of several tables. research_data() pairs its
// count lists with it by position, so adding or moving an id here means changing those lists at
// the same index.
const QStringList frontPersonaOrder = {"b2b-founder",
                                       "lifestyle-founder",
                                       "established-leader",
                                       "first-time-candidate",
                                       "creator-yt",
                                       "agency",
                                       "poultry",
                                       "restaurant",
                                       "shop",
                                       "saas"};

// Looks up a persona that must exist and hands back a reference to the fixture itself, not a copy.
// An unknown id ends the whole test program, so cases about unknown ids call labPersonaById()
// directly or build a Persona by hand.
const Persona& frontPersonaOf(const QString& id)
{
    const Persona* p = labPersonaById(id);
    // qFatal() does not return, so the dereference below is never reached with a null pointer.
    if (!p)
        qFatal("no persona %s", qPrintable(id));
    return *p;
}

// Runs the body with the process fixed to a brand, then back to the brand it had (also when a
// check in the body failed or it threw).
template <typename F>
void underFrontBrand(const QString& brand, F body)
{
    // Must be a named local: an unnamed temporary would be destroyed at the end of this statement,
    // before the body ran.
    BrandScope scope(brand);
    body();
}
}  // namespace

// Most checks are table-driven: Qt Test runs a slot once for each row that the slot of the same
// name ending in _data adds. The id "nobody" stands for an unknown persona throughout; depending
// on the function it yields null, an empty list or generic texts.
class LabFixturesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots. It fixes the brand for the literal texts
    // expected below, and it is the brand that brandNames() returns to after each row.
    void initTestCase()
    {
        BrandConfig::resetForTesting();
        BrandConfig::initialize(QStringLiteral("mendara"));
    }

    void personasInMenuOrder()
    {
        QStringList ids;
        for (const Persona& p : labPersonas())
            ids << p.id;
        // Comparing the whole list pins the order and the number of personas and rules out a
        // duplicate or an extra one.
        QCOMPARE(ids, frontPersonaOrder);
        QCOMPARE(labPersonas().first().label, QStringLiteral("Arav · Pre-PMF B2B founder"));
        QCOMPARE(frontPersonaOf("poultry").label, QStringLiteral("Hillcrest Farms · Multi-shed poultry"));
        // An unknown id gives null and not some default persona; frontPersonaOf() depends on this
        // to notice a wrong id.
        QVERIFY(!labPersonaById(QStringLiteral("nobody")));
    }

    // Each persona's vertical is a key of the catalogue its kind selects, and an ask needs help
    // exactly when its provider is "unsupported" (and then has no handle).
    void personasAreConsistent_data()
    {
        QTest::addColumn<QString>("id");
        for (const QString& id : frontPersonaOrder)
            QTest::newRow(qPrintable(id)) << id;
    }
    void personasAreConsistent()
    {
        QFETCH(QString, id);
        const Persona& p = frontPersonaOf(id);
        QStringList keys;
        // The catalogue has to be picked by the persona's own kind: a key that exists only in the
        // other catalogue must fail the check.
        for (const LabVerticalOption& o : labVerticalCatalogue(p.isIndividual))
            keys << o.key;
        QVERIFY2(keys.contains(p.vertical), qPrintable(p.vertical));
        // Without this, a persona with no connections would pass the loop below with nothing
        // checked.
        QVERIFY(!p.connections.isEmpty());
        for (const ConnectionAsk& a : p.connections) {
            // The equality works in both directions: an "unsupported" provider without the flag
            // fails, and so does the flag on any other provider.
            QCOMPARE(a.needsHelp, a.provider == QLatin1String("unsupported"));
            if (a.needsHelp)
                QVERIFY(!a.handle.has_value());
        }
    }

    void catalogues()
    {
        QCOMPARE(labVerticalCatalogue(true).size(), 6);
        QCOMPARE(labVerticalCatalogue(false).size(), 8);
        // Indexes count from zero, so this is the fourth business entry. The size check above
        // returns on failure, so the index is in range here.
        QCOMPARE(labVerticalCatalogue(false).at(3).title, QStringLiteral("Farm or agriculture"));
        // Icons are stored without the resource prefix. Adding ":/" looks them up among the Qt
        // resources, so the check also fails when an icon exists on disk but is not built into
        // this program.
        for (const bool individual : {true, false})
            for (const LabVerticalOption& o : labVerticalCatalogue(individual))
                QVERIFY2(QFile::exists(QStringLiteral(":/") + o.icon), qPrintable(o.icon));
    }

    void stepsAndColumns()
    {
        const QList<LabStep> steps = labSteps();
        QCOMPARE(steps.size(), 10);
        QCOMPARE(steps.first().hint, QStringLiteral("V2's gating question — sets the catalog frame."));
        QCOMPARE(steps.at(3).hint, QStringLiteral("Animated \"Updating what I know about you\"."));
        // Of the three steps tried only 5 is wide. Step 6 is back at 720, so the rule cannot be
        // "from step 5 onwards".
        QCOMPARE(labStepColumnWidth(5), 1040);
        QCOMPARE(labStepColumnWidth(6), 720);
        QCOMPARE(labStepColumnWidth(0), 720);
    }

    // The connected test looks only at the mode and the handle, not at needsHelp.
    void askConnected_data()
    {
        QTest::addColumn<bool>("needsHelp");
        QTest::addColumn<QString>("handle");
        QTest::addColumn<bool>("reonboarding");
        QTest::addColumn<bool>("connected");
        // Both conditions are needed: the same handle "@x" counts as connected when reonboarding
        // and not when fresh, and reonboarding without a handle does not count either.
        QTest::newRow("handle, reonboarding") << false << "@x" << true << true;
        QTest::newRow("handle, fresh") << false << "@x" << false << false;
        QTest::newRow("no handle, reonboarding") << false << "" << true << false;
        // personasAreConsistent() rules this combination out for the real personas, so only this
        // hand-made ask shows that needsHelp is ignored.
        QTest::newRow("needs help with a handle, reonboarding") << true << "@x" << true << true;
    }
    void askConnected()
    {
        QFETCH(bool, needsHelp);
        QFETCH(QString, handle);
        QFETCH(bool, reonboarding);
        QFETCH(bool, connected);
        // The handle starts out unset, and an empty table cell leaves it so. The row "no handle"
        // therefore tests an absent optional, not a present but empty string.
        ConnectionAsk a{QStringLiteral("unsupported"), QStringLiteral("X"), QStringLiteral("why"), needsHelp, {}};
        if (!handle.isEmpty())
            a.handle = handle;
        QCOMPARE(labAskConnected(a, reonboarding ? OnboardingMode::reonboarding : OnboardingMode::fresh), connected);
    }

    // Brand colours compare the key exactly: an upper-case key gets none (the secondary colour).
    void brandColours_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("colour");
        QTest::newRow("linkedin") << "linkedin"
                                  << "#FF0A66C2";
        QTest::newRow("x") << "x"
                           << "#FF0F1419";
        QTest::newRow("whatsapp") << "whatsapp"
                                  << "#FF25D366";
        // Differs from the first row only in case. The empty string expected here and in the next
        // row means that no brand colour is known.
        QTest::newRow("upper case") << "LinkedIn"
                                    << "";
        QTest::newRow("unsupported") << "unsupported"
                                     << "";
    }
    void brandColours()
    {
        QFETCH(QString, provider);
        QFETCH(QString, colour);
        QCOMPARE(labProviderBrandColor(provider), colour);
    }

    void initialPicks_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("reonboarding");
        QTest::addColumn<QString>("step1");
        QTest::addColumn<QString>("step2");
        // Only a returning persona starts with picks. In fresh mode both steps give an empty
        // string, so nothing is chosen beforehand. One business and one individual are tried,
        // since the first step's pick differs between them.
        QTest::newRow("poultry returning") << "poultry" << true << "business"
                                           << "farm";
        QTest::newRow("poultry fresh") << "poultry" << false << ""
                                       << "";
        QTest::newRow("creator returning") << "creator-yt" << true << "individual"
                                           << "creator";
        QTest::newRow("creator fresh") << "creator-yt" << false << ""
                                       << "";
    }
    void initialPicks()
    {
        QFETCH(QString, id);
        QFETCH(bool, reonboarding);
        QFETCH(QString, step1);
        QFETCH(QString, step2);
        const OnboardingMode m = reonboarding ? OnboardingMode::reonboarding : OnboardingMode::fresh;
        QCOMPARE(labStep1InitialPick(frontPersonaOf(id), m), step1);
        QCOMPARE(labStep2InitialPick(frontPersonaOf(id), m), step2);
    }

    void welcomePlaceholders_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("work");
        QTest::newRow("b2b-founder") << "b2b-founder"
                                     << "e.g. Arav Nandan"
                                     << "e.g. Building a B2B AI product for operators";
        QTest::newRow("restaurant") << "restaurant"
                                    << "e.g. Manoj"
                                    << "e.g. Café Marigold";
        // With no dash to cut at, the headline is used whole; the " · " inside it is not a place
        // to cut.
        QTest::newRow("no dash: whole headline") << "established-leader"
                                                 << "e.g. Harish Varma"
                                                 << "e.g. Two-term sitting MLA · State industries portfolio";
    }
    void welcomePlaceholders()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, work);
        // The name comes first in the returned pair and the work second; both are strings, so a
        // swap would compile and show up only in the comparisons below.
        const auto [n, w] = labWelcomePlaceholders(frontPersonaOf(id));
        QCOMPARE(n, name);
        QCOMPARE(w, work);
    }

    // Goals: size, first title, whether the first runs when reonboarding, and the tailored goal
    // (last when there is one) with the number of handles it names.
    void goals_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("firstRuns");
        QTest::addColumn<int>("handles");  // -1: no tailored goal
        QTest::newRow("b2b-founder") << "b2b-founder" << 12 << "Compound my B2B founder audience on LinkedIn" << true << 5;
        QTest::newRow("lifestyle-founder") << "lifestyle-founder" << 12 << "Compound my brand on Instagram" << true << 4;
        QTest::newRow("established-leader") << "established-leader" << 10 << "Stay present and responsive in my constituency"
                                            << true << 3;
        // One of two personas, with "shop", whose first goal does not run even when reonboarding.
        // For them the loop expects no running goal at all and the seeded selection is empty.
        QTest::newRow("first-time-candidate")
            << "first-time-candidate" << 10 << "Build my presence in Lakeside East" << false << -1;
        QTest::newRow("creator-yt") << "creator-yt" << 11 << "Compound my YouTube audience" << true << 6;
        QTest::newRow("agency") << "agency" << 12 << "Stay on top of all my clients' signals at once" << true << -1;
        QTest::newRow("poultry") << "poultry" << 9 << "Keep mortality below 3% per cycle" << true << -1;
        QTest::newRow("restaurant") << "restaurant" << 12 << "Respond to every review within six hours" << true << -1;
        QTest::newRow("shop") << "shop" << 10 << "Build my customer DB across stores" << false << -1;
        QTest::newRow("saas") << "saas" << 13 << "Watch pipeline health daily" << true << -1;
        // An unknown id has no goals in either mode. The test leaves early for this row, so its
        // last three columns are not used.
        QTest::newRow("unknown") << "nobody" << 0 << "" << false << -1;
    }
    void goals()
    {
        QFETCH(QString, id);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(bool, firstRuns);
        QFETCH(int, handles);
        const QList<LabGoal> fresh = labGoalsFor(id, OnboardingMode::fresh);
        const QList<LabGoal> back = labGoalsFor(id, OnboardingMode::reonboarding);
        // Both sizes are checked before the loop, which walks one list and reads the other at the
        // same index; a shorter fresh list would be read past its end.
        QCOMPARE(fresh.size(), count);
        QCOMPARE(back.size(), count);
        // Collects the ids to prove them unique: 12 goals with one id repeated would leave 11 in
        // the set and fail the size check after the loop.
        QSet<QString> ids;
        for (qsizetype i = 0; i < back.size(); ++i) {
            ids.insert(back.at(i).id);
            QVERIFY(!fresh.at(i).currentlyRunning);
            // Only the first goal may be running, and only when the row says so; at later indexes
            // the expected value is false.
            QCOMPARE(back.at(i).currentlyRunning, i == 0 && firstRuns);
            // The flag and the scope text must come together. The split further down depends on
            // this when it dereferences the optional.
            QCOMPARE(back.at(i).tailored, back.at(i).tailoredScope.has_value());
            if (back.at(i).tailored)
                QCOMPARE(i, back.size() - 1);
        }
        QCOMPARE(ids.size(), count);
        // first() and last() must not be called on an empty list, so the unknown persona stops
        // here.
        if (count == 0)
            return;
        QCOMPARE(fresh.first().title, first);
        QCOMPARE(back.last().tailored, handles >= 0);
        // Handles are separated by " · ", so a count of 5 means four separators. The guard skips
        // rows with -1, where there is no scope to dereference.
        if (handles >= 0)
            QCOMPARE(back.last().tailoredScope->split(QStringLiteral(" · ")).size(), handles);
        // Seeding follows the running goal: its id is selected in advance when reonboarding, and a
        // fresh start selects nothing, whatever the persona.
        QCOMPARE(labSeedGoalSelection(id, OnboardingMode::fresh), QStringList());
        QCOMPARE(labSeedGoalSelection(id, OnboardingMode::reonboarding),
                 firstRuns ? QStringList{back.first().id} : QStringList());
    }

    void freeFormPlaceholders()
    {
        QCOMPARE(labFreeFormPlaceholder(QStringLiteral("poultry")),
                 QStringLiteral("e.g. Cut feed waste by 8% over the next two batches"));
        // An unknown persona gets a general prompt, not an empty placeholder.
        QCOMPARE(labFreeFormPlaceholder(QStringLiteral("nobody")),
                 QStringLiteral("Describe what you want me to drive toward, in your own words"));
    }

    void goalLabels_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("chip");
        // Zero has wording of its own in both labels and is not "0 Goals". One and five cover the
        // singular and the plural.
        QTest::newRow("0") << 0 << "Pick at least one to continue"
                           << "Nothing picked yet";
        QTest::newRow("1") << 1 << "Continue with 1 Goal"
                           << "1 Goal selected";
        QTest::newRow("5") << 5 << "Continue with 5 Goals"
                           << "5 Goals selected";
    }
    void goalLabels()
    {
        QFETCH(int, count);
        QFETCH(QString, button);
        QFETCH(QString, chip);
        QCOMPARE(labGoalContinueLabel(count), button);
        QCOMPARE(labGoalCountLabel(count), chip);
    }

    // Toggling removes a present id and appends any other, with no upper limit.
    void toggling()
    {
        QStringList s;
        // Starts from an empty selection, so each call appends: five picks all stay, in the order
        // in which they were made.
        for (const char* id : {"a", "b", "c", "d", "e"})
            s = labToggledSelection(s, QString::fromLatin1(id));
        QCOMPARE(s, (QStringList{"a", "b", "c", "d", "e"}));
        s = labToggledSelection(s, QStringLiteral("b"));
        QCOMPARE(s, (QStringList{"a", "c", "d", "e"}));
        // Toggling b again puts it at the end, not back in second place; the selection keeps the
        // order of picking.
        s = labToggledSelection(s, QStringLiteral("b"));
        QCOMPARE(s, (QStringList{"a", "c", "d", "e", "b"}));
    }

    // Research: the number of tasks and notes per persona, the first task's status, and that every
    // list ends on the operator profile.
    void research_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("tasks");
        QTest::addColumn<int>("notes");
        QTest::addColumn<QString>("firstStatus");
        // Both lists run parallel to frontPersonaOrder: index 2 is "established-leader", with 10
        // tasks and 13 notes. They need exactly one entry per persona, because the loop reads them
        // at the persona's index.
        const QList<int> tasks = {9, 8, 10, 8, 7, 6, 7, 7, 6, 7};
        const QList<int> notes = {10, 10, 13, 12, 10, 11, 10, 10, 9, 10};
        // "shop" is the one known persona whose first task is still running; the first task of the
        // others is done.
        for (qsizetype i = 0; i < frontPersonaOrder.size(); ++i)
            QTest::newRow(qPrintable(frontPersonaOrder.at(i)))
                << frontPersonaOrder.at(i) << tasks.at(i) << notes.at(i)
                << (frontPersonaOrder.at(i) == QLatin1String("shop") ? "running" : "done");
        // The fallback is short: two tasks and a single note. The test has to treat this row apart
        // because it reads the second and third notes of the others.
        QTest::newRow("unknown") << "nobody" << 2 << 1 << "running";
    }
    void research()
    {
        QFETCH(QString, id);
        QFETCH(int, tasks);
        QFETCH(int, notes);
        QFETCH(QString, firstStatus);
        const QList<LabSubstep> fresh = labSubstepsFor(id, OnboardingMode::fresh);
        QCOMPARE(fresh.size(), tasks);
        QCOMPARE(labSubstatusOf(fresh.first()), firstStatus);
        const QList<LabFinding>& f = labFindingsFor(id);
        QCOMPARE(f.size(), notes);
        QCOMPARE(f.first().eyebrow, QStringLiteral("WHO YOU ARE"));
        // The single fallback note would make the reads at index 1 and 2 below run past the end,
        // so this row returns here. Its closing task also has a label of its own, without the word
        // "operator".
        if (id == QLatin1String("nobody")) {
            QCOMPARE(fresh.last().label, QStringLiteral("Drafting your profile"));
            return;
        }
        QCOMPARE(fresh.last().label, QStringLiteral("Drafting your operator profile"));
        QCOMPARE(f.at(1).eyebrow, QStringLiteral("WHAT YOU ARE BUILDING"));
        QCOMPARE(f.at(2).eyebrow, QStringLiteral("YOUR POSITIONING TODAY"));
        // The first three notes are fixed by position, but "YOUR ARC" may stand anywhere as long
        // as it occurs exactly once; each match adds 1 to the sum.
        int arcs = 0;
        for (const LabFinding& n : f)
            arcs += n.eyebrow == QLatin1String("YOUR ARC");
        QCOMPARE(arcs, 1);
        for (const LabSubstep& s : fresh) {
            // A task carries a note exactly when it is waiting for the engineer: a missing note on
            // such a task fails, and so does a note on a task of any other status.
            QCOMPARE(s.note.has_value(), s.status == LabSubstepStatus::waitingFde);
            // The guard is needed because tasks of other statuses have no note, and both the check
            // and its message dereference it.
            if (s.note)
                QVERIFY2(s.note->startsWith(QStringLiteral("waiting for engineer to wire")), qPrintable(*s.note));
        }
    }

    // The mode swaps only the platform sources' labels (Reading / Refreshing); every status and
    // every other label stays.
    void researchModeSwapsOnlySourceLabels_data()
    {
        QTest::addColumn<QString>("id");
        for (const QString& id : frontPersonaOrder)
            QTest::newRow(qPrintable(id)) << id;
        QTest::newRow("unknown") << "nobody";
    }
    void researchModeSwapsOnlySourceLabels()
    {
        QFETCH(QString, id);
        const QList<LabSubstep> fresh = labSubstepsFor(id, OnboardingMode::fresh);
        const QList<LabSubstep> back = labSubstepsFor(id, OnboardingMode::reonboarding);
        // Checked first because the loop pairs the two lists by index.
        QCOMPARE(back.size(), fresh.size());
        for (qsizetype i = 0; i < fresh.size(); ++i) {
            QCOMPARE(back.at(i).status, fresh.at(i).status);
            // && binds tighter than ||, so this reads: the task has a source, or it is the first
            // task of the unknown persona, which counts even without one.
            const bool platformSource = fresh.at(i).source.has_value() || id == QLatin1String("nobody") && i == 0;
            // The news task keeps its label in both modes, so it goes to the equality branch even
            // if it names a source.
            const bool newsMentions = fresh.at(i).label == QLatin1String("Pulling news mentions");
            if (platformSource && !newsMentions) {
                // Only the opening word is pinned for each mode; the remainder of the two labels
                // is not compared. A task with a source whose fresh label began with "Pulling"
                // would fail here, the news task excepted.
                QVERIFY2(fresh.at(i).label.startsWith(QStringLiteral("Reading")), qPrintable(fresh.at(i).label));
                QVERIFY2(back.at(i).label.startsWith(QStringLiteral("Refreshing")), qPrintable(back.at(i).label));
            } else {
                QCOMPARE(back.at(i).label, fresh.at(i).label);
            }
        }
    }

    void restaurantTasksInFull()
    {
        const QList<LabSubstep> s = labSubstepsFor(QStringLiteral("restaurant"), OnboardingMode::fresh);
        QStringList labels;
        // Joins label and status into one string, so that a single list comparison covers texts,
        // statuses and order. The seven entries agree with the count for "restaurant" in
        // research_data().
        for (const LabSubstep& t : s)
            labels << t.label + QLatin1Char('/') + labSubstatusOf(t);
        QCOMPARE(labels, (QStringList{"Reading your Instagram mentions/done", "Pulling your Google reviews/waitingFde",
                                      "Pulling your Zomato reviews/waitingFde", "Reading customer feedback patterns/running",
                                      "Reading nearby competitor signals/running", "Drafting your restaurant profile/queued",
                                      "Drafting your operator profile/queued"}));
        // value_or() turns a missing source into an empty string, so the comparison fails with a
        // readable message and no empty optional is dereferenced.
        QCOMPARE(s.first().source.value_or(QString()), QStringLiteral("instagram"));
    }

    void profiles_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("plan");
        // One persona for each of the three plan texts: Basic, Concierge and Pro.
        QTest::newRow("shop") << "shop"
                              << "Basic — checked twice a day";
        QTest::newRow("saas") << "saas"
                              << "Concierge — checked every hour, with weekly verifications";
        QTest::newRow("poultry") << "poultry"
                                 << "Pro — checked every few hours";
    }
    void profiles()
    {
        QFETCH(QString, id);
        QFETCH(QString, plan);
        const LabProfileFixture f = labProfileFor(frontPersonaOf(id));
        QCOMPARE(f.currentPlan, plan);
        // Known personas have four pillars, while the placeholder profile has three, so a known id
        // that fell through to the placeholder would be caught here.
        QCOMPARE(f.pillars.size(), 4);
        // The quotation marks are part of the fixture text itself, at both ends; the placeholder
        // sample has them too.
        QVERIFY(f.sample.startsWith(QLatin1Char('"')) && f.sample.endsWith(QLatin1Char('"')));
        QVERIFY(f.oneLine.startsWith(QLatin1Char('"')) && f.oneLine.endsWith(QLatin1Char('"')));
    }

    void unknownProfileIsPlaceholder()
    {
        // Built by hand because frontPersonaOf() would end the program for this id. Only the id
        // and the descriptor are set; the descriptor must come back unchanged as the profile's
        // shape.
        Persona p;
        p.id = QStringLiteral("nobody");
        p.descriptor = QStringLiteral("someone · somewhere");
        const LabProfileFixture f = labProfileFor(p);
        QCOMPARE(f.pillars, (QStringList{"(pillar 1)", "(pillar 2)", "(pillar 3)"}));
        QCOMPARE(f.shape, p.descriptor);
        QCOMPARE(f.tone, QStringLiteral("(voice not yet defined for this persona)"));
        QCOMPARE(f.sample, QStringLiteral("\"...\""));
        QCOMPARE(f.currentPlan, QStringLiteral("Pro — checked every few hours"));
    }

    // Texts naming the product or its assistant follow the running brand; a persona's own venture
    // does not.
    void brandNames_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("assistant");
        // The two names differ only under this brand, so this row is the one that would show the
        // product and assistant names being mixed up.
        QTest::newRow("mendara") << "mendara"
                                 << "Mendara"
                                 << "Nerio";
        QTest::newRow("quorvel") << "quorvel"
                                 << "Quorvel"
                                 << "Quorvel";
    }
    void brandNames()
    {
        QFETCH(QString, brand);
        QFETCH(QString, product);
        QFETCH(QString, assistant);
        // A failed check returns from the lambda, not from the test. As nothing follows the call,
        // the row still ends there, and the brand is put back on the way out.
        underFrontBrand(brand, [&] {
            QCOMPARE(LabFixtures::productName(), product);
            QCOMPARE(LabFixtures::assistantName(), assistant);
            QVERIFY(labSteps().at(7).hint.startsWith(assistant + QStringLiteral(" composes")));
            // The quorvel row gives this check its value: there the headline must still say
            // Mendara although the product name has changed.
            QCOMPARE(frontPersonaOf("b2b-founder").headline,
                     QStringLiteral("Building Mendara — an AI Chief of Staff for operators"));
        });
    }

private:
    // A plain private function and not a slot, so Qt Test does not run it as a test. It turns the
    // status into its name so that it can be compared with the table's strings.
    static QString labSubstatusOf(const LabSubstep& s) { return labSubstepStatusName(s.status); }
};

APP_TEST_CLASS(LabFixturesTest)
#include "test_lab_fixtures.moc"
