// The research page's rules as tables: the lines a section commits, the identity rows, the
// thin-record test, the toast queue, the button's label, the progress total, whether the walker
// is elsewhere; and the operates card's headings, its order of selection and a retry that adds
// only what is not added yet.
#include "pages/onboarding_v2/onboarding_research_view_model.h"
#include "services/dio_client.h"
#include "test_main.h"
#include "wait_for.h"
#include "widgets/onboarding/operates_candidates_card_model.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QtTest/QtTest>

namespace {
// Builds a hook straight from its fields, without PamperingHook::fromJson, so the confidence is
// stored as given: a fraction here, never turned from a percentage.
PamperingHook hook(const QString& text, double confidence)
{
    PamperingHook h;
    h.text = text;
    h.confidence = confidence;
    return h;
}
// Shorthand for a card's content. A name starting with '#' also gives the canonical id: "#mill"
// becomes name "#mill" with canonicalId "mill", the mark staying in the name. A name such as
// "Bakery" leaves canonicalId unset, so the tests can mix places that are added by id with places
// added by name.
OperatesCandidates candidates(const QString& mode, const QString& hint, std::optional<QString> state, QStringList names)
{
    OperatesCandidates c;
    c.discoveryMode = mode;
    c.categoryHint = hint;
    c.state = std::move(state);
    for (const auto& n : names) {
        OperatesCandidate one;
        one.name = n;
        if (n.startsWith(QLatin1Char('#')))
            one.canonicalId = n.mid(1);
        c.candidates << one;
    }
    return c;
}
}  // namespace

