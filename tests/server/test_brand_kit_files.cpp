// A brand kit names its files by the ids of uploads: a create or change may name only files the
// caller's account uploaded, or keep the ones the kit already holds (the seeded kits' files are
// no uploads). Any other id (another account's upload, one nobody uploaded) is refused with 400
// naming the field, and the kit stays as it was.
#include "local_service_fixture.h"
#include "test_main.h"

using ordered_json = nlohmann::ordered_json;
using Header = QPair<QByteArray, QByteArray>;

class LocalServiceBrandKitFilesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;

    QList<Header> headersOf(const QString& userId) const
    {
        return {{"Authorization", "Bearer " + service->issueToken(userId, "mendara").toUtf8()}, {"X-Brand", "mendara"}};
    }
    // The id of a file `userId` uploads.
    std::string upload(const QString& userId)
    {
        const QByteArray form = "--b1\r\nContent-Disposition: form-data; name=\"files\"; filename=\"logo.png\"\r\n"
                                "Content-Type: image/png\r\n\r\nPNG\r\n--b1--\r\n";
        QList<Header> headers = headersOf(userId);
        headers.append(Header("Content-Type", "multipart/form-data; boundary=b1"));
        const auto r = service->rawRequest(MicroserviceHost::api, "POST", QStringLiteral("/upload/multiple"), form, headers);
        if (r.status != 200)
            return {};
        return r.json["data"]["successful"][0].value("id", "");
    }
    ordered_json kit(const std::string& id)
    {
        const auto r = service->request(MicroserviceHost::api, "GET", QStringLiteral("/brand-kits"), nullptr,
                                        headersOf("usr-mendara-owner"));
        for (const auto& k : r.json["data"])
            if (k.value("id", "") == id)
                return k;
        return nullptr;
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void init() { service->reset(); }
    void cleanupTestCase() { service.reset(); }

    void aKitNamesOnlyTheAccountsOwnFiles_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("file");  // whose: "own", "staff" (another account's upload), "none", or an id as it is
        QTest::addColumn<bool>("create");   // a new kit, else a change of the seeded default kit
        QTest::addColumn<int>("status");
        for (const char* field : {"logoFileId", "watermarkFileId", "fontFileIds"}) {
            const QString f = QString::fromLatin1(field);
            QTest::addRow("%s, own upload, new kit", field) << f << "own" << true << 201;
            QTest::addRow("%s, own upload, change", field) << f << "own" << false << 200;
            QTest::addRow("%s, another account's upload, new kit", field) << f << "staff" << true << 400;
            QTest::addRow("%s, another account's upload, change", field) << f << "staff" << false << 400;
            QTest::addRow("%s, no upload, change", field) << f << "none" << false << 400;
        }
        // The seeded kit's own files stay where they are; on a new kit they are no uploads.
        QTest::newRow("logo the kit holds, change") << "logoFileId"
                                                    << "logo-mendara" << false << 200;
        QTest::newRow("font the kit holds, change") << "fontFileIds"
                                                    << "font-mendara-2" << false << 200;
        QTest::newRow("logo of a seeded kit, new kit") << "logoFileId"
                                                       << "logo-mendara" << true << 400;
    }
    void aKitNamesOnlyTheAccountsOwnFiles()
    {
        QFETCH(QString, field);
        QFETCH(QString, file);
        QFETCH(bool, create);
        QFETCH(int, status);
        std::string id = file.toStdString();
        if (file == QLatin1String("own"))
            id = upload("usr-mendara-owner");
        else if (file == QLatin1String("staff"))
            id = upload("usr-mendara-staff");
        else if (file == QLatin1String("none"))
            id = "file-nobody-uploaded";
        QVERIFY(!id.empty());
        const ordered_json value = field == QLatin1String("fontFileIds") ? ordered_json::array({id}) : ordered_json(id);
        ordered_json body{{field.toStdString(), value}};
        if (create)
            body["name"] = "Door-knocking";
        const ordered_json before = kit("kit-mendara-main");

        const auto r = service->request(MicroserviceHost::api, create ? "POST" : "PATCH",
                                        create ? QStringLiteral("/brand-kits") : QStringLiteral("/brand-kits/kit-mendara-main"),
                                        body, headersOf("usr-mendara-owner"));
        QVERIFY2(r.status == status, r.body.left(300).constData());
        if (status >= 400) {
            QVERIFY2(QString::fromStdString(r.json.value("message", "")).contains(field), r.body.constData());
            QCOMPARE(kit("kit-mendara-main"), before);
            QCOMPARE(service->records("brand_kits", "mendara", "usr-mendara-owner").size(), size_t(2));
        } else {
            QCOMPARE(r.json["data"][field.toStdString()], value);
        }
    }
};

APP_TEST_CLASS(LocalServiceBrandKitFilesTest)
#include "test_brand_kit_files.moc"
