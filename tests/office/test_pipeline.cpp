// The pipeline page's view model against the local service: the bakery leader's seeded prospects
// (keys as the assistant wrote them) in follow-up order with their card texts, and which state a
// missing subject, an empty observation or a failed read ends in.
#include "pages/office/pipeline_page/pipeline_page_view_model.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

#include <stdexcept>

namespace {
// The seeded rows are dated around 17 December 2026; the view model reads the day from this.
QDateTime seedToday() { return QDateTime(QDate(2026, 12, 17), QTime(12, 0)); }

QStringList field(const QVariantList& rows, const char* key)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.toMap().value(QLatin1String(key)).toString();
    return out;
}
}  // namespace

class TestPipeline : public QObject {
    Q_OBJECT
    SignedInService fx;

    void signInAs(const QString& userId)
    {
        fx.env->secureStore->values.insert(QStringLiteral("access_token"),
                                           fx.service->issueToken(userId, QStringLiteral("mendara")));
    }

private slots:
    void initTestCase() { fx.startForSuite(SignedInService::NoService::Skips); }
    void init() { fx.signInAfresh(); }
    void cleanupTestCase() { fx.stop(); }

    // Dated prospects first, earliest first; each card's chips, meta line and next action.
    void rowsInFollowUpOrder()
    {
        signInAs(QStringLiteral("usr-mendara-leader2"));
        PipelinePageViewModel vm;
        vm.setClockForTesting(seedToday);
        apptest::waitForOrThrow(vm.reload());
        QCOMPARE(vm.errorMessage(), QString());
        QVERIFY(!vm.empty());
        const QVariantList rows = vm.rows();
        QCOMPARE(rows.size(), 6);
        const QStringList names = field(rows, "name");
        QCOMPARE(names.mid(0, 4), (QStringList{"Mireille Fontaine", "Hotel Arden", "Sam Okafor", "Greta Lind"}));
        // Undated ones come last, in no particular order among themselves.
        QCOMPARE(QSet<QString>(names.begin() + 4, names.end()), (QSet<QString>{"Riverside School", "Unnamed prospect"}));

        const QString dot = QStringLiteral(" \u00B7 ");
        const QMap<QString, QVariantMap> byName = [&] {
            QMap<QString, QVariantMap> m;
            for (const auto& r : rows)
                m.insert(r.toMap().value("name").toString(), r.toMap());
            return m;
        }();
        struct Card {
            QString name;
            bool overdue;
            QString stage, meta, next;
        };
        const QList<Card> cards = {
            {"Mireille Fontaine", true, "Proposal",
             "Caf\u00E9 Lumi\u00E8re" + dot + "Follow up was Yesterday" + dot + "Last touch 6d ago",
             "Next: Send the wholesale price list"},
            {"Hotel Arden", false, "Negotiation", "Arden Group" + dot + "Follow up Today" + dot + "Last touch 2d ago",
             "Next: Confirm the croissant order size"},
            {"Sam Okafor", false, "Qualified", "Okafor Catering" + dot + "Follow up 19 Dec" + dot + "Last touch 16d ago",
             "Next: Tasting on Friday"},
            {"Greta Lind", false, "Proposal", "Lind & Daughters" + dot + "Follow up 8 Jan" + dot + "Last touch 18d ago",
             "Next: Follow up after the holidays"},
            // No dates, no company, a blank next action: the name line alone.
            {"Riverside School", false, "Lead", "", ""},
            // An unreadable first follow-up key is not passed over for the next one.
            {"Unnamed prospect", false, "", "Unnamed deli", ""},
        };
        for (const auto& c : cards) {
            const QVariantMap r = byName.value(c.name);
            QVERIFY2(!r.isEmpty(), qPrintable(c.name));
            QCOMPARE(r.value("overdue").toBool(), c.overdue);
            QCOMPARE(r.value("stage").toString(), c.stage);
            QCOMPARE(r.value("meta").toString(), c.meta);
            QCOMPARE(r.value("next").toString(), c.next);
        }

        // The service was asked for the sales subject's prospect rows.
        bool asked = false;
        for (const auto& entry : fx.service->journal()) {
            const QString target = QString::fromStdString(entry.value("target", ""));
            if (target.startsWith("/dashboard/widget-observations?"))
                asked = target.contains("subjectId=sub-leader2-bakery") && target.contains("sector=sales") &&
                        target.contains("templateName=prospects");
        }
        QVERIFY(asked);
    }

