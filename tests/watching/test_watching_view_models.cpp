// The view models of the watched subjects, input streams and competitors pages and of the profile
// section, on scripted answers: what a failed load shows, what a stop, pause, removal or add
// does to the rows and what it says, paging past the first hundred streams, the detail's filter.
#include "queued_work.h"
#include "pages/competitors/competitor_add_dialog_model.h"
#include "pages/competitors/competitor_detail_view_model.h"
#include "pages/competitors/competitors_page_view_model.h"
#include "pages/input_streams/input_streams_page_view_model.h"
#include "pages/subjects/operates_add_dialog_model.h"
#include "pages/subjects/subjects_page_view_model.h"
#include "services/entity_changes.h"
#include "services/user_questions.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "theme/elegant_toast.h"
#include "wait_for.h"
#include "widgets/personalize/competitors_section_model.h"

#include <QtTest/QtTest>
#include <memory>

namespace {
// Every question is answered `yes`; the titles and bodies asked are kept.
struct Answers {
    bool yes = true;
    QStringList asked;
    UserQuestions::Asker previous;
    Answers()
    {
        previous = UserQuestions::install([this](UserQuestion q) -> QCoro::Task<bool> {
            asked << q.title + " | " + q.body;
            co_return yes;
        });
    }
    ~Answers() { UserQuestions::install(previous); }
};

Subject subjectNamed(const QString& id, const QString& name)
{
    Subject s;
    s.id = id;
    s.name = name;
    return s;
}

InputStreamRow streamRow(const QString& id, InputStreamRowStatus status = InputStreamRowStatus::active)
{
    InputStreamRow r;
    r.id = id;
    r.name = id;
    r.provider = InputStreamProvider::news;
    r.status = status;
    return r;
}

CompetitorPerson personOf(const QString& id, const QString& name, QStringList accounts)
{
    CompetitorPerson p;
    p.competitorUserId = id;
    p.name = name;
    for (const auto& a : accounts)
        p.accounts << CompetitorAccount{a, QStringLiteral("TWITTER"), a, {}, {}, {}};
    return p;
}

QStringList toasts() { return SignedInService::toastTitles(); }
}  // namespace

class WatchingViewModelsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        ToastQueue::instance().clearHistory();
    }
    void cleanup() { env.reset(); }

    void subjectsFailedLoadIsAnErrorNotAnEmptyList()
    {
        SubjectsPageViewModel vm;
        int calls = 0;
        vm.setListForTesting([&calls]() -> QCoro::Task<std::optional<SubjectRepository::SubjectList>> {
            ++calls;
            co_return std::nullopt;
        });
        vm.start();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), SubjectsPageViewModel::loadFailedText);
        QVERIFY(!vm.empty());
        vm.setListForTesting([]() -> QCoro::Task<std::optional<SubjectRepository::SubjectList>> {
            co_return SubjectRepository::SubjectList{{subjectNamed("b", "beta"), subjectNamed("a", "Alpha")}, {}};
        });
        vm.reload();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), QString());
        QCOMPARE(vm.rows()->idAt(0), QStringLiteral("a"));
        QCOMPARE(vm.summary(), QStringLiteral("2 subjects"));
    }

    void subjectStoppedWhereItWasListed_data()
    {
        QTest::addColumn<bool>("fromScopes");
        QTest::addColumn<bool>("stops");
        QTest::newRow("watched, stopped") << false << true;
        QTest::newRow("scopes, stopped") << true << true;
        QTest::newRow("refused") << false << false;
    }
    void subjectStoppedWhereItWasListed()
    {
        QFETCH(bool, fromScopes);
        QFETCH(bool, stops);
        Answers answers;
        SubjectsPageViewModel vm;
        int lists = 0;
        bool gone = false;
        const auto source = fromScopes ? SubjectRepository::Source::operated : SubjectRepository::Source::watched;
        vm.setListForTesting([&]() -> QCoro::Task<std::optional<SubjectRepository::SubjectList>> {
            ++lists;
            QList<Subject> items{subjectNamed("a", "Alpha")};
            if (!gone)
                items << subjectNamed("b", "Beta");
            co_return SubjectRepository::SubjectList{items, source};
        });
        QList<SubjectRepository::Source> asked;
        vm.setStopForTesting([&](QString id, SubjectRepository::Source where) -> QCoro::Task<bool> {
            asked << where;
            gone = stops && id == QLatin1String("b");
            co_return gone;
        });
        vm.start();
        QTRY_COMPARE(vm.rows()->count(), 2);
        vm.stopWatching(QStringLiteral("b"));
        QTRY_VERIFY(!vm.rows()->isBusy(QStringLiteral("b")));
        QCOMPARE(answers.asked.value(0), QStringLiteral("Stop watching \"Beta\"? | I'll stop bringing this up in your briefs. "
                                                        "You can always start watching again later."));
        QCOMPARE(asked, QList<SubjectRepository::Source>{source});
        if (stops) {
            QCOMPARE(vm.rows()->count(), 1);
            QTRY_COMPARE(lists, 2);  // read again
            QTRY_VERIFY(!vm.loading());
            QCOMPARE(vm.rows()->count(), 1);
        } else {
            QCOMPARE(vm.rows()->count(), 2);
            QVERIFY(toasts().contains(QStringLiteral("I couldn't stop watching Beta.")));
        }
    }

    void subjectStopAskedAndDeclined()
    {
        Answers answers;
        answers.yes = false;
        SubjectsPageViewModel vm;
        vm.setListForTesting([]() -> QCoro::Task<std::optional<SubjectRepository::SubjectList>> {
            co_return SubjectRepository::SubjectList{{subjectNamed("b", "Beta")}, {}};
        });
        int stops = 0;
        vm.setStopForTesting([&](QString, SubjectRepository::Source) -> QCoro::Task<bool> {
            ++stops;
            co_return true;
        });
        vm.start();
        QTRY_COMPARE(vm.rows()->count(), 1);
        vm.stopWatching(QStringLiteral("b"));
        QTRY_COMPARE(answers.asked.size(), 1);
        QVERIFY(apptest::waitForQueuedWork());  // the "no" has been acted on
        QCOMPARE(stops, 0);
        QCOMPARE(vm.rows()->count(), 1);
    }

    void subjectsFollowChangesElsewhere()
    {
        SubjectsPageViewModel vm;
        int lists = 0;
        vm.setListForTesting([&]() -> QCoro::Task<std::optional<SubjectRepository::SubjectList>> {
            ++lists;
            co_return SubjectRepository::SubjectList{{subjectNamed("a", "Alpha")}, {}};
        });
        vm.start();
        QTRY_VERIFY(!vm.loading());
        EntityChanges::instance().announce(EntityKind::subject, QStringLiteral("new-one"));
        QTRY_COMPARE(lists, 2);
    }

    void streamsPageByOffsetPastTheFirstHundred()
    {
        InputStreamsPageViewModel vm;
        QList<int> offsets;
        vm.setListForTesting([&](QString, int offset) -> QCoro::Task<InputStreamListResult> {
            offsets << offset;
            InputStreamListResult r;
            r.total = 130;
            const int n = offset == 0 ? 100 : 30;
            for (int i = 0; i < n; ++i)
                r.items << streamRow(QStringLiteral("s%1").arg(offset + i));
            co_return r;
        });
        vm.start();
        QTRY_COMPARE(vm.list()->count(), 100);
        vm.list()->onScroll(900, 1000);
        QTRY_COMPARE(vm.list()->count(), 130);
        QCOMPARE(offsets, (QList<int>{0, 100}));
        vm.list()->onScroll(1900, 2000);
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(offsets.size(), 2);  // the end was reached
        QCOMPARE(vm.summary(), QStringLiteral("130 active"));
    }

    void streamsFailedLoadAndProviderTitle()
    {
        InputStreamsPageViewModel vm;
        QStringList providers;
        vm.setListForTesting([&](QString provider, int) -> QCoro::Task<InputStreamListResult> {
            providers << provider;
            throw std::runtime_error("down");
            co_return InputStreamListResult{};
        });
        vm.setProvider(QStringLiteral("youtube"));
        QCOMPARE(vm.title(), QStringLiteral("YouTube — what I'm watching"));
        vm.start();
        QTRY_VERIFY(!vm.errorMessage().isEmpty());
        QCOMPARE(providers, QStringList{"youtube"});
    }

    // Another provider whose page fails shows the error and none of the former provider's streams;
    // the same provider read again and failing keeps its streams under the notice.
    void streamsPageOneFails_data()
    {
        QTest::addColumn<bool>("anotherProvider");
        QTest::newRow("another provider") << true;
        QTest::newRow("reload") << false;
    }
    void streamsPageOneFails()
    {
        QFETCH(bool, anotherProvider);
        InputStreamsPageViewModel vm;
        bool fail = false;
        QStringList providers;
        vm.setListForTesting([&](QString provider, int) -> QCoro::Task<InputStreamListResult> {
            providers << provider;
            if (fail)
                throw std::runtime_error("down");
            InputStreamListResult r;
            r.total = 3;
            for (int i = 0; i < 3; ++i)
                r.items << streamRow(QStringLiteral("s%1").arg(i));
            co_return r;
        });
        vm.setProvider(QStringLiteral("news"));
        vm.start();
        QTRY_COMPARE(vm.list()->count(), 3);
        fail = true;
        if (anotherProvider)
            vm.setProvider(QStringLiteral("youtube"));
        else
            vm.reload();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(providers.last(), anotherProvider ? QStringLiteral("youtube") : QStringLiteral("news"));
        if (anotherProvider) {
            QCOMPARE(vm.errorMessage(), InputStreamsPageViewModel::loadFailedText);
            QCOMPARE(vm.list()->count(), 0);
            QCOMPARE(vm.refreshNotice(), QString());
        } else {
            QCOMPARE(vm.errorMessage(), QString());
            QCOMPARE(vm.list()->count(), 3);
            QCOMPARE(vm.refreshNotice(), AsyncViewModel::refreshFailedNotice);
        }
    }

    void competitorRemovalPartlyFailedReloads()
    {
        Answers answers;
        CompetitorsPageViewModel vm;
        int lists = 0;
        QStringList removed;
        vm.setCallsForTesting(
            [&]() -> QCoro::Task<std::optional<QList<CompetitorPerson>>> {
                ++lists;
                // After the partial removal the service holds the person with the account it kept.
                if (removed.isEmpty())
                    co_return QList<CompetitorPerson>{personOf("p1", "Ada", {"a1", "a2"}), personOf("p2", "Bo", {"b1"})};
                co_return QList<CompetitorPerson>{personOf("p1", "Ada", {"a2"}), personOf("p2", "Bo", {"b1"})};
            },
            [&](QString id) -> QCoro::Task<bool> {
                removed << id;
                co_return id == QLatin1String("a1");
            });
        vm.start();
        QTRY_COMPARE(vm.rows()->count(), 2);
        vm.remove(QStringLiteral("p1"));
        QTRY_COMPARE(lists, 2);
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(answers.asked.value(0), QStringLiteral("Remove competitor? | Stop tracking Ada across all 2 channels?"));
        QCOMPARE(removed, (QStringList{"a1", "a2"}));
        // The person shows as the service has it: one channel, not both put back.
        QCOMPARE(vm.rows()->record("p1").toMap().value("channelCount").toString(), QStringLiteral("1 channel tracked"));
        QVERIFY(toasts().contains(QStringLiteral("Failed to remove competitor")));
    }

    void competitorRemovalFailedKeepsCard_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("removal throws") << true;
        QTest::newRow("removal answers failed") << false;
    }
    void competitorRemovalFailedKeepsCard()
    {
        QFETCH(bool, throws);
        Answers answers;
        CompetitorsPageViewModel vm;
        int lists = 0;
        vm.setCallsForTesting(
            [&]() -> QCoro::Task<std::optional<QList<CompetitorPerson>>> {
                // Once the removal has failed, the list cannot be read again either.
                if (++lists > 1)
                    co_return std::nullopt;
                co_return QList<CompetitorPerson>{personOf("p1", "Ada", {"a1", "a2"}), personOf("p2", "Bo", {"b1"})};
            },
            [throws](QString) -> QCoro::Task<bool> {
                if (throws)
                    throw std::runtime_error("out of reach");
                co_return false;
            });
        vm.start();
        QTRY_COMPARE(vm.rows()->count(), 2);
        vm.remove(QStringLiteral("p1"));
        QTRY_COMPARE(lists, 2);
        QTRY_VERIFY(!vm.loading());
        QVERIFY(toasts().contains(QStringLiteral("Failed to remove competitor")));
        // The person is still shown, where it was, with both channels.
        QCOMPARE(vm.rows()->count(), 2);
        QCOMPARE(vm.rows()->idAt(0), QStringLiteral("p1"));
        QCOMPARE(vm.rows()->record("p1").toMap().value("channelCount").toString(), QStringLiteral("2 channels tracked"));
    }

    void competitorRemovedWhole()
    {
        Answers answers;
        CompetitorsPageViewModel vm;
        auto gone = std::make_shared<bool>(false);
        vm.setCallsForTesting(
            [gone]() -> QCoro::Task<std::optional<QList<CompetitorPerson>>> {
                if (*gone)
                    co_return QList<CompetitorPerson>{};
                co_return QList<CompetitorPerson>{personOf("p1", "Ada", {"a1"})};
            },
            [gone](QString) -> QCoro::Task<bool> {
                *gone = true;
                co_return true;
            });
        vm.start();
        QTRY_COMPARE(vm.rows()->count(), 1);
        vm.remove(QStringLiteral("p1"));
        QCOMPARE(vm.rows()->count(), 0);  // at once
        QTRY_VERIFY(toasts().contains(QStringLiteral("Removed Ada")));
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.rows()->count(), 0);
        QVERIFY(vm.empty());
    }

    void competitorsFailedLoadIsAnError()
    {
        CompetitorsPageViewModel vm;
        vm.setCallsForTesting([]() -> QCoro::Task<std::optional<QList<CompetitorPerson>>> { co_return std::nullopt; },
                              [](QString) -> QCoro::Task<bool> { co_return true; });
        vm.start();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), CompetitorsPageViewModel::loadFailedText);
        QVERIFY(!vm.empty());
    }

    // The named add dialog's title and hint say what one of the category is called, as the scope
    // column does; the category comes as sent, in any case.
    void operatesDialogNamesOneOfTheCategory_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("noun");
        QTest::newRow("organization") << "ORGANIZATION"
                                      << "branch";
        QTest::newRow("place, lower case") << "place"
                                           << "site";
        QTest::newRow("farm") << "Farm"
                              << "farm";
        QTest::newRow("region") << "REGION"
                                << "constituency";
        QTest::newRow("none") << ""
                              << "place";
        QTest::newRow("unknown") << "ORCHARD"
                                 << "place";
    }
    void operatesDialogNamesOneOfTheCategory()
    {
        QFETCH(QString, category);
        QFETCH(QString, noun);
        OperatesAddDialogModel dialog;
        dialog.setCategory(category);
        QCOMPARE(dialog.noun(), noun);
    }

    void addDialogSaysTheSplit_data()
    {
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("closed");
        QTest::newRow("one fails") << QStringList{"YOUTUBE"} << "Added 2, 1 failed" << true;
        QTest::newRow("all added") << QStringList{} << "Added 3 channels" << true;
        QTest::newRow("none added") << QStringList{"TWITTER", "INSTAGRAM", "YOUTUBE"}
                                    << "Failed to add competitor / Please try again." << false;
    }
    void addDialogSaysTheSplit()
    {
        QFETCH(QStringList, failing);
        QFETCH(QString, toast);
        QFETCH(bool, closed);
        CompetitorAddDialogModel dialog;
        QStringList sent;
        dialog.setAddForTesting([&](QString platform, QString handle, std::optional<QString> label) -> QCoro::Task<bool> {
            sent << platform + ":" + handle + ":" + label.value_or("-");
            co_return !failing.contains(platform);
        });
        QSignalSpy added(&dialog, &CompetitorAddDialogModel::added);
        dialog.setLabel(QStringLiteral("  Main rival "));
        QVERIFY(!dialog.canAdd());  // the label alone does not enable it
        QCOMPARE(dialog.editChannel("TWITTER", "@"), QString());
        QVERIFY(!dialog.canAdd());
        QCOMPARE(dialog.editChannel("INSTAGRAM", "HTTPS://WWW.instagram.com/acme/?x"), QStringLiteral("acme"));
        dialog.editChannel("TWITTER", " @acme/ ");
        dialog.editChannel("YOUTUBE", "acmetv");
        QVERIFY(dialog.canAdd());
        dialog.submit();
        QTRY_VERIFY(!dialog.busy());
        QCOMPARE(sent, (QStringList{"TWITTER:acme:Main rival", "INSTAGRAM:acme:Main rival", "YOUTUBE:acmetv:Main rival"}));
        QCOMPARE(toasts().value(0), toast);
        QCOMPARE(added.count(), closed ? 1 : 0);
        if (!closed)
            QVERIFY(dialog.canAdd());  // the entries stay for another try
    }

    void detailFiltersByPlatformsWithActivity()
    {
        CompetitorDetailViewModel vm;
        const QDateTime now(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
        vm.setClockForTesting([now] { return now; });
        CompetitorDetail d;
        d.person = personOf("p1", "Ada", {"a1"});
        d.person.accounts << CompetitorAccount{"a2", "LINKEDIN", "in/ada", QStringLiteral("Main rival"), {}, {}};
        d.activityWindowHours = 36;
        auto item = [&](const char* platform, int daysAgo) {
            CompetitorActivityItem i;
            i.title = QString::fromLatin1(platform);
            i.platform = QString::fromLatin1(platform);
            i.source = QStringLiteral("NEW_TWEET");
            i.createdAt = now.addDays(-daysAgo);
            return i;
        };
        d.activity = {item("twitter", 30), item("TWITTER", 37)};
        auto answer = std::make_shared<std::optional<CompetitorDetail>>(d);
        vm.setFetchForTesting([answer](QString) -> QCoro::Task<std::optional<CompetitorDetail>> { co_return *answer; });
        vm.start(QStringLiteral("p1"));
        QTRY_VERIFY(vm.loaded());
        QCOMPARE(vm.trackedLine(), QStringLiteral("2 channels tracked across 2 platforms"));
        QCOMPARE(vm.label(), QStringLiteral("Main rival"));
        QCOMPARE(vm.activityHeading(), QStringLiteral("· last 2 days"));
        QCOMPARE(vm.availablePlatforms(), (QStringList{"ALL", "TWITTER"}));  // no chip for LinkedIn
        QCOMPARE(vm.activity().size(), 2);
        QCOMPARE(vm.activity()[0].toMap().value("line").toString(), QStringLiteral("Tweet · 4w ago"));
        QCOMPARE(vm.activity()[1].toMap().value("line").toString(), QStringLiteral("Tweet · 1mo ago"));
        QCOMPARE(
            QString::fromStdString(vm.snapshotEnvelope()->dump()),
            QStringLiteral(
                R"({"id":"p1","name":"Ada","platforms":["TWITTER","LINKEDIN"],"trackedAccountCount":2,"recentActivityCount":2,"activityWindowHours":36})"));

        vm.setFilter(QStringLiteral("INSTAGRAM"));
        QCOMPARE(vm.emptyActivityText(), QStringLiteral("No activity matches the current filter."));
        answer->value().activity.clear();
        vm.reload();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.filter(), QStringLiteral("INSTAGRAM"));  // kept over a reload
        QCOMPARE(vm.emptyActivityText(), QStringLiteral("No activity from this competitor in the last 2 days."));
        QVERIFY(vm.chips().isEmpty());

        *answer = std::nullopt;
        vm.reload();
        QTRY_VERIFY(!vm.loading());
        QVERIFY(vm.loaded());  // what was shown stays; the failure is told once
    }

    void sectionPutsBackOnlyItsOwnFailedRow()
    {
        Answers answers;
        CompetitorsSectionModel section;
        QList<Competitor> rows{
            {"a1", "p1", "TWITTER", "ada", "Ada"}, {"a2", "p1", "YOUTUBE", "Ada", "Ada"}, {"b1", "p2", "LINKEDIN", "bo", "Bo"}};
        auto pending = std::make_shared<QMap<QString, bool>>();
        section.setCallsForTesting([rows]() -> QCoro::Task<QList<Competitor>> { co_return rows; },
                                   [](QString, QString, std::optional<QString>) -> QCoro::Task<bool> { co_return true; },
                                   [](QString id) -> QCoro::Task<bool> { co_return id != QLatin1String("a1"); });
        section.reload();
        QTRY_COMPARE(section.rows()->count(), 3);
        QCOMPARE(section.rows()->record("a2").toMap().value("tag").toString(), QStringLiteral("youtube"));
        QVERIFY(!section.rows()->record("a2").toMap().value("showName").toBool());  // handle equals the name
        section.remove(QStringLiteral("b1"));
        QTRY_COMPARE(section.rows()->count(), 2);
        section.remove(QStringLiteral("a1"));
        QTRY_VERIFY(toasts().contains(QStringLiteral("Failed to remove competitor / Please try again.")));
        QCOMPARE(section.rows()->rows().size(), 2);
        QCOMPARE(section.rows()->idAt(0), QStringLiteral("a1"));
        QVERIFY(!section.rows()->contains(QStringLiteral("b1")));
        QCOMPARE(answers.asked.value(1), QStringLiteral("Remove Competitor | Remove ada from your competitors?"));
    }

    void sectionAddsAsTyped()
    {
        CompetitorsSectionModel section;
        QStringList sent;
        section.setCallsForTesting([]() -> QCoro::Task<QList<Competitor>> { co_return QList<Competitor>{}; },
                                   [&](QString platform, QString handle, std::optional<QString> label) -> QCoro::Task<bool> {
                                       sent << platform + ":" + handle + ":" + label.value_or("-");
                                       co_return true;
                                   },
                                   [](QString) -> QCoro::Task<bool> { co_return true; });
        QSignalSpy done(&section, &CompetitorsSectionModel::addSucceeded);
        section.add(QStringLiteral("LINKEDIN"), QStringLiteral("   "), {});
        QCOMPARE(sent.size(), 0);  // a blank handle does nothing
        section.add(QStringLiteral("LINKEDIN"), QStringLiteral(" @in/ada "), QStringLiteral(" "));
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(sent, QStringList{"LINKEDIN:@in/ada:-"});
        QVERIFY(toasts().isEmpty());
    }
};

APP_TEST_CLASS(WatchingViewModelsTest)

#include "test_watching_view_models.moc"
