// The brand kits against the local service: the repository's requests (an id holding "/" as one
// encoded segment, the upload's three parts and MIME type) and the service's own checks (a blank
// name, another account's kit, one default at a time, null clearing a key, the team flags); then
// the page's view model: the list's order, creating and saving with their toasts, clearing a
// stored value, set default and remove, a form open while the default moves, uploads that fail,
// fonts stopping at the first failure, and an upload that lands after its card closed.
#include "pages/profile/brand_kit_page_view_model.h"
#include "repositories/brand_kit_repository.h"
#include "services/user_questions.h"
#include "api_as.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace {
// The body of the last journal entry for `method` on a path starting with `prefix`.
ordered_json lastBody(LocalServiceFixture& service, const QString& method, const QString& prefix)
{
    ordered_json found;
    for (const auto& e : service.journal())
        if (QString::fromStdString(e["method"].get<std::string>()) == method &&
            QString::fromStdString(e["path"].get<std::string>()).startsWith(prefix))
            found = e["body"];
    return found;
}
}  // namespace

class BrandKitsTest : public QObject {
    Q_OBJECT
    SignedInService s;
    UserQuestions::Asker previous;
    QTemporaryDir files;
    bool confirm = true;

    QString file(const QString& name, const QByteArray& bytes = "bytes")
    {
        const QString path = files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QList<BrandKit> serviceKits()
    {
        BrandKitRepository repo;
        return apptest::waitForOrThrow(repo.list());
    }
    static QStringList names(const RecordListModel* rows)
    {
        QStringList out;
        for (const auto& r : rows->rows())
            out << r.toMap().value(QStringLiteral("name")).toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(s.start(&why), qPrintable(why));
        QVERIFY(files.isValid());
        previous = UserQuestions::install([this](UserQuestion) -> QCoro::Task<bool> { co_return confirm; });
    }
    void init()
    {
        s.signInAfresh();
        confirm = true;
        BrandKitPageViewModel::setFilePickerForTesting({});
    }
    void cleanupTestCase()
    {
        UserQuestions::install(previous);
        BrandKitPageViewModel::setFilePickerForTesting({});
        s.stop();
    }

    void repositoryRoundTrip()
    {
        BrandKitRepository repo;
        BrandKitValues v;
        v.name = QStringLiteral("X");
        const BrandKit created = apptest::waitForOrThrow(repo.create(v));
        QCOMPARE(created.name, QStringLiteral("X"));
        QCOMPARE(Json::dump(lastBody(*s.service, "POST", "/brand-kits")), QByteArray(R"({"name":"X","isDefault":false})"));

        // A kit id is one encoded segment: a "/" in it cannot reach another route.
        s.service->clearJournal();
        QVERIFY(!apptest::waitForOrThrow(repo.remove(QStringLiteral("a/b"))));
        QCOMPARE(s.service->requestLines("/brand-kits"), QStringList{"DELETE /brand-kits/a%2Fb"});

        QVERIFY(apptest::waitForOrThrow(repo.remove(created.id)));
        QCOMPARE(serviceKits().size(), 2);
    }

    void serviceChecks()
    {
        // A blank name is refused; another account's kit is not found.
        QCOMPARE(apptest::apiAsOwner(*s.service, "POST", "/brand-kits", {{"name", "  "}}).status, 400);
        QCOMPARE(apptest::apiAsOwner(*s.service, "POST", "/brand-kits", {{"isDefault", true}}).status, 400);
        QCOMPARE(apptest::apiAsOwner(*s.service, "POST", "/brand-kits", {{"name", "Y"}, {"fontFileIds", {1}}}).status, 400);
        QCOMPARE(
            apptest::apiAs(*s.service, "usr-mendara-leader2", "PATCH", "/brand-kits/kit-mendara-main", {{"name", "Mine"}}).status,
            404);
        QCOMPARE(apptest::apiAs(*s.service, "usr-mendara-leader2", "DELETE", "/brand-kits/kit-mendara-main").status, 404);

        // One default at a time; a null clears its key.
        const auto patched = apptest::apiAsOwner(*s.service, "PATCH", "/brand-kits/kit-mendara-events",
                                                 {{"isDefault", true}, {"houseTone", nullptr}});
        QCOMPARE(patched.status, 200);
        const auto kits = serviceKits();
        QCOMPARE(std::count_if(kits.begin(), kits.end(), [](const BrandKit& k) { return k.isDefault; }), 1);
        for (const auto& k : kits)
            if (k.id == QLatin1String("kit-mendara-events")) {
                QVERIFY(k.isDefault);
                QVERIFY(!k.houseTone);
            }

        // Inside a team: reading needs the view flag, changing the management flag.
        s.service->insertRecord("team_memberships",
                                {{"id", "tm-brand-viewer"},
                                 {"leaderId", "usr-mendara-owner"},
                                 {"memberUserId", "usr-mendara-leader2"},
                                 {"role", "VIEWER"},
                                 {"status", "ACTIVE"},
                                 {"permissions", {{"brand_kit_view", true}, {"skill_usage", true}}}},
                                "mendara");
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, "usr-mendara-leader2", "GET", "/brand-kits").status, 200);
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, "usr-mendara-leader2", "POST", "/brand-kits", {{"name", "Z"}}).status,
                 403);
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, "usr-mendara-leader2", "PATCH", "/skills/social_image",
                                                {{"isEnabled", true}})
                     .status,
                 403);
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, "usr-mendara-leader2", "GET", "/skills").status, 200);
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, "usr-mendara-staff", "GET", "/brand-kits").status, 403);
    }

    void uploadSendsThreeParts()
    {
        BrandKitRepository repo;
        const QString id = apptest::waitForOrThrow(repo.uploadFile("LOGO.PNG", file("LOGO.PNG"), brandKitAssetMime("LOGO.PNG")));
        QVERIFY(!id.isEmpty());
        const std::string body = lastBody(*s.service, "POST", "/upload/multiple").get<std::string>();
        const auto filesPart = body.find("name=\"files\"");
        const auto type = body.find("name=\"fileType\"");
        const auto meta = body.find("name=\"metadata\"");
        QVERIFY(filesPart != std::string::npos && filesPart < type && type < meta);
        QVERIFY(body.find("Content-Type: image/png") != std::string::npos);
        QVERIFY(body.find("DOCUMENT") != std::string::npos);
        QVERIFY(body.find(R"({"tags":["brand-kit"]})") != std::string::npos);

        // A 413 with only an "error" says that; a file that cannot be read fails before sending.
        s.service->script("api", "POST", "/upload/multiple", 413, {{"error", "Too big"}});
        try {
            apptest::waitForOrThrow(repo.uploadFile("big.png", file("big.png"), "image/png"));
            QFAIL("the upload should fail");
        } catch (const BrandKitUploadException& e) {
            QCOMPARE(e.message, QStringLiteral("Too big"));
        }
        s.service->clearJournal();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 apptest::waitForOrThrow(repo.uploadFile("gone.png", files.filePath("gone.png"), "image/png")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 apptest::waitForOrThrow(repo.uploadFile("a.png", file("a.png"), "not a type")));
        QVERIFY(s.service->requestLines("/upload").isEmpty());
    }

    void pageListsDefaultFirstThenNewest()
    {
        BrandKitPageViewModel vm;
        vm.start();
        QVERIFY(vm.showPlaceholders());
        QTRY_VERIFY(!vm.loading());
        // The events kit changed later, but the default comes first.
        QCOMPARE(names(vm.kits()), (QStringList{"Lindqvist campaign", "Events line"}));
        QVERIFY(!vm.showEmptyState());
    }

    void createTrimsAndPutsFirst()
    {
        BrandKitPageViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        vm.openNewForm();
        QVERIFY(vm.newKit());
        vm.save(BrandKitPageViewModel::newKey);
        QCOMPARE(SignedInService::toastTitles(), QStringList{"Give this kit a name before saving."});
        vm.newKit()->setName(QStringLiteral("  Summer line  "));
        s.service->clearJournal();
        vm.save(BrandKitPageViewModel::newKey);
        QTRY_VERIFY(!vm.newFormOpen());
        QTRY_VERIFY(!vm.busy());
        QCOMPARE(Json::dump(lastBody(*s.service, "POST", "/brand-kits")),
                 QByteArray(R"({"name":"Summer line","isDefault":false})"));
        QVERIFY(SignedInService::toastTitles().contains(QStringLiteral("\"Summer line\" created.")));
        // Not the default: first until the next load, without a reload now.
        QCOMPARE(names(vm.kits()).first(), QStringLiteral("Summer line"));
        QCOMPARE(s.service->requestLines("/brand-kits").filter("GET").size(), 0);
    }

    // A name longer than the service takes: the toast gives the service's reason, and the form
    // keeps what was typed.
    void refusedNameSaysWhy()
    {
        BrandKitPageViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        vm.openNewForm();
        const QString name(2001, QLatin1Char('n'));
        vm.newKit()->setName(name);
        vm.save(BrandKitPageViewModel::newKey);
        QTRY_VERIFY(!SignedInService::toastTitles().isEmpty());
        QTRY_VERIFY(!vm.busy());
        QCOMPARE(SignedInService::toastTitles(),
                 QStringList{"Could not save. Please try again. / Field name is longer than 2000 characters"});
        QVERIFY(vm.newFormOpen());
        QCOMPARE(vm.newKit()->name(), name);
    }

    // Clearing what a stored kit holds reaches the service: "saved." is true.
    void clearingAStoredValueSendsNull()
    {
        BrandKitPageViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        vm.toggleExpand(QStringLiteral("kit-mendara-main"));
        KitEditorState* form = vm.editorFor(QStringLiteral("kit-mendara-main"));
        QVERIFY(form);
        QCOMPARE(form->fileId("logo"), QStringLiteral("logo-mendara"));
        vm.clearSlot(QStringLiteral("kit-mendara-main"), QStringLiteral("logo"));
        form->setLegalFooter(QString());
        form->setPrimaryColor(QString());
        vm.save(QStringLiteral("kit-mendara-main"));
        QTRY_VERIFY(!vm.busy());
        QVERIFY(SignedInService::toastTitles().contains(QStringLiteral("\"Lindqvist campaign\" saved.")));
        const ordered_json sent = lastBody(*s.service, "PATCH", "/brand-kits/");
        QVERIFY(sent.contains("logoFileId") && sent["logoFileId"].is_null());
        QVERIFY(sent["legalFooter"].is_null());
        const auto kits = serviceKits();
        const auto main = std::find_if(kits.begin(), kits.end(), [](const BrandKit& k) { return k.id == "kit-mendara-main"; });
        QVERIFY(!main->logoFileId);
        QVERIFY(!main->legalFooter);
        QCOMPARE(main->color("primary"), QString());
        QCOMPARE(main->color("accent"), QStringLiteral("#D97548"));
        // The card stays open with what was typed; the saved kit is the default: read again.
        QVERIFY(vm.kits()->record("kit-mendara-main").toMap().value("open").toBool());
    }

    void setDefaultAndRemove()
    {
        BrandKitPageViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.menuFor("kit-mendara-main").size(), 2);  // no "Set as default" for the default
        s.service->clearJournal();
        vm.setDefault(QStringLiteral("kit-mendara-events"));
        QTRY_VERIFY(!vm.busy());
        QCOMPARE(Json::dump(lastBody(*s.service, "PATCH", "/brand-kits/")), QByteArray(R"({"isDefault":true})"));
        QVERIFY(SignedInService::toastTitles().contains(QStringLiteral("\"Events line\" is now your default brand kit.")));
        QCOMPARE(names(vm.kits()), (QStringList{"Events line", "Lindqvist campaign"}));
        QVERIFY(!vm.showPlaceholders());  // the reload was silent

        confirm = false;
        s.service->clearJournal();
        vm.remove(QStringLiteral("kit-mendara-main"));
        QTRY_VERIFY(!vm.busy());
        QVERIFY(s.service->requestLines("/brand-kits").filter("DELETE").isEmpty());
        confirm = true;
        vm.remove(QStringLiteral("kit-mendara-main"));
        QTRY_VERIFY(SignedInService::toastTitles().contains(QStringLiteral("\"Lindqvist campaign\" removed.")));
        QTRY_VERIFY(!vm.busy());
        QCOMPARE(names(vm.kits()), QStringList{"Events line"});

        // A removal the service refuses says so once.
        ToastQueue::instance().clearHistory();
        s.service->script("api", "DELETE", "/brand-kits/kit-mendara-events", 500, {{"status", "error"}, {"message", "down"}});
        vm.remove(QStringLiteral("kit-mendara-events"));
        QTRY_VERIFY(!SignedInService::toastTitles().isEmpty());
        QTRY_VERIFY(!vm.busy());
        QCOMPARE(SignedInService::toastTitles(), QStringList{"Could not remove the kit. Please try again."});
    }

    // The default moved to another kit while the old default's form was open: that form no longer
    // says it is the default, so saving an edit there keeps the new default; an edit typed in the
    // new default's form stays.
    void defaultMovedUnderAnOpenForm()
    {
        BrandKitPageViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        vm.toggleExpand(QStringLiteral("kit-mendara-main"));
        vm.toggleExpand(QStringLiteral("kit-mendara-events"));
        KitEditorState* main = vm.editorFor(QStringLiteral("kit-mendara-main"));
        KitEditorState* events = vm.editorFor(QStringLiteral("kit-mendara-events"));
        QVERIFY(main && events && main->isDefault());
        events->setHouseTone(QStringLiteral("Upbeat and brief."));
        vm.setDefault(QStringLiteral("kit-mendara-events"));
        QTRY_COMPARE(names(vm.kits()), (QStringList{"Events line", "Lindqvist campaign"}));
        QTRY_VERIFY(!vm.busy());
        QVERIFY(!main->isDefault());
        QVERIFY(!main->edited());
        QVERIFY(events->isDefault());
        QCOMPARE(events->houseTone(), QStringLiteral("Upbeat and brief."));

        main->setHouseTone(QStringLiteral("Plain-spoken."));
        s.service->clearJournal();
        vm.save(QStringLiteral("kit-mendara-main"));
        QTRY_VERIFY(!vm.busy());
        QCOMPARE(lastBody(*s.service, "PATCH", "/brand-kits/")["isDefault"], ordered_json(false));
        const auto kits = serviceKits();
        const auto kept = std::find_if(kits.begin(), kits.end(), [](const BrandKit& k) { return k.isDefault; });
        QVERIFY(kept != kits.end());
        QCOMPARE(kept->id, QStringLiteral("kit-mendara-events"));
    }

    void uploadsIntoTheForm()
    {
        BrandKitPageViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        vm.toggleExpand(QStringLiteral("kit-mendara-events"));
        const QString key = QStringLiteral("kit-mendara-events");
        KitEditorState* form = vm.editorFor(key);
        QStringList picked;
        BrandKitPageViewModel::setFilePickerForTesting([&picked](const QString&, bool) { return picked; });

        // A 413 toasts the service's text once; the slot stays empty and tappable.
        picked = {file("LOGO.PNG")};
        s.service->script("api", "POST", "/upload/multiple", 413, {{"error", "Too big"}});
        vm.pickAsset(key, QStringLiteral("logo"));
        QVERIFY(form->isUploading("logo"));
        QTRY_VERIFY(!form->isUploading("logo"));
        QCOMPARE(SignedInService::toastTitles(), QStringList{"Too big"});
        QVERIFY(vm.slotTappable(key, "logo"));

        // Closed while it uploads: the id still lands in the form.
        s.service->script(
            "api", "POST", "/upload/multiple", 200,
            {{"status", "success"}, {"data", {{"successful", {{{"id", "late-logo"}}}}, {"failed", ordered_json::array()}}}}, 1,
            400);
        vm.pickAsset(key, QStringLiteral("logo"));
        QVERIFY(form->anyUploading());
        // No save while a file is on its way: its id would be missing from what is sent.
        s.service->clearJournal();
        vm.save(key);
        QVERIFY(!form->saving());
        vm.toggleExpand(key);
        QTRY_VERIFY(!form->isUploading("logo"));
        QVERIFY(s.service->requestLines("/brand-kits").isEmpty());
        vm.toggleExpand(key);
        QCOMPARE(vm.editorFor(key), form);
        QCOMPARE(form->fileId("logo"), QStringLiteral("late-logo"));
        QVERIFY(!vm.slotTappable(key, "logo"));
        QVERIFY(lastBody(*s.service, "POST", "/upload/multiple").get<std::string>().find("image/png") != std::string::npos);

        // Fonts: nothing until the box is checked; three picked, the second unreadable: one row,
        // one toast, the third never sent.
        ToastQueue::instance().clearHistory();
        s.service->clearJournal();
        picked = {file("Brand.WOFF2"), files.filePath("missing.ttf"), file("Third.otf")};
        vm.pickFonts(key);
        QVERIFY(!form->isUploading(KitEditorState::fontSlot));
        form->setFontLicenseAttested(true);
        vm.pickFonts(key);
        QTRY_VERIFY(!form->isUploading(KitEditorState::fontSlot));
        QCOMPARE(form->fontFileIds().size(), 1);
        QCOMPARE(SignedInService::toastTitles(), QStringList{"Font upload failed. Please try again."});
        const auto uploads = s.service->requestLines("/upload/multiple");
        QCOMPARE(uploads.size(), 1);
        QVERIFY(lastBody(*s.service, "POST", "/upload/multiple").get<std::string>().find("font/woff2") != std::string::npos);
        // Unchecking keeps the fonts listed.
        form->setFontLicenseAttested(false);
        QCOMPARE(form->fontFileIds().size(), 1);
    }

    void readOnlyWithoutManagement()
    {
        BrandKitPageViewModel vm;
        vm.setCanManageForTesting(false);
        vm.start();
        QTRY_VERIFY(!vm.loading());
        vm.openNewForm();
        QVERIFY(!vm.newFormOpen());
        vm.toggleExpand(QStringLiteral("kit-mendara-events"));
        QVERIFY(vm.editorFor(QStringLiteral("kit-mendara-events")));  // the form can be read
        QVERIFY(!vm.slotTappable(QStringLiteral("kit-mendara-events"), QStringLiteral("logo")));
        s.service->clearJournal();
        vm.setDefault(QStringLiteral("kit-mendara-events"));
        vm.remove(QStringLiteral("kit-mendara-events"));
        vm.save(QStringLiteral("kit-mendara-events"));
        QVERIFY(s.service->requestLines("/brand-kits").isEmpty());
    }
};

APP_TEST_CLASS(BrandKitsTest)
#include "test_brand_kits.moc"
