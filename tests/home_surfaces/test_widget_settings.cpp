// The "Tune this widget" form: which settings a save sends, which answers count as success, and
// what a failure shows; then one save through the local service, which stores it and refuses
// another user's widget.
#include "home_widgets/home_widget_fixture.h"
#include "services/dio_client.h"
#include "test_main.h"
#include "widgets/home_v2/widget_settings_sheet_model.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTest>

using homewidgets::wait;
using nlohmann::ordered_json;

namespace {
// Builds the map that setSettings() takes. Focus and policy are QVariant so that a case can pass
// no value or a number as well as a text; without a subject the key is left out altogether.
QVariantMap settings(const QVariant& focus, const QVariant& policy, bool withSubject)
{
    QVariantMap m{{QStringLiteral("widgetInstanceId"), QStringLiteral("wi-1")},
                  {QStringLiteral("synthesisFocus"), focus},
                  {QStringLiteral("actionPolicy"), policy}};
    if (withSubject)
        m.insert(QStringLiteral("subject"), QVariantMap{{QStringLiteral("id"), QStringLiteral("sub-1")},
                                                        {QStringLiteral("name"), QStringLiteral("Ward 4")}});
    return m;
}
DioResponse answer(int status, const QByteArray& body = "{}")
{
    DioResponse r;
    r.statusCode = status;
    r.body = body;
    return r;
}
}  // namespace