// Qt Test calls the matching _data() slot first and then runs the test once for each row it added.
// Values are streamed in the order of the addColumn calls, and QFETCH looks a column up by name
// and needs the same type, so a change to a column has to be made in both slots. The tests share
// no members: each one builds its own model or calls static functions, so they can run alone or in
// any order.
class ResearchRulesTest : public QObject {
    Q_OBJECT
private slots:
    void parseBullets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("picks");
        // The blank third line gives no pick, so four lines of text become three picks. Spaces
        // before a mark, after it and at the end of the line all go.
        QTest::newRow("four lines") << QStringLiteral("• Alpha\n - Beta\n\n*  Gamma ") << QStringList{"Alpha", "Beta", "Gamma"};
        QTest::newRow("empty") << QString() << QStringList{};
        // A line that is empty once its marks are stripped is left out; it does not become an
        // empty pick that would then be committed.
        QTest::newRow("only marks") << QStringLiteral("- \n*\n•  ") << QStringList{};
        // Marks are stripped at the start of a line only, so the hyphen inside "Well-known"
        // survives.
        QTest::newRow("inner hyphen kept") << QStringLiteral("- Well-known bakery") << QStringList{"Well-known bakery"};
        // A mixed run of marks counts as one prefix, no space is needed after it ("--Two" gives
        // "Two"), and the carriage return of a Windows line ending does not stay on "One".
        QTest::newRow("tabs and runs") << QStringLiteral("\t-*- One\r\n--Two") << QStringList{"One", "Two"};
    }
    void parseBullets()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, picks);
        QCOMPARE(OnboardingResearchViewModel::parseBullets(text), picks);
    }

    void identityRows_data()
    {
        QTest::addColumn<QString>("hintJson");
        QTest::addColumn<QStringList>("rows");
        // The platform is the row's label as it stands. '@' is put before a handle that lacks it
        // and is not doubled on one that has it: "ana" gives "@ana", "@ana.b" stays.
        QTest::newRow("handles only")
            << R"({"data":{"handles":[{"platform":"twitter","handle":"ana"},{"platform":"instagram","handle":"@ana.b"}]}})"
            << QStringList{"twitter=@ana", "instagram=@ana.b"};
        // The JSON lists the role first and the name third, yet the rows come out as name,
        // handles, website, role: the order is fixed by the view model, not by the reply.
        QTest::newRow("all, in order")
            << R"({"data":{"roleLabel":"Baker","website":"https://ana.example/","name":"Ana","handles":[{"platform":"x","handle":"a"}]}})"
            << QStringList{"Name=Ana", "x=@a", "Website=ana.example", "Role=Baker"};
        QTest::newRow("two slashes lose one")
            << R"({"data":{"website":"http://ana.example/shop//"}})" << QStringList{"Website=ana.example/shop/"};
        QTest::newRow("no scheme") << R"({"data":{"website":"ana.example"}})" << QStringList{"Website=ana.example"};
    }
    void identityRows()
    {
        QFETCH(QString, hintJson);
        QFETCH(QStringList, rows);
        const IdentityHint hint = IdentityHint::fromJson(ordered_json::parse(hintJson.toStdString()));
        QStringList got;
        // Each row is a variant holding a map, the form QML reads; joining label and value into
        // one string lets a whole table row be compared as a plain list.
        for (const auto& r : OnboardingResearchViewModel::hintRowsOf(hint))
            got << r.toMap().value("label").toString() + "=" + r.toMap().value("value").toString();
        QCOMPARE(got, rows);
    }

    // n sections; settled ones ready (of them `defaults` from the catalogue) and failed.
    void thinRecord_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("ready");
        QTest::addColumn<int>("failed");
        QTest::addColumn<int>("defaults");
        QTest::addColumn<bool>("due");
        // The rows fit two ways for the banner to fall due. (A) At least half of the sections,
        // rounded up, have settled, some of them are ready, and all the ready ones are defaults.
        // (B) All have settled, and either none is ready or at least half are defaults. Here 2 of
        // 4 have settled and both are defaults, so A holds before the other two answer.
        QTest::newRow("4: two ready, both defaults (A)") << 4 << 2 << 0 << 2 << true;
        QTest::newRow("4: one defaults, one other") << 4 << 2 << 0 << 1 << false;
        QTest::newRow("4: all settled, 2 defaults (B)") << 4 << 4 << 0 << 2 << true;
        QTest::newRow("4: all settled, 1 default") << 4 << 4 << 0 << 1 << false;
        // Two of three have settled, which is more than half, but with none ready there are no
        // defaults to judge by; the last section may still bring findings, so the banner waits.
        QTest::newRow("3: two failed") << 3 << 0 << 2 << 0 << false;
        QTest::newRow("3: all failed (B)") << 3 << 0 << 3 << 0 << true;
        QTest::newRow("2: first ready from defaults (A)") << 2 << 1 << 0 << 1 << true;
        // Half of 5 rounds up to 3: two settled sections are too few even when both are defaults,
        // and the next row shows the third tipping it.
        QTest::newRow("5: half is 3, two defaults") << 5 << 2 << 0 << 2 << false;
        QTest::newRow("5: three defaults") << 5 << 3 << 0 << 3 << true;
        // A failed section counts as settled but not as ready: 1 + 1 reaches half of 4, and the
        // one ready section is a default.
        QTest::newRow("4: one failed, one default (A)") << 4 << 1 << 1 << 1 << true;
        QTest::newRow("nothing settled") << 4 << 0 << 0 << 0 << false;
    }
    void thinRecord()
    {
        QFETCH(int, n);
        QFETCH(int, ready);
        QFETCH(int, failed);
        QFETCH(int, defaults);
        QFETCH(bool, due);
        QCOMPARE(OnboardingResearchViewModel::thinRecordDue(n, ready, failed, defaults), due);
    }

    // Batches of hooks as they arrive; after each batch the whole queue is shown one by one.
    void hookQueue_data()
    {
        QTest::addColumn<QList<QList<PamperingHook>>>("batches");
        QTest::addColumn<QStringList>("shown");
        // The threshold of 0.6 is inclusive.
        QTest::newRow("0.59 never, 0.6 yes")
            << QList<QList<PamperingHook>>{{hook("low", 0.59), hook("edge", 0.6)}} << QStringList{"edge"};
        QTest::newRow("empty text dropped") << QList<QList<PamperingHook>>{{hook("", 0.9), hook("b", 0.9)}} << QStringList{"b"};
        // The limit of six holds over the queue's whole life, not for what is waiting at one time:
        // the first four have already been taken when the second batch comes, and "7" is still
        // refused.
        QTest::newRow("seventh dropped") << QList<QList<PamperingHook>>{{hook("1", 1), hook("2", 1), hook("3", 1), hook("4", 1)},
                                                                        {hook("5", 1), hook("6", 1), hook("7", 1)}}
                                         << QStringList{"1", "2", "3", "4", "5", "6"};
        QTest::newRow("shown before is dropped")
            << QList<QList<PamperingHook>>{{hook("same", 0.9)}, {hook("same", 0.9)}} << QStringList{"same"};
        // A repeat is checked against hooks already taken, not against those still waiting, so two
        // equal ones accepted in one batch both come out. In the row above, the first had been
        // taken before the second arrived.
        QTest::newRow("equal ones queued together both show")
            << QList<QList<PamperingHook>>{{hook("twice", 0.9), hook("twice", 0.9)}} << QStringList{"twice", "twice"};
    }
    void hookQueue()
    {
        QFETCH(QList<QList<PamperingHook>>, batches);
        QFETCH(QStringList, shown);
        ResearchHookQueue q;
        QStringList got;
        for (const auto& batch : batches) {
            q.accept(batch);
            // Draining the queue between batches matters: takeNext() is what makes a text count as
            // shown, and the next accept() drops repeats of it.
            while (auto next = q.takeNext())
                got << next->text;
        }
        QCOMPARE(got, shown);
    }

    // A hook given as 85 counts as 0.85 (and so is shown).
    void percentConfidence()
    {
        const auto h = PamperingHook::fromJson(ordered_json{{"text", "t"}, {"confidence", 85}});
        QCOMPARE(h.confidence, 0.85);
    }

    void continueLabel_data()
    {
        QTest::addColumn<bool>("committing");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("label");
        QTest::newRow("idle") << false << 2 << 5 << "Continue";
        QTest::newRow("saving") << true << 2 << 5 << QString::fromUtf8("Saving 2 of 5…");
        // -1 stands for "no count yet", as the column is a plain int; continueLabel() turns it
        // into nullopt, and the label then starts from 0.
        QTest::newRow("none yet") << true << -1 << 5 << QString::fromUtf8("Saving 0 of 5…");
    }
    void continueLabel()
    {
        QFETCH(bool, committing);
        QFETCH(int, count);
        QFETCH(int, total);
        QFETCH(QString, label);
        QCOMPARE(
            OnboardingResearchViewModel::continueLabelOf(committing, count < 0 ? std::nullopt : std::optional<int>(count), total),
            label);
    }

    void progressTotal()
    {
        WalkerProgress p;
        p.completed = 2;
        p.total = 5;
        // With a second argument of 0 the walker's own total of 5 is shown, 7 takes its place when
        // given, and with neither the result is 0.
        QCOMPARE(OnboardingResearchViewModel::shownTotal(p, 0), 5);
        QCOMPARE(OnboardingResearchViewModel::shownTotal(p, 7), 7);
        QCOMPARE(OnboardingResearchViewModel::shownTotal(std::nullopt, 0), 0);
    }

    void walkerElsewhere_data()
    {
        QTest::addColumn<QString>("stateJson");
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("module step, 2 of 5")
            << R"({"currentSubstep":{"moduleId":"voice","substepId":"tone","kind":"module"},"progress":{"completed":2,"total":5}})"
            << true;
        // The same module step as above, but with all 5 steps completed: a finished walk does not
        // count as being elsewhere, even though a module step is still named as current.
        QTest::newRow("module step, 5 of 5")
            << R"({"currentSubstep":{"moduleId":"voice","substepId":"tone","kind":"module"},"progress":{"completed":5,"total":5}})"
            << false;
        QTest::newRow("research step")
            << R"({"currentSubstep":{"moduleId":"research","substepId":"a","kind":"research"},"progress":{"completed":1,"total":5}})"
            << false;
        QTest::newRow("nothing current") << R"({"progress":{"completed":5,"total":5}})" << false;
    }
    void walkerElsewhere()
    {
        QFETCH(QString, stateJson);
        QFETCH(bool, elsewhere);
        QCOMPARE(
            OnboardingResearchViewModel::walkerElsewhere(WalkerState::fromJson(ordered_json::parse(stateJson.toStdString()))),
            elsewhere);
    }

    void operatesHeading_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("heading");
        // The noun follows the category hint: REGION reads "constituencies", ORGANIZATION and
        // OTHER read "places". The state is mentioned when there is one.
        QTest::newRow("canonical with state")
            << "CANONICAL_PICKER"
            << "REGION"
            << "Kerala" << QStringList{"#a", "#b"} << QString::fromUtf8("Got it — Kerala. Which constituencies?");
        QTest::newRow("canonical, no state") << "CANONICAL_PICKER"
                                             << "REGION"
                                             << "" << QStringList{"#a"} << "Which constituencies?";
        // A single discovered place is named in the question; any other number, zero included,
        // takes the counting form.
        QTest::newRow("one discovered") << "DISCOVERED"
                                        << "ORGANIZATION"
                                        << "" << QStringList{"North Mill"} << "I see North Mill. Is that your only place?";
        QTest::newRow("three discovered") << "DISCOVERED"
                                          << "ORGANIZATION"
                                          << "" << QStringList{"A", "B", "C"}
                                          << "I noticed you run 3 places. Should I track each one for you?";
        QTest::newRow("none discovered, region")
            << "DISCOVERED"
            << "REGION"
            << "" << QStringList{} << "I noticed you run 0 constituencies. Should I track each one for you?";
        QTest::newRow("other hint") << "CANONICAL_PICKER"
                                    << "OTHER"
                                    << "" << QStringList{"#a"} << "Which places?";
    }
    void operatesHeading()
    {
        QFETCH(QString, mode);
        QFETCH(QString, hint);
        QFETCH(QString, state);
        QFETCH(QStringList, names);
        QFETCH(QString, heading);
        // The table writes a missing state as an empty string; it has to reach the card as
        // nullopt, the case the heading without a state is about.
        const auto c = candidates(mode, hint, state.isEmpty() ? std::nullopt : std::optional<QString>(state), names);
        QCOMPARE(OperatesCandidatesCardModel::headingOf(c), heading);
    }

    // Adds in the order of selection (one selected again goes last), by canonical id or by name
    // and category; a retry after a failure adds only what was not added; no selection, no save.
    void operatesOrderAndRetry()
    {
        OperatesCandidatesCardModel card;
        card.setCandidates(candidates("DISCOVERED", "ORGANIZATION", std::nullopt, {"#mill", "Bakery", "#forge"}));
        QStringList sent;
        bool failForge = true;
        // The arguments are taken by value so that they live in the coroutine's frame across the
        // co_await. The captures are references to locals of this test, so each commit must have
        // ended before the test returns, which the waits below see to.
        card.addOperates = [&](OperatesCandidate c, QString category) -> QCoro::Task<void> {
            const QString what = c.canonicalId && !c.canonicalId->isEmpty() ? "id:" + *c.canonicalId
                                                                            : "name:" + c.name + "/" + category;
            sent << what;
            // Suspending here makes the add finish on a later turn of the event loop, as a request
            // would, so commit() returns while the card is still busy.
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            if (failForge && what == "id:forge")
                throw std::runtime_error("refused");
        };
        // A new card starts with all its candidates selected, in the order given.
        QCOMPARE(card.selected(), (QList<int>{0, 1, 2}));
        card.toggle(0);
        card.toggle(0);  // back in, at the end
        QCOMPARE(card.selected(), (QList<int>{1, 2, 0}));
        QSignalSpy committed(&card, &OperatesCandidatesCardModel::committed);
        card.commit();
        // qWaitFor tests its condition before it waits, so this relies on busy() being true
        // already when commit() returns; otherwise the checks below would run too early.
        QVERIFY(QTest::qWaitFor([&] { return !card.busy(); }, 5000));
        // The selection is {1, 2, 0}: Bakery is added, forge is refused, and the commit stops
        // there, so mill is not tried.
        QCOMPARE(sent, (QStringList{"name:Bakery/ORGANIZATION", "id:forge"}));
        QCOMPARE(card.errorMessage(), OperatesCandidatesCardModel::saveFailure);
        QCOMPARE(committed.count(), 0);
        QVERIFY(card.canTrack());
        failForge = false;
        sent.clear();
        card.commit();
        QVERIFY(QTest::qWaitFor([&] { return committed.count() == 1; }, 5000));
        // Bakery went through the first time and is not sent again; the retry starts with the
        // refused forge and goes on to mill.
        QCOMPARE(sent, (QStringList{"id:forge", "id:mill"}));
        QVERIFY(card.saving());  // stays until the page removes the card
        QCOMPARE(card.trackLabel(), QString::fromUtf8("Saving…"));
    }

    // A candidate the service already operates (tracked before the owner stepped back to the
    // research page) counts as added, so the card goes on; any other refusal is a failed save.
    void operatesAlreadyOperated_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("goesOn");
        // 409 on ward-5 is taken as "added", so ward-6 is sent too and committed fires once. With
        // 400 or 500 the commit ends at ward-5 with the failure text.
        QTest::newRow("operated already") << 409 << true;
        QTest::newRow("refused") << 400 << false;
        QTest::newRow("server error") << 500 << false;
    }
    void operatesAlreadyOperated()
    {
        QFETCH(int, status);
        QFETCH(bool, goesOn);
        OperatesCandidatesCardModel card;
        card.setCandidates(candidates("CANONICAL_PICKER", "REGION", QStringLiteral("England"), {"#ward-5", "#ward-6"}));
        QStringList sent;
        card.addOperates = [&](OperatesCandidate c, QString) -> QCoro::Task<void> {
            sent << *c.canonicalId;
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            if (*c.canonicalId == QLatin1String("ward-5")) {
                // The status has to travel in the exception's response, since that is what tells a
                // repeat from a real refusal; the kind and the message are the same in all rows.
                DioResponse answer;
                answer.statusCode = status;
                throw DioException(DioExceptionType::badResponse, QStringLiteral("refused"), answer);
            }
        };
        QSignalSpy committed(&card, &OperatesCandidatesCardModel::committed);
        card.commit();
        QVERIFY(QTest::qWaitFor([&] { return !card.busy(); }, 5000));
        QCOMPARE(committed.count(), goesOn ? 1 : 0);
        QCOMPARE(card.errorMessage(), goesOn ? QString() : OperatesCandidatesCardModel::saveFailure);
        QCOMPARE(sent, goesOn ? (QStringList{"ward-5", "ward-6"}) : (QStringList{"ward-5"}));
    }

    // Places of the card the workspace operates already mean the card was answered on an earlier
    // visit: by canonical id, or by name (in any case) and the card's category for a place without
    // one, as the service tells a repeat.
    void operatesAnsweredBefore_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QStringList>("names");  // "#id" for a place with a canonical id
        QTest::addColumn<QString>("operatedName");
        QTest::addColumn<QString>("operatedCategory");
        QTest::addColumn<QString>("operatedCanonicalId");  // empty: none
        QTest::addColumn<bool>("answered");
        const QStringList wards{"#ward-5", "Eastgate Ward 6"};
        // The names differ ("Ward Five" against "#ward-5") but the id decides. One match is
        // enough: the card's other place is not operated.
        QTest::newRow("same canonical id") << "REGION" << wards << "Ward Five"
                                           << "REGION"
                                           << "ward-5" << true;
        QTest::newRow("another canonical id") << "REGION" << QStringList{"#ward-5"} << "Ward 7"
                                              << "REGION"
                                              << "ward-7" << false;
        QTest::newRow("name in another case") << "REGION" << wards << "eastgate ward 6"
                                              << "REGION"
                                              << "" << true;
        QTest::newRow("name in another category") << "REGION" << wards << "Eastgate Ward 6"
                                                  << "ORGANIZATION"
                                                  << "" << false;
        QTest::newRow("another name") << "ORGANIZATION" << QStringList{"North Mill"} << "South Mill"
                                      << "ORGANIZATION"
                                      << "" << false;
        // The operated name equals the card's, mark included, and the category fits too, yet it
        // does not count: a place with a canonical id is matched by that id alone.
        QTest::newRow("a canonical place's name alone") << "REGION" << QStringList{"#ward-5"} << "#ward-5"
                                                        << "REGION"
                                                        << "" << false;
    }
    void operatesAnsweredBefore()
    {
        QFETCH(QString, hint);
        QFETCH(QStringList, names);
        QFETCH(QString, operatedName);
        QFETCH(QString, operatedCategory);
        QFETCH(QString, operatedCanonicalId);
        QFETCH(bool, answered);
        Subject operated;
        operated.id = QStringLiteral("sub-1");
        operated.name = operatedName;
        operated.category = operatedCategory;
        // Left unset when the column is empty, so the subject has no canonical id at all instead
        // of an empty one.
        if (!operatedCanonicalId.isEmpty())
            operated.canonicalId = operatedCanonicalId;
        const OperatesCandidates card = candidates("CANONICAL_PICKER", hint, std::nullopt, names);
        QCOMPARE(OnboardingResearchViewModel::answeredBefore(card, {operated}), answered);
        // With nothing operated a card has never been answered; this is checked again for each
        // row's card.
        QVERIFY(!OnboardingResearchViewModel::answeredBefore(card, {}));
    }

    void operatesNothingSelected()
    {
        OperatesCandidatesCardModel card;
        card.setCandidates(candidates("DISCOVERED", "OTHER", std::nullopt, {"One"}));
        int calls = 0;
        card.addOperates = [&](OperatesCandidate, QString) -> QCoro::Task<void> {
            ++calls;
            // The co_return makes this lambda a coroutine, which its Task return type needs;
            // without it nothing would be returned.
            co_return;
        };
        // The only candidate starts out selected, so one toggle empties the selection.
        card.toggle(0);
        QVERIFY(!card.canTrack());
        card.commit();
        QSignalSpy dismissed(&card, &OperatesCandidatesCardModel::dismissed);
        card.dismiss();
        // An empty selection can still be left through dismiss(), which signals once and adds
        // nothing.
        QCOMPARE(dismissed.count(), 1);
        QCOMPARE(calls, 0);
    }
};

// The class is declared with Q_OBJECT in a .cpp, so its moc output is included after it; Qt Test
// finds the slots through that meta-object.
APP_TEST_CLASS(ResearchRulesTest)
#include "test_research_rules.moc"
