// The templates page's and the form's view models against the local service: the sync's rate
// limit and summary, removal and the lists still out when it happens, the first load's failure,
// and the form's one request per save with the answer's own message on failure.
#include "pages/messaging_templates/whatsapp_template_form_view_model.h"
#include "pages/messaging_templates/whatsapp_templates_view_model.h"
#include "services/dio_client.h"
#include "services/user_questions.h"
#include "held_last.h"
#include "signed_in_service.h"
#include "test_main.h"

#include <QtTest/QtTest>

namespace {
int countOf(LocalServiceFixture& service, const QString& method, const QString& path)
{
    // The path must match in full, so "/messaging/templates/sync" is not counted among the lists
    // at "/messaging/templates". Every entry since the last sign-in counts, and the cases expect
    // totals, not differences.
    int n = 0;
    for (const auto& e : service.journal())
        if (QString::fromStdString(e["method"].get<std::string>()) == method &&
            QString::fromStdString(e["path"].get<std::string>()) == path)
            ++n;
    return n;
}
// Everything the list shows, as its names.
QStringList names(const WhatsAppTemplatesViewModel& vm)
{
    // Row order is kept, though the cases only ask whether a name is in the list.
    QStringList out;
    for (const auto& r : vm.templates()->rows())
        out << r.toMap().value(QStringLiteral("name")).toString();
    return out;
}
}  // namespace