// Each case builds its own model. Where a save runs without the service, setPatch() replaces the
// transport with a coroutine that gives the answer. The member s is started by
// throughTheLocalService() alone.
class TestWidgetSettings : public QObject {
    Q_OBJECT
    homewidgets::SignedInService s;

private slots:
    // Each row is one edit of the starting values Pricing, Tell me and sub-1 that patch() sets up.
    // The body is the exact JSON expected, so a key missing there must not be sent.
    void patch_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("policy");
        QTest::addColumn<bool>("clearSubject");
        QTest::addColumn<QString>("body");
        QTest::newRow("nothing changed") << "Pricing"
                                         << "Tell me" << false << "{}";
        // Texts are trimmed before they are compared: "Pricing " becomes "Pricing", equals the
        // start and adds no key.
        QTest::newRow("only a trailing blank added") << "Pricing "
                                                     << "Tell me" << false << "{}";
        QTest::newRow("focus changed, trimmed") << "  Stock levels "
                                                << "Tell me" << false << R"({"synthesisFocus":"Stock levels"})";
        // Three blanks trim to nothing, and an emptied text goes out as null. Leaving the key out
        // would mean unchanged.
        QTest::newRow("policy emptied") << "Pricing"
                                        << "   " << false << R"({"actionPolicy":null})";
        QTest::newRow("subject cleared") << "Pricing"
                                         << "Tell me" << true << R"({"subjectId":null})";
        QTest::newRow("all three") << "A"
                                   << "B" << true << R"({"synthesisFocus":"A","actionPolicy":"B","subjectId":null})";
    }
    void patch()
    {
        QFETCH(bool, clearSubject);
        QFETCH(QString, focus);
        QFETCH(QString, policy);
        QFETCH(QString, body);
        const WidgetSettings::Values initial{QStringLiteral("Pricing"), QStringLiteral("Tell me"), QStringLiteral("sub-1")};
        const auto subject = clearSubject ? std::nullopt : initial.subjectId;
        const auto patch = WidgetSettings::buildPatch(initial, focus, policy, subject);
        // The dumped text is compared, so key order counts too: ordered_json keeps insertion
        // order, and the last row expects focus, policy, subject.
        QCOMPARE(QString::fromStdString(patch.dump()), body);
    }
    // A default Values has nothing set, so a blank focus, a null policy and no subject match the
    // start, and no null is sent for a field that was never filled.
    void patchFromNothing()
    {
        // No focus before and an empty area now is no change; a new text is sent.
        QCOMPARE(WidgetSettings::buildPatch({}, QStringLiteral(" "), QString(), std::nullopt).dump(), std::string("{}"));
        QCOMPARE(WidgetSettings::buildPatch({}, QStringLiteral("Eggs"), QString(), std::nullopt).dump(),
                 std::string(R"({"synthesisFocus":"Eggs"})"));
    }

    // The error column decides two checks in save(): the text the form shows, and whether it
    // closes, since an empty error expects one closeRequested and a text expects none.
    void save_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");  // empty: the form closes as saved
        QTest::newRow("200") << 200 << QByteArray("{}") << "";
        QTest::newRow("201") << 201 << QByteArray("{}") << "";
        // A 204 carries no body, so success has to be read from the status and not from parsing
        // the answer.
        QTest::newRow("204") << 204 << QByteArray() << "";
        QTest::newRow("400 with message") << 400 << QByteArray(R"({"message":"Too long","error":"bad"})") << "Too long";
        QTest::newRow("400 with only error") << 400 << QByteArray(R"({"error":"Focus is required"})") << "Focus is required";
        // A message that is the number 5 is not shown; the form falls back to the exception's own
        // text, as it does for the empty body below.
        QTest::newRow("400 message not a text") << 400 << QByteArray(R"({"message":5})") << "Request failed (400)";
        QTest::newRow("500 without body") << 500 << QByteArray() << "Request failed (500)";
    }
    void save()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        WidgetSettingsSheetModel form;
        // The policy is unset before and after, and the subject stays, so the focus is the one key
        // in the patch.
        form.setSettings(settings(QStringLiteral("Pricing"), QVariant(), true));
        QList<ordered_json> sent;
        QStringList paths;
        form.setPatch([&, status, body](QString path, ordered_json b) -> QCoro::Task<DioResponse> {
            sent << b;
            paths << path;
            // The client lets every 2xx through and throws for the rest, as the shared one does.
            if (status < 200 || status > 299)
                throw DioException(DioExceptionType::badResponse, QStringLiteral("Request failed (%1)").arg(status),
                                   answer(status, body));
            co_return answer(status, body);
        });
        QSignalSpy closed(&form, &WidgetSettingsSheetModel::closeRequested);
        wait(form.onSave(QStringLiteral("Stock"), QString()));
        // The one-element list proves that a single request went out, with the instance id in its
        // path. It also guards sent[0] below, as a failed QCOMPARE leaves the case.
        QCOMPARE(paths, QStringList{QStringLiteral("/dashboard/widget-instance/wi-1")});
        QCOMPARE(sent[0].dump(), std::string(R"({"synthesisFocus":"Stock"})"));
        QFETCH(QString, error);
        QCOMPARE(form.errorText(), error);
        QCOMPARE(closed.size(), error.isEmpty() ? 1 : 0);
        QVERIFY(!form.saving());
    }
    // An edit that trims to the stored text gives an empty patch, so onSave() closes the form
    // without calling the transport.
    void unchangedSaveSendsNothing()
    {
        WidgetSettingsSheetModel form;
        form.setSettings(settings(QStringLiteral("Pricing"), QStringLiteral("Tell me"), true));
        int requests = 0;
        form.setPatch([&](QString, ordered_json) -> QCoro::Task<DioResponse> {
            ++requests;
            co_return answer(200);
        });
        QSignalSpy closed(&form, &WidgetSettingsSheetModel::closeRequested);
        wait(form.onSave(QStringLiteral("Pricing "), QStringLiteral("Tell me")));
        QCOMPARE(requests, 0);
        QCOMPARE(closed.size(), 1);
    }
    void subjectRules()
    {
        WidgetSettingsSheetModel form;
        QVariantMap m = settings(QVariant(), QVariant(), false);
        m.insert(QStringLiteral("subject"),
                 QVariantMap{{QStringLiteral("id"), QString()}, {QStringLiteral("name"), QStringLiteral("X")}});
        form.setSettings(m);
        QVERIFY(!form.hasSubject());  // a subject without an id is none
        // A second setSettings() replaces the first state, so there is a subject again. The number
        // 5 is not turned into a text.
        form.setSettings(settings(5, QVariant(), true));
        QCOMPARE(form.initialFocus(), QString());  // a focus that is no text is none
        QVERIFY(form.hasSubject());
        form.clearSubject();
        QVERIFY(!form.hasSubject());
        QCOMPARE(form.subjectName(), QString());
    }
    void closedWhileSavingShowsNothing()
    {
        WidgetSettingsSheetModel form;
        form.setSettings(settings(QStringLiteral("Pricing"), QVariant(), false));
        form.setPatch([](QString, ordered_json) -> QCoro::Task<DioResponse> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));  // the answer comes after the close
            throw DioException(DioExceptionType::badResponse, QStringLiteral("Request failed (500)"), answer(500));
            co_return answer(500);
        });
        // The task is kept instead of waited on: the sleep suspends the save, so dismiss() runs
        // while the answer is still out.
        auto task = form.onSave(QStringLiteral("Other"), QString());
        form.dismiss();
        wait(std::move(task));
        QCOMPARE(form.errorText(), QString());
    }

    // Without setPatch() the save takes the form's own way to the service. start() has to come
    // before reset(), which already calls the running service.
    void throughTheLocalService()
    {
        QVERIFY(s.start());
        s.reset();
        WidgetSettingsSheetModel form;
        form.setSettings(
            QVariantMap{{QStringLiteral("widgetInstanceId"), QStringLiteral("wi-mendara-reviews")},
                        {QStringLiteral("synthesisFocus"), QStringLiteral("New reviews under four stars")},
                        {QStringLiteral("subject"), QVariantMap{{QStringLiteral("id"), QStringLiteral("sub-owner-ward4")},
                                                                {QStringLiteral("name"), QStringLiteral("Ward 4")}}}});
        form.clearSubject();
        QSignalSpy closed(&form, &WidgetSettingsSheetModel::closeRequested);
        wait(form.onSave(QStringLiteral("Any review at all"), QString()));
        QCOMPARE(form.errorText(), QString());
        QCOMPARE(closed.size(), 1);
        // Counted before the second save, which goes to the same path and would be in the journal
        // too.
        const auto requests = s.requests(QStringLiteral("/dashboard/widget-instance/wi-mendara-reviews"));
        QCOMPARE(requests.size(), 1);

        // Another user's widget is not found.
        s.signInAs(QStringLiteral("usr-mendara-staff"));
        WidgetSettingsSheetModel other;
        other.setSettings(settings(QStringLiteral("x"), QVariant(), false));
        QVariantMap foreign = settings(QStringLiteral("x"), QVariant(), false);
        foreign.insert(QStringLiteral("widgetInstanceId"), QStringLiteral("wi-mendara-reviews"));
        // Replaces the first map and names the widget that was saved just above, so the refusal is
        // about who asks and not about an unknown id.
        other.setSettings(foreign);
        wait(other.onSave(QStringLiteral("y"), QString()));
        QCOMPARE(other.errorText(), QStringLiteral("Widget not found"));
        s.stop();
    }
};

APP_TEST_CLASS(TestWidgetSettings)
#include "test_widget_settings.moc"
