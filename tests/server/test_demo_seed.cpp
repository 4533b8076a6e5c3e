// The demo data reads as each brand's own organisation: people of its own, one locale, requests
// that name their platform, and media links the service answers.
#include "core/route_table.h"
#include "local_service_fixture.h"
#include "test_main.h"

#include <QRegularExpression>
#include <cmath>
#include <map>
#include <set>

using ordered_json = nlohmann::ordered_json;

namespace {
std::string textOf(const ordered_json& record, const char* key)
{
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Every string inside a record, however deep.
void stringsIn(const ordered_json& value, QStringList& out)
{
    if (value.is_string())
        out << QString::fromStdString(value.get<std::string>());
    else if (value.is_structured())
        for (const auto& item : value)
            stringsIn(item, out);
}
}  // namespace

class LocalServiceDemoSeedTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }

    // No one is two contacts: within a brand, and across the brands, a name and a phone number
    // belong to one address book only.
    void everyContactIsOnePerson()
    {
        std::map<std::string, std::string> bookOfName, bookOfPhone;
        for (const char* brand : {"mendara", "quorvel"})
            for (const auto& c : service->records("contacts", brand)) {
                const std::string book = std::string(brand) + "/" + textOf(c, "ownerId");
                const std::string name = textOf(c, "name"), phone = textOf(c, "phone");
                const auto [byName, freshName] = bookOfName.emplace(name, book);
                QVERIFY2(freshName, qPrintable(QStringLiteral("%1 is in %2 and %3")
                                                   .arg(QString::fromStdString(name), QString::fromStdString(byName->second),
                                                        QString::fromStdString(book))));
                if (phone.empty())
                    continue;
                const auto [byPhone, freshPhone] = bookOfPhone.emplace(phone, book);
                QVERIFY2(freshPhone, qPrintable(QStringLiteral("%1 rings in %2 and %3")
                                                    .arg(QString::fromStdString(phone), QString::fromStdString(byPhone->second),
                                                         QString::fromStdString(book))));
            }
        QVERIFY(bookOfName.size() > 200);
    }

    // The tenants' union's data is British throughout, and names none of the other brand's people.
    void theUnionKeepsToItsOwnPeopleAndLocale_data()
    {
        QTest::addColumn<QString>("collection");
        QTest::newRow("contacts") << "contacts";
        QTest::newRow("contact lists") << "contact_lists";
        QTest::newRow("tracked items") << "tracked_items";
        QTest::newRow("connected accounts") << "connected_accounts";
        QTest::newRow("connection streams") << "connection_streams";
    }
    void theUnionKeepsToItsOwnPeopleAndLocale()
    {
        QFETCH(QString, collection);
        const QRegularExpression foreign(QStringLiteral("\\+1 555|\\+91|Lindqvist|Whitcombe|Ward 4|Portugal|Canada"));
        const auto records = service->records(collection, QStringLiteral("quorvel"));
        QVERIFY(!records.empty());
        for (const auto& r : records) {
            QStringList strings;
            stringsIn(r, strings);
            for (const auto& s : strings)
                QVERIFY2(!foreign.match(s).hasMatch(), qPrintable(QString::fromStdString(textOf(r, "id")) + ": " + s));
            if (collection == QLatin1String("contacts") && r.contains("whatsappCc"))
                QCOMPARE(textOf(r, "whatsappCc"), std::string("+44"));
        }
    }

    // The union's team are its own people: none of them shares a family name with the campaign's
    // address book, as if the two offices were one.
    void theUnionsTeamIsNotTheCampaignsPeople()
    {
        QSet<QString> campaignFamilies;
        for (const auto& c : service->records("contacts", "mendara"))
            campaignFamilies.insert(QString::fromStdString(textOf(c, "name")).section(' ', -1));
        QVERIFY(campaignFamilies.size() > 10);
        int members = 0;
        for (const auto& m : service->records("team_memberships", "quorvel")) {
            const QString name = QString::fromStdString(textOf(m, "memberName"));
            if (name.isEmpty())
                continue;
            ++members;
            QVERIFY2(!campaignFamilies.contains(name.section(' ', -1)), qPrintable(name));
        }
        QVERIFY(members >= 20);
    }

    // Each brand has an owner who signed up and has not finished onboarding: the sign-in answers a
    // session whose own workspace is not onboarded, so the app opens the onboarding, and the
    // account's password is kept only as its hash, as every other account's is.
    void eachBrandHasAnOwnerStillOnboarding_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::newRow("mendara") << "mendara"
                                 << "new@mendara.example"
                                 << "Nerio-New-2026";
        QTest::newRow("quorvel") << "quorvel"
                                 << "new@quorvel.example"
                                 << "Quorvel-New-2026";
    }
    void eachBrandHasAnOwnerStillOnboarding()
    {
        QFETCH(QString, brand);
        QFETCH(QString, email);
        QFETCH(QString, password);
        const QList<QPair<QByteArray, QByteArray>> brandHeader{{"X-Brand", brand.toUtf8()}};
        const auto signIn = service->request(MicroserviceHost::auth, "POST", "/auth/login",
                                             ordered_json{{"email", email.toStdString()}, {"password", password.toStdString()}},
                                             brandHeader);
        QCOMPARE(signIn.status, 200);
        const std::string token = textOf(signIn.json, "access_token");
        QVERIFY(!token.empty());
        auto headers = brandHeader;
        headers.append({"Authorization", "Bearer " + QByteArray::fromStdString(token)});
        const auto me = service->request(MicroserviceHost::api, "GET", "/auth/me", nullptr, headers);
        QCOMPARE(me.status, 200);
        const auto& session = me.json["data"];
        QCOMPARE(session["hasOwnWorkspace"], true);
        QCOMPARE(session["ownWorkspace"]["onboardingComplete"], false);
        QCOMPARE(session["teamMemberships"].size(), 0u);

        const auto users = service->records("users", brand);
        const auto user = std::find_if(users.begin(), users.end(),
                                       [&](const ordered_json& u) { return textOf(u, "email") == email.toStdString(); });
        QVERIFY(user != users.end());
        QStringList strings;
        stringsIn(*user, strings);
        QVERIFY(!strings.contains(password));
    }

    // Once LinkedIn is connected, the onboarding offers the pages of the account itself: its
    // organisation's page and its own profile, never another account's (the Mendara owner has
    // pages of its own seeded).
    void eachAccountIsOfferedItsOwnLinkedInPages_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QStringList>("slugs");
        QTest::newRow("new owner, no organisation") << "mendara"
                                                    << "usr-mendara-new" << QStringList{"noor-castellane"};
        QTest::newRow("second leader") << "mendara"
                                       << "usr-mendara-leader2" << QStringList{"delacroix-bakery", "rosa-delacroix-finn"};
        QTest::newRow("union organiser") << "quorvel"
                                         << "usr-quorvel-owner" << QStringList{"harbourside-tenants-union", "priya-okonkwo-hale"};
        QTest::newRow("campaign owner, seeded")
            << "mendara"
            << "usr-mendara-owner" << QStringList{"harbourside", "lindqvist-ventures", "avery-lindqvist"};
    }
    void eachAccountIsOfferedItsOwnLinkedInPages()
    {
        QFETCH(QString, brand);
        QFETCH(QString, userId);
        QFETCH(QStringList, slugs);
        service->insertRecord(
            "connected_accounts",
            ordered_json{{"id", "ca-linkedin-" + userId.toStdString()}, {"provider", "linkedin"}, {"connected", true}}, brand,
            userId);
        const auto reply = service->request(
            MicroserviceHost::api, "GET", "/onboarding/linkedin/companies", nullptr,
            {{"X-Brand", brand.toUtf8()}, {"Authorization", "Bearer " + service->issueToken(userId, brand).toUtf8()}});
        QCOMPARE(reply.status, 200);
        QStringList offered;
        for (const auto& page : reply.json["options"])
            offered << QString::fromStdString(textOf(page, "slug"));
        QCOMPARE(offered, slugs);
    }

    // Lists say what each is for, in words of their own rather than their name again.
    void everyListDescribesItself()
    {
        std::set<std::string> seen;
        for (const char* brand : {"mendara", "quorvel"})
            for (const auto& l : service->records("contact_lists", brand)) {
                const QString description = QString::fromStdString(textOf(l, "description"));
                const QString name = QString::fromStdString(textOf(l, "name"));
                QVERIFY2(!description.isEmpty() && !description.contains(name, Qt::CaseInsensitive), qPrintable(description));
                QVERIFY2(seen.insert(description.toStdString()).second, qPrintable(description));
            }
        QVERIFY(seen.size() >= 40);
    }

    // The long seeded lists read as an office's own records: no title comes back with a number
    // on it ("Venue options 18", "Town hall 1.jpg", "Office task 2"), none twice.
    void generatedRecordsHaveTitlesOfTheirOwn_data()
    {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("field");
        for (const char* brand : {"mendara", "quorvel"}) {
            QTest::addRow("%s notes", brand) << "notes" << brand << "title";
            QTest::addRow("%s documents", brand) << "documents" << brand << "fileName";
            QTest::addRow("%s decisions", brand) << "decisions" << brand << "description";
            QTest::addRow("%s report goals", brand) << "report_goals" << brand << "name";
        }
        QTest::newRow("quorvel team tasks") << "tasks"
                                            << "quorvel"
                                            << "title";
    }
    void generatedRecordsHaveTitlesOfTheirOwn()
    {
        QFETCH(QString, collection);
        QFETCH(QString, brand);
        QFETCH(QString, field);
        // A count on the end, not a year: "Budget 2026.xlsx" is a name people give.
        const QRegularExpression numbered(QStringLiteral(" \\d{1,3}(\\.\\w+)?$"));
        QSet<QString> seen;
        const auto records = service->records(collection, brand, QStringLiteral("usr-%1-owner").arg(brand));
        QVERIFY(records.size() >= 6);
        for (const auto& r : records) {
            const QString title = QString::fromStdString(textOf(r, field.toUtf8().constData()));
            if (title.isEmpty())
                continue;
            QVERIFY2(!numbered.match(title).hasMatch(), qPrintable(title));
            QVERIFY2(!seen.contains(title), qPrintable(title + " twice"));
            seen.insert(title);
        }
    }

    // A subject's week and month read differently; the union watches its own waterfront, not the
    // campaign's.
    void reportsSayWhatTheirPeriodSaw()
    {
        std::map<std::string, std::set<std::string>> acrossPeriods;
        for (const auto& r : service->records("reports", "mendara"))
            if (textOf(r, "kind") == "subject" && (textOf(r, "period") == "weekly" || textOf(r, "period") == "monthly"))
                acrossPeriods[textOf(r, "subjectId")].insert(textOf(r, "period") + "=" + textOf(r, "summary"));
        int compared = 0;
        for (const auto& [subject, lines] : acrossPeriods) {
            std::set<std::string> texts;
            std::set<std::string> periods;
            for (const auto& line : lines) {
                periods.insert(line.substr(0, line.find('=')));
                texts.insert(line.substr(line.find('=') + 1));
            }
            if (periods.size() < 2)
                continue;
            ++compared;
            QVERIFY2(texts.size() >= 2, subject.c_str());
        }
        QVERIFY(compared > 0);
        const QRegularExpression campaign(QStringLiteral("Telangana|Andhra|Karnataka|Kerala|Vijayawada|Guntur|Lindqvist|Ward 4"));
        for (const char* collection : {"report_subjects", "report_goals", "reports"})
            for (const auto& r : service->records(collection, "quorvel")) {
                QStringList strings;
                stringsIn(r, strings);
                for (const auto& text : strings)
                    QVERIFY2(!campaign.match(text).hasMatch(), qPrintable(QString::fromStdString(textOf(r, "id")) + ": " + text));
            }
    }

    // A dashboard row that leads somewhere leads to a page of the app, and a goal row on the
    // dashboard is one of the owner's own goals, with its status: a goal the owner does not have
    // opened nothing when pressed.
    void dashboardRowsLeadToPages_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::newRow("mendara") << "mendara";
        QTest::newRow("quorvel") << "quorvel";
    }
    void dashboardRowsLeadToPages()
    {
        QFETCH(QString, brand);
        const QString owner = QStringLiteral("usr-%1-owner").arg(brand);
        std::map<std::string, std::string> statusOfGoal;
        for (const auto& g : service->records("goals", brand, owner))
            statusOfGoal[textOf(g, "name")] = textOf(g, "status");
        RouteContext signedIn;
        signedIn.authenticated = true;
        signedIn.homeRoute = [] { return QStringLiteral("/home"); };
        signedIn.checkRoutePermission = [](const QString&) -> std::optional<QString> { return std::nullopt; };
        int goalRows = 0;
        for (const auto& module : service->records("dashboard_modules", brand, owner)) {
            if (!module.contains("data") || !module["data"].is_object() || !module["data"].contains("previewItems"))
                continue;
            const bool goals = textOf(module, "module") == "goals";
            for (const auto& item : module["data"]["previewItems"]) {
                const QString where = QString::fromStdString(textOf(module, "id") + ": " + textOf(item, "title"));
                const QString route = QString::fromStdString(textOf(item, "route"));
                if (goals) {
                    ++goalRows;
                    const auto goal = statusOfGoal.find(textOf(item, "title"));
                    QVERIFY2(goal != statusOfGoal.end(), qPrintable(where + " is not a goal of " + owner));
                    QVERIFY2(item.contains("meta") && textOf(item["meta"], "status") == goal->second,
                             qPrintable(where + " does not carry the goal's status " + QString::fromStdString(goal->second)));
                    QVERIFY2(!route.isEmpty(), qPrintable(where + " leads nowhere"));
                }
                if (!route.startsWith(QLatin1Char('/')))
                    continue;
                const ResolvedRoute r = resolveLocation(RouteTable::app(), route, {}, signedIn);
                QVERIFY2(!r.notFound && r.redirects.isEmpty() && !r.chain.empty(),
                         qPrintable(where + " leads to " + route + ", which is no page"));
                if (goals)
                    QCOMPARE(r.chain.back().pageId, QStringLiteral("GoalsPage"));
            }
        }
        QVERIFY(goalRows > 0);
    }

    // A report's goal reads as a goal can: a count of people is a whole number, and an achieved
    // goal is never overdue.
    void reportGoalsReadAsGoals_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::newRow("mendara") << "mendara";
        QTest::newRow("quorvel") << "quorvel";
    }
    void reportGoalsReadAsGoals()
    {
        QFETCH(QString, brand);
        int goals = 0;
        for (const auto& r : service->records("reports", brand)) {
            if (!r.contains("report") || !r["report"].is_object() || !r["report"].contains("whereYouStand"))
                continue;
            for (const auto& goal : r["report"]["whereYouStand"]["goals"]) {
                ++goals;
                const QString where = QString::fromStdString(textOf(r, "id") + ": " + textOf(goal, "name"));
                if (goal.contains("targetValue") && goal["targetValue"].is_number()) {
                    const double target = goal["targetValue"].get<double>();
                    QVERIFY2(target == std::floor(target), qPrintable(where + " counts to " + QString::number(target)));
                }
                const QString status = QString::fromStdString(textOf(goal, "status"));
                const bool achieved = status.compare(QLatin1String("achieved"), Qt::CaseInsensitive) == 0;
                if (achieved && goal.contains("daysToHorizon") && goal["daysToHorizon"].is_number())
                    QVERIFY2(goal["daysToHorizon"].get<double>() >= 0, qPrintable(where + " is achieved and overdue"));
            }
        }
        QVERIFY(goals > 0);
    }

    // Another leader's open broadcast request names the platform it asks to be posted on, by key
    // and by name (a send to several people names its recipients' channels instead).
    void everyBroadcastRequestNamesItsPlatform()
    {
        int requests = 0;
        for (const char* brand : {"mendara", "quorvel"})
            for (const auto& a : service->records("pending_actions", brand)) {
                if (textOf(a, "actionType") != "BROADCAST_POST" || textOf(a, "status") != "PENDING" ||
                    textOf(a, "leaderName").empty() ||
                    (a.contains("payload") && a["payload"].is_object() && a["payload"].contains("recipients")))
                    continue;
                ++requests;
                const std::string id = textOf(a, "id");
                QVERIFY2(!textOf(a, "platform").empty(), id.c_str());
                QVERIFY2(a.contains("platformConfig") && !textOf(a["platformConfig"], "platformName").empty(), id.c_str());
            }
        QVERIFY(requests > 0);
    }

    // "View Conversation" on a broadcast leads somewhere: every saga that names the conversation
    // it was started from finds it, titled as the saga and begun no later than the saga.
    void everyBroadcastOpensTheConversationItCameFrom_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::newRow("mendara") << "mendara";
        QTest::newRow("quorvel") << "quorvel";
    }
    void everyBroadcastOpensTheConversationItCameFrom()
    {
        QFETCH(QString, brand);
        const QList<QPair<QByteArray, QByteArray>> headers{
            {"Authorization", "Bearer " + service->issueToken("usr-" + brand + "-owner", brand).toUtf8()},
            {"X-Brand", brand.toUtf8()}};
        const auto history = service->request(MicroserviceHost::api, "GET", "/broadcast/activity?limit=100", nullptr, headers);
        QCOMPARE(history.status, 200);
        const auto sagas = history.json.value("data", ordered_json::object()).value("items", ordered_json::array());
        QVERIFY(sagas.is_array() && !sagas.empty());
        int named = 0;
        for (const auto& saga : sagas) {
            const std::string id = textOf(saga, "conversationId");
            if (id.empty())
                continue;
            ++named;
            const auto r = service->request(MicroserviceHost::api, "GET", QStringLiteral("/conversations/%1").arg(id.c_str()),
                                            nullptr, headers);
            QVERIFY2(r.status == 200, (id + " answered " + std::to_string(r.status)).c_str());
            const auto conversation = r.json.value("data", ordered_json::object());
            const auto messages = conversation.value("messages", ordered_json::array());
            QCOMPARE(textOf(conversation, "id"), id);
            QCOMPARE(textOf(conversation, "title"), textOf(saga, "conversationTitle"));
            QVERIFY2(messages.size() >= 2, id.c_str());
            const auto& first = messages.front();
            QCOMPARE(textOf(first, "role"), std::string("user"));
            QVERIFY2(textOf(first, "createdAt") <= textOf(saga, "createdAt"), id.c_str());
        }
        QVERIFY(named > 0);
    }

    // Every picture, video and document the seeded posts and requests link to on the service is
    // served.
    void everySeededMediaLinkIsServed()
    {
        const QRegularExpression local(QStringLiteral("^http://127\\.0\\.0\\.1:9999(/[^?#\\s)]*)"));
        QSet<QString> paths;
        for (const char* collection : {"pending_actions", "broadcast_sagas", "sm_content", "conversations"})
            for (const char* brand : {"mendara", "quorvel"})
                for (const auto& r : service->records(collection, brand)) {
                    QStringList strings;
                    stringsIn(r, strings);
                    for (const auto& s : strings)
                        if (const auto m = local.match(s); m.hasMatch() && !m.captured(1).startsWith("/media/digest/"))
                            paths.insert(m.captured(1));
                }
        for (const auto& path : paths) {
            const auto r = service->request(MicroserviceHost::api, "GET", path);
            QVERIFY2(r.status == 200 && !r.body.isEmpty(), qPrintable(path + " answered " + QString::number(r.status)));
        }
        QVERIFY(paths.size() > 10);
    }
};

APP_TEST_CLASS(LocalServiceDemoSeedTest)
#include "test_demo_seed.moc"