// The clock, the time of the last sync and the question handler are shared by all view models, not
// held by each one. The class replaces them for its run and puts them back at the end; a case that
// wants no automatic sync calls lastSyncJustNow() before start().
class TemplatePagesTest : public QObject {
    Q_OBJECT
    SignedInService s;
    // Milliseconds of a clock that moves only when a case adds to it. It is not set back between
    // cases, so a case must reason from its current value and not from the starting one.
    qint64 now = 1'000'000;
    UserQuestions::Asker previousAsker;

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(s.start(&why), qPrintable(why));
        // The function captures this object but is kept by the class, so cleanupTestCase() has to
        // take it away before the object is gone.
        WhatsAppTemplatesViewModel::setClockForTesting([this] { return now; });
        // Every question is answered yes at once, so remove() goes on without anyone to press a
        // button. The earlier handler is kept for cleanupTestCase().
        previousAsker = UserQuestions::install([](UserQuestion) -> QCoro::Task<bool> { co_return true; });
    }
    void init()
    {
        s.signInAfresh();
        // Without a remembered sync the next opening syncs by itself; the time left by one case
        // would otherwise decide what the next one sends.
        WhatsAppTemplatesViewModel::forgetLastSyncForTesting();
    }
    void cleanupTestCase()
    {
        UserQuestions::install(previousAsker);
        WhatsAppTemplatesViewModel::setClockForTesting({});
        s.stop();
    }

    // The times in seconds: a sync at 0, none at 119, a manual one at 119, none at 238, and one at
    // 239, which is 120 after the manual one. Each view model lives in its own scope, as a page
    // opened and closed would, so the window must outlast the page.
    void openingsSyncOncePer120Seconds()
    {
        {
            WhatsAppTemplatesViewModel first;
            first.start();
            QTRY_COMPARE(countOf(*s.service, "GET", "/messaging/templates"), 2);  // the list, and again after the sync
            QCOMPARE(countOf(*s.service, "POST", "/messaging/templates/sync"), 1);
            QTRY_COMPARE(first.templates()->count(), 8);  // the answer counted by the service is applied a moment later
        }
        now += 119'000;
        {
            WhatsAppTemplatesViewModel second;
            second.start();
            QTRY_COMPARE(countOf(*s.service, "GET", "/messaging/templates"), 3);
            // The journal has the request before the view model has its answer. Waiting for the
            // load to end gives a wrongly started sync the time to show up in the next count.
            QTRY_VERIFY(!second.loading());
            QCOMPARE(countOf(*s.service, "POST", "/messaging/templates/sync"), 1);
            // A manual sync restarts the window.
            second.sync();
            // The manual sync reads the list again when it is done, which makes the fourth GET.
            QTRY_COMPARE(countOf(*s.service, "GET", "/messaging/templates"), 4);
        }
        // Now 238 seconds after the first sync but 119 after the manual one. A window still
        // counted from the first would sync here.
        now += 119'000;
        {
            WhatsAppTemplatesViewModel third;
            third.start();
            QTRY_COMPARE(countOf(*s.service, "GET", "/messaging/templates"), 5);
            QTRY_VERIFY(!third.loading());
            // Two so far: the first opening's and the manual one.
            QCOMPARE(countOf(*s.service, "POST", "/messaging/templates/sync"), 2);
        }
        // This brings the distance to exactly 120'000, so the limit itself already allows a sync.
        now += 1'000;
        WhatsAppTemplatesViewModel fourth;
        fourth.start();
        QTRY_COMPARE(countOf(*s.service, "POST", "/messaging/templates/sync"), 3);
    }

    void checkStatusShowsTheSummaryForAWhile()
    {
        // It keeps start() from syncing, so the plan set below is met by the manual sync and the
        // count of one holds.
        lastSyncJustNow();
        WhatsAppTemplatesViewModel vm;
        // The summary stays until the test ends its hold, so a slow look never misses it.
        vm.setMessageHoldForTesting(600000);
        vm.start();
        QTRY_VERIFY(!vm.loading());
        // This test route tells the service what its next sync shall find: one template turned
        // down, which gives the "1 updated" in the summary.
        s.service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/messaging/templates/sync-plan"),
                           {{"brand", "mendara"},
                            {"owner", "usr-mendara-owner"},
                            {"moves", ordered_json::array({{{"templateName", "winter_surgeries_invite"},
                                                            {"status", "REJECTED"},
                                                            {"rejectionReason", "Looks like spam"}}})}});
        vm.sync();
        // The flag must be up as soon as sync() returns, for it is what makes the second press do
        // nothing.
        QVERIFY(vm.syncing());
        vm.sync();  // pressed again while it runs: nothing
        QTRY_COMPARE(vm.syncMessage(), QStringLiteral("1 updated from WhatsApp"));
        // Polled on its own, as the row changes only with the list read after the sync.
        QTRY_COMPARE(vm.templates()->record(QStringLiteral("tpl-mendara-winter")).toMap().value("statusLabel").toString(),
                     QStringLiteral("Not approved"));
        QCOMPARE(countOf(*s.service, "POST", "/messaging/templates/sync"), 1);
        QCOMPARE(vm.syncMessage(), QStringLiteral("1 updated from WhatsApp"));
        vm.endMessageHoldForTesting();
        QTRY_COMPARE(vm.syncMessage(), QString());

        s.service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/messaging/templates/sync"), 502,
                          {{"status", "error"}, {"message", "Bad gateway"}});
        // A window is up: the client would show its own failure toast.
        QObject window;
        DioClient::appContext = &window;
        // Declared after `window`, so it runs first and the client does not keep a pointer to a
        // destroyed object. It also runs when a failed check returns early.
        const auto unmount = qScopeGuard([] { DioClient::appContext = nullptr; });
        ToastQueue::instance().clearHistory();
        vm.sync();
        QTRY_VERIFY(!vm.syncing());
        // A failed sync leaves no summary behind; the toast is its only message.
        QCOMPARE(vm.syncMessage(), QString());
        QTRY_VERIFY(SignedInService::toastTitles().contains(WhatsAppTemplatesViewModel::syncFailedText));
        // Said once: the client's own failure toast stays away.
        QCOMPARE(SignedInService::toastTitles(), QStringList{WhatsAppTemplatesViewModel::syncFailedText});
    }

    void aFailedFirstLoadIsAnError()
    {
        // An automatic sync would read the list a second time and could cover up the failed first
        // load.
        lastSyncJustNow();
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/messaging/templates"), 500,
                          {{"status", "error"}, {"message", "down"}});
        WhatsAppTemplatesViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), WhatsAppTemplatesViewModel::loadFailedText);
        // A failed load is not an empty list: were empty() true here, the page could say there are
        // no templates when it does not know.
        QVERIFY(!vm.empty());
        vm.reload();
        // The scripted 500 served one request, so this reload gets the real list, and its success
        // must also clear the error.
        QTRY_COMPARE(vm.templates()->count(), 8);
        QCOMPARE(vm.errorMessage(), QString());
    }

    // A list asked before a removal answers after it: it must not bring the template back.
    void aListAskedBeforeARemovalIsDropped()
    {
        lastSyncJustNow();
        WhatsAppTemplatesViewModel vm;
        vm.start();
        QTRY_COMPARE(vm.templates()->count(), 8);
        // The service makes up this answer while the template still exists and then holds it back,
        // so it is out of date by the time it is released.
        s.service->script(ordered_json{
            {"role", "api"}, {"method", "GET"}, {"path", "/messaging/templates"}, {"passThrough", true}, {"held", true}});
        vm.reload();
        QTRY_COMPARE(countOf(*s.service, "GET", "/messaging/templates"), 2);
        // The old list has to be held before the removal starts; otherwise it could arrive first
        // and the case would test nothing.
        QTRY_COMPARE(s.service->heldCount(), 1);
        vm.remove(QStringLiteral("tpl-mendara-draft"));
        QTRY_VERIFY(!names(vm).contains(QStringLiteral("newsletter_teaser")));
        QTRY_COMPARE(countOf(*s.service, "DELETE", "/messaging/templates/tpl-mendara-draft"), 1);
        // The slow list (its answer still holds the template) comes after the removal and any list
        // asked after it.
        QVERIFY(apptest::releaseHeldLast(*s.service));
        QTRY_VERIFY(!vm.loading());
        QVERIFY(!names(vm).contains(QStringLiteral("newsletter_teaser")));
        // Eight less the removed one. The count also shows that the late answer was dropped
        // without taking other rows along.
        QCOMPARE(vm.templates()->count(), 7);
    }

    void removalRefusedKeepsTheRow()
    {
        lastSyncJustNow();
        WhatsAppTemplatesViewModel vm;
        vm.start();
        QTRY_COMPARE(vm.templates()->count(), 8);
        // The HTTP status is 200, yet this must count as a refusal: the view model goes by what
        // the body says. The ":id" in the path stands for any template.
        s.service->script(QStringLiteral("api"), QStringLiteral("DELETE"), QStringLiteral("/messaging/templates/:id"), 200,
                          {{"status", "ok"}});
        ToastQueue::instance().clearHistory();
        vm.remove(QStringLiteral("tpl-mendara-draft"));
        QTRY_VERIFY(
            SignedInService::toastTitles().contains(QStringLiteral("I had trouble removing that template. Please try again.")));
        // All eight rows are there after the failure, so the user can try the removal again.
        QCOMPARE(vm.templates()->count(), 8);
    }

    void rowsSayWhatCanBeDone()
    {
        lastSyncJustNow();
        WhatsAppTemplatesViewModel vm;
        vm.start();
        QTRY_COMPARE(vm.templates()->count(), 8);
        auto row = [&](const char* id) { return vm.templates()->record(QString::fromUtf8(id)).toMap(); };
        // A known language code is shown by its name; the next row's pt_BR has none and is shown
        // as it stands.
        QCOMPARE(row("tpl-mendara-order").value("subtitle").toString(), QStringLiteral("English (US) \u00b7 Utility"));
        QCOMPARE(row("tpl-mendara-legacy").value("subtitle").toString(), QStringLiteral("pt_BR \u00b7 Marketing"));
        // A template under review cannot be edited, and its label says why. The draft and the
        // legacy one are closed to editing as well, while the reminder is open.
        QCOMPARE(row("tpl-mendara-winter").value("editLabel").toString(), QStringLiteral("Edit (review in progress)"));
        QCOMPARE(row("tpl-mendara-winter").value("editEnabled").toBool(), false);
        QCOMPARE(row("tpl-mendara-draft").value("editEnabled").toBool(), false);
        QCOMPARE(row("tpl-mendara-legacy").value("editEnabled").toBool(), false);
        QCOMPARE(row("tpl-mendara-reminder").value("editEnabled").toBool(), true);
        // A reason is shown for the flash template alone of these two; the survey's must be empty
        // text, not a placeholder.
        QCOMPARE(row("tpl-mendara-survey").value("rejectionReason").toString(), QString());
        QVERIFY(!row("tpl-mendara-flash").value("rejectionReason").toString().isEmpty());
    }

    void formSendsOneRequestAndTellsTheAnswersMessage()
    {
        WhatsAppTemplateFormViewModel form;
        // An empty QVariant opens the form for a new template; an edit passes a MessageTemplate
        // instead.
        form.start(QVariant());
        form.typeName(QStringLiteral("surgery_booking"));
        form.setBody(QStringLiteral("Hello {{1}}"));
        // The body's {{1}} makes a blank numbered 1, and its example is set under that same
        // number.
        form.setExample(1, QStringLiteral("Sam"));
        ToastQueue::instance().clearHistory();
        QSignalSpy closed(&form, &WhatsAppTemplateFormViewModel::closePage);
        form.submit();
        // The second press comes while the first save is out and must send nothing, which the
        // count of one below confirms.
        form.submit();
        QTRY_VERIFY(!form.busy());
        QCOMPARE(countOf(*s.service, "POST", "/messaging/templates"), 1);
        // After a failure the page stays open with its text, so that the name can be changed and
        // sent again, as happens below.
        QCOMPARE(closed.count(), 0);
        QVERIFY(SignedInService::toastTitles().contains(QStringLiteral("A template named surgery_booking already exists")));
        // The failure has been told by the toast, so the form does not show it a second time.
        QCOMPARE(form.errorMessage(), QString());

        form.typeName(QStringLiteral("surgery_booking_2"));
        form.submit();
        QTRY_COMPARE(closed.count(), 1);
        QVERIFY(SignedInService::toastTitles().contains(QStringLiteral("Template submitted to WhatsApp for review.")));
    }

    // Back pressed while the form's save is on its way: the list read on coming back does not hold
    // the template yet, and shows it once the save lands.
    void aSaveLandingAfterBackShowsInTheList()
    {
        lastSyncJustNow();
        WhatsAppTemplatesViewModel list;
        list.start();
        QTRY_COMPARE(list.templates()->count(), 8);
        list.openCreate();
        // The backend stores the template only once WhatsApp has taken it, just before it answers.
        const ordered_json made{{"id", "tpl-ward"}, {"templateName", "ward_surgery_moved"}, {"category", "UTILITY"},
                                {"language", "en"}, {"status", "PENDING_APPROVAL"},         {"channel", "WHATSAPP"},
                                {"vendor", "meta"}};
        // There is no "passThrough" here: the answer is scripted and the service stores nothing.
        // The record is therefore put in by hand further down, just before the answer is released.
        s.service->script(ordered_json{{"role", "api"},
                                       {"method", "POST"},
                                       {"path", "/messaging/templates"},
                                       {"status", 201},
                                       {"body", {{"status", "success"}, {"data", made}}},
                                       {"held", true}});
        {
            WhatsAppTemplateFormViewModel form;
            form.start(QVariant());
            form.typeName(QStringLiteral("ward_surgery_moved"));
            form.setBody(QStringLiteral("Hello {{1}}, the surgery has moved."));
            form.setExample(1, QStringLiteral("Sam"));
            form.submit();
            // The save must have reached the service before the scope ends, because the form is
            // destroyed there with its request still out.
            QTRY_COMPARE(s.service->heldCount(), 1);
            QVERIFY(!form.hasUnsavedChanges());  // Back asks nothing while the save is out
        }
        // Coming back reads the list again. The save is still held, so this second GET cannot
        // contain the new template.
        list.shownAgain();
        QTRY_COMPARE(countOf(*s.service, "GET", "/messaging/templates"), 2);
        QTRY_VERIFY(!list.loading());
        QVERIFY(!names(list).contains(QStringLiteral("ward_surgery_moved")));
        // The record goes in before the answer is released: the list is read again once the save
        // lands, and it must find the template then.
        s.service->insertRecord(QStringLiteral("message_templates"), made, QStringLiteral("mendara"),
                                QStringLiteral("usr-mendara-owner"));
        QCOMPARE(s.service->releaseHeld(), 1);
        QTRY_VERIFY(names(list).contains(QStringLiteral("ward_surgery_moved")));
        // The eight templates and the new one, which also shows that it was not added twice.
        QCOMPARE(list.templates()->count(), 9);
    }

    void failureTexts()
    {
        auto failure = [](int status, const QByteArray& body) {
            DioResponse r;
            r.statusCode = status;
            r.body = body;
            return DioException(DioExceptionType::badResponse, QStringLiteral("bad response"), r);
        };
        // The service's own message is used when the body is JSON with a "message" that has text
        // in it.
        QCOMPARE(WhatsAppTemplateFormViewModel::failureText(failure(400, "{\"status\":\"error\",\"message\":\"Name taken\"}")),
                 QStringLiteral("Name taken"));
        QCOMPARE(WhatsAppTemplateFormViewModel::failureText(failure(400, "{\"message\":\"\"}")),
                 WhatsAppTemplateFormViewModel::fallbackFailure);
        // The body holds the word "message" but is not JSON, so it must not be searched for text;
        // the user gets the fallback instead of a piece of an error page.
        QCOMPARE(WhatsAppTemplateFormViewModel::failureText(failure(500, "<html>\"message\": \"leak\"</html>")),
                 WhatsAppTemplateFormViewModel::fallbackFailure);
        // An exception that is not an answer from the service gives the fallback too, even when
        // its text looks like a JSON body.
        QCOMPARE(WhatsAppTemplateFormViewModel::failureText(std::runtime_error("{\"message\":\"x\"}")),
                 WhatsAppTemplateFormViewModel::fallbackFailure);
    }

    void editingAnApprovedTemplateLocksItsCategory()
    {
        lastSyncJustNow();
        WhatsAppTemplatesViewModel list;
        QVariant opened;
        // It stands in for the page that would open the form. The signal arrives during
        // openEdit(), which is why the next check does not poll.
        connect(&list, &WhatsAppTemplatesViewModel::openForm, this, [&](const QVariant& extra) { opened = extra; });
        list.start();
        QTRY_COMPARE(list.templates()->count(), 8);
        list.openEdit(QStringLiteral("tpl-mendara-order"));
        QVERIFY(opened.canConvert<MessageTemplate>());

        WhatsAppTemplateFormViewModel form;
        form.start(opened);
        QVERIFY(form.isEdit());
        QVERIFY(form.isApproved());
        // typeName() returns the name the form keeps. An approved template's name is fixed, so the
        // typed one is ignored and the old one comes back.
        QCOMPARE(form.typeName(QStringLiteral("renamed")), QStringLiteral("surgery_booking"));
        form.setCategory(QStringLiteral("MARKETING"));
        QCOMPARE(form.category(), QStringLiteral("UTILITY"));
        // The blanks come from the stored body's {{1}} and {{2}}; both need a new example before
        // the save.
        QCOMPARE(form.blanks(), (QList<int>{1, 2}));
        QCOMPARE(form.exampleOf(1), QString());  // stored examples are not loaded
        QCOMPARE(form.buttons().size(), 2);
        QVERIFY(form.headerOn());
        form.setExample(1, QStringLiteral("Ann"));
        form.setExample(2, QStringLiteral("B-2"));
        QSignalSpy closed(&form, &WhatsAppTemplateFormViewModel::closePage);
        form.submit();
        QTRY_COMPARE(closed.count(), 1);
        ordered_json body;
        for (const auto& e : s.service->journal())
            if (e["method"] == "PUT")
                body = e["body"];
        // Order matters here as well: "content" comes first, and two keys in all means that the
        // locked fields are not sent along.
        QCOMPARE(QString::fromStdString(body.begin().key()), QStringLiteral("content"));
        QCOMPARE(body.size(), size_t(2));
        list.shownAgain();
        // Saving an approved template puts it back under review, so the list has to be read again
        // to show the new status.
        QTRY_COMPARE(list.templates()->record(QStringLiteral("tpl-mendara-order")).toMap().value("status").toString(),
                     QStringLiteral("PENDING_APPROVAL"));
    }

private:
    // The automatic sync has just run: an opening does not sync.
    void lastSyncJustNow() { WhatsAppTemplatesViewModel::setLastSyncForTesting(now); }
};

APP_TEST_CLASS(TemplatePagesTest)

#include "test_template_pages.moc"