    // What the page shows for each answer: a failed read is the error state (with its retry),
    // never the empty one; no sales subject and a subject without rows are both empty.
    void loadStates_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("failPath");
        QTest::addColumn<QString>("rowsBody");
        QTest::addColumn<QString>("state");
        QTest::newRow("no sales subject") << "usr-mendara-owner"
                                          << ""
                                          << ""
                                          << "empty";
        QTest::newRow("subject without rows") << "usr-mendara-leader2"
                                              << ""
                                              << R"({"rows":[]})"
                                              << "empty";
        QTest::newRow("reply without rows") << "usr-mendara-leader2"
                                            << ""
                                            << R"({"subjectId":"x"})"
                                            << "empty";
        QTest::newRow("rows in a data envelope") << "usr-mendara-leader2"
                                                 << ""
                                                 << R"({"data":{"rows":[{"name":"A"}]}})"
                                                 << "empty";
        QTest::newRow("subjects read fails") << "usr-mendara-leader2"
                                             << "/user/operates-subjects"
                                             << ""
                                             << "error";
        QTest::newRow("rows read fails") << "usr-mendara-leader2"
                                         << "/dashboard/widget-observations"
                                         << ""
                                         << "error";
        QTest::newRow("seeded rows") << "usr-mendara-leader2"
                                     << ""
                                     << ""
                                     << "content";
    }
    void loadStates()
    {
        QFETCH(QString, user);
        QFETCH(QString, failPath);
        QFETCH(QString, rowsBody);
        QFETCH(QString, state);
        signInAs(user);
        if (!failPath.isEmpty())
            fx.service->script(QStringLiteral("api"), QStringLiteral("GET"), failPath, 500,
                               {{"status", "error"}, {"message", "Server error"}});
        if (!rowsBody.isEmpty())
            fx.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/dashboard/widget-observations"),
                               200, ordered_json::parse(rowsBody.toStdString()));
        PipelinePageViewModel vm;
        vm.setClockForTesting(seedToday);
        apptest::waitForOrThrow(vm.reload());
        QVERIFY(!vm.loading());
        const QString shown = !vm.errorMessage().isEmpty() ? "error" : vm.empty() ? "empty" : "content";
        QCOMPARE(shown, state);
        if (state == "error") {
            // The failure's own text, not a generic one.
            QCOMPARE(vm.errorMessage(), QStringLiteral("Bad response: status code 500"));
            QVERIFY(vm.rows().isEmpty());
            // "Try again" once the service answers.
            apptest::waitForOrThrow(vm.reload());
            QCOMPARE(vm.errorMessage(), QString());
            QCOMPARE(vm.rows().size(), 6);
        } else if (state == "empty") {
            QVERIFY(vm.rows().isEmpty());
        }
    }

    // The error card's text is what the failed read said; a failure without a text falls back to
    // the card's own sentence. A failed reload keeps the rows it had on screen, under the notice
    // that the page could not refresh.
    void failureText_data()
    {
        QTest::addColumn<QString>("thrown");
        QTest::addColumn<QString>("shown");
        QTest::newRow("own text") << "Connection refused"
                                  << "Connection refused";
        QTest::newRow("blank text") << "  "
                                    << "Something went wrong.";
    }
    void failureText()
    {
        QFETCH(QString, thrown);
        QFETCH(QString, shown);
        PipelinePageViewModel vm;
        bool fail = true;
        vm.setFetchForTesting([&fail, thrown]() -> QCoro::Task<PipelineData> {
            if (fail)
                throw std::runtime_error(thrown.toStdString());
            PipelineData data;
            data.hasSalesSubject = true;
            PipelineProspect prospect;
            prospect.name = QStringLiteral("Ada");
            data.prospects << prospect;
            co_return data;
        });
        apptest::waitForOrThrow(vm.reload());
        QVERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), shown);
        fail = false;
        apptest::waitForOrThrow(vm.reload());
        QCOMPARE(vm.errorMessage(), QString());
        QCOMPARE(vm.rows().size(), 1);
        fail = true;
        apptest::waitForOrThrow(vm.reload());
        QVERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), QString());
        QCOMPARE(vm.refreshNotice(), AsyncViewModel::refreshFailedNotice);
        QCOMPARE(vm.rows().size(), 1);
        fail = false;
        apptest::waitForOrThrow(vm.reload());
        QCOMPARE(vm.refreshNotice(), QString());
    }

    // The overdue mark follows the local calendar day, not the hours: a follow-up dated today is
    // due, whatever the time; one dated yesterday is overdue even a minute after midnight.
    void overdueByCalendarDay_data()
    {
        QTest::addColumn<QString>("followUp");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("overdue");
        QTest::addColumn<QString>("meta");
        QTest::newRow("yesterday, just after midnight")
            << "2026-12-16" << QDateTime(QDate(2026, 12, 17), QTime(0, 1)) << true << "Follow up was Yesterday";
        QTest::newRow("today, late evening")
            << "2026-12-17T08:00:00" << QDateTime(QDate(2026, 12, 17), QTime(23, 59)) << false << "Follow up Today";
        QTest::newRow("tomorrow") << "2026-12-18" << seedToday() << false << "Follow up Tomorrow";
        QTest::newRow("last month") << "2026-11-03" << seedToday() << true << "Follow up was 3 Nov";
    }
    void overdueByCalendarDay()
    {
        QFETCH(QString, followUp);
        QFETCH(QDateTime, now);
        QFETCH(bool, overdue);
        QFETCH(QString, meta);
        const auto prospect = PipelineProspect::fromRow(
            ordered_json{{"contact_name", "P"}, {"next_follow_up_date", followUp.toStdString()}});
        const QVariantMap row = PipelinePageViewModel::row(prospect, now);
        QCOMPARE(row.value("overdue").toBool(), overdue);
        QCOMPARE(row.value("meta").toString(), meta);
    }
};

APP_TEST_CLASS(TestPipeline)
#include "test_pipeline.moc"
