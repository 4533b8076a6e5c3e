// The help hub's view model: what is listed under which heading for the route's kind and topic,
// a search and the type and topic menus; a copied example; the invite PDF asked once however often
// the button is pressed, opened when the service gives its address, refused when it gives none.
#include "brand_scope.h"
#include "pages/profile/help_hub_view_model.h"
#include "services/external_link_opener.h"
#include "signed_in_service.h"
#include "test_main.h"

#include <QtTest/QtTest>

namespace {
// The rows as "# heading" and "  title".
QStringList helpLines(const HelpHubViewModel& vm)
{
    // Each row becomes one string with a two-character prefix, "# " for a row whose kind is
    // "group" and two spaces for the rest. One list comparison then checks headings, titles and
    // their order together, and listed() gets a bare heading back with mid(2).
    QStringList out;
    for (const auto& r : vm.rows()->rows()) {
        const QVariantMap m = r.toMap();
        out << (m.value("kind") == QLatin1String("group") ? "# " : "  ") + m.value("title").toString();
    }
    return out;
}
// Stands in for the opener of external links: it keeps each address and answers true, so the view
// model goes on as after a successful opening while nothing leaves the test.
class RecordingOpener : public ExternalLinkOpener {
public:
    bool open(const QUrl& url) override
    {
        opened << url;
        return true;
    }
    QList<QUrl> opened;
};
}  // namespace

// One service run and one opener serve the whole class. Qt Test calls init() before each data row
// as well as each plain case, so every row starts freshly signed in and with no opened address.
class HelpHubTest : public QObject {
    Q_OBJECT
    SignedInService s;
    // Installed by pointer, so it has to outlive its use; cleanupTestCase() takes it out again
    // before this object is destroyed.
    RecordingOpener opener;

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(s.start(&why), qPrintable(why));
        ExternalLinkOpener::install(&opener);
    }
    void init()
    {
        s.signInAfresh();
        // The opener lives on between cases, and invitePdf() counts its addresses from zero.
        opener.opened.clear();
    }
    void cleanupTestCase()
    {
        ExternalLinkOpener::install(nullptr);
        HelpHubViewModel::setClipboardForTesting({});
        s.stop();
    }

    // The headings column has three forms: a list holding one empty string expects no match, a
    // list with no entries expects the unfiltered hub, and any other list gives the exact headings
    // in order.
    void listed_data()
    {
        QTest::addColumn<QString>("itemType");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("headings");  // "" : the nothing-matches line
        QTest::newRow("how-tos") << "howTo"
                                 << ""
                                 << "" << QStringList{"Dashboard", "Team & supporters", "Things Nerio makes for you", "Accounts"};
        QTest::newRow("ads topic") << ""
                                   << "ads"
                                   << "" << QStringList{"Ads"};
        // Topic keys are matched with their case: "Ads" is not "ads", and an unknown topic opens
        // everything instead of an empty page.
        QTest::newRow("topic in capitals opens unfiltered") << ""
                                                            << "Ads"
                                                            << "" << QStringList{};
        // A topic can list an entry that stands under another topic's heading; here the Brand Kit
        // how-to comes along with its own heading.
        QTest::newRow("personalizing reaches a second topic")
            << ""
            << "personalizing"
            << "" << QStringList{"Personalizing Nerio", "Things Nerio makes for you"};
        // Unlike the topic, the search ignores case and the blanks around the text.
        QTest::newRow("search in capitals with blanks") << ""
                                                        << ""
                                                        << "  BRAND KIT " << QStringList{"Things Nerio makes for you"};
        // Type and topic apply together. The how-tos row above has no "Ads" heading, so the two
        // filters leave nothing in common.
        QTest::newRow("ads how-tos") << "howTo"
                                     << "ads"
                                     << "" << QStringList{""};
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "zzzz" << QStringList{""};
    }
    void listed()
    {
        QFETCH(QString, itemType);
        QFETCH(QString, topic);
        QFETCH(QString, search);
        QFETCH(QStringList, headings);
        HelpHubViewModel vm;
        vm.start(itemType, topic);
        vm.setSearch(search);
        // Read straight after start() and setSearch(), with no wait: the rows must be up to date
        // as soon as these calls return.
        const QStringList lines = helpLines(vm);
        if (headings == QStringList{""}) {
            QVERIFY(vm.nothingMatches());
            return;
        }
        if (headings.isEmpty()) {  // unfiltered: every topic that holds something
            QCOMPARE(vm.topicLabel(), QStringLiteral("All topics"));
            QCOMPARE(lines.filter(QRegularExpression("^# ")).size(), 15);
            // 55 lines in all, so 40 entries under the 15 headings. Adding or removing a help
            // entry changes this sum.
            QCOMPARE(lines.size(), 15 + 35 + 5);
            return;
        }
        QStringList got;
        for (const auto& l : lines)
            if (l.startsWith("# "))
                got << l.mid(2);
        QCOMPARE(got, headings);
        // Only the "ads topic" row gets here: "Ads" in capitals and the ads how-tos have already
        // returned above.
        if (topic == QLatin1String("ads"))
            QCOMPARE(lines,
                     (QStringList{"# Ads", "  How do I keep on top of my paid ads?", "  How do I adjust an ad campaign?"}));
        if (topic == QLatin1String("personalizing"))
            QCOMPARE(lines, (QStringList{"# Personalizing Nerio", "  How do I teach you a rule to always follow?",
                                         "  How do I tell you about myself?", "# Things Nerio makes for you",
                                         "  Setting up your Brand Kit"}));
        if (!search.isEmpty())
            QCOMPARE(lines, (QStringList{"# Things Nerio makes for you", "  Setting up your Brand Kit"}));
        if (itemType == QLatin1String("howTo"))
            QCOMPARE(vm.typeLabel(), QStringLiteral("How-tos"));
    }

    // The headings and the brand kit's how-to name the assistant of the brand the app runs as.
    void namesTheBrandsAssistant_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("name");
        QTest::newRow("mendara") << "mendara"
                                 << "Nerio";
        QTest::newRow("quorvel") << "quorvel"
                                 << "Quorvel";
    }
    void namesTheBrandsAssistant()
    {
        QFETCH(QString, brand);
        QFETCH(QString, name);
        // Declared before the view model, so the brand is set when the rows are built and the view
        // model is destroyed first.
        BrandScope runAs(brand);
        HelpHubViewModel vm;
        // This topic alone brings up both headings that carry the name, and the Brand Kit entry
        // too.
        vm.start(QString(), QStringLiteral("personalizing"));
        QStringList headings;
        QVariantMap brandKit;
        for (const auto& r : vm.rows()->rows()) {
            const QVariantMap m = r.toMap();
            if (m.value("kind") == QLatin1String("group"))
                headings << m.value("title").toString();
            else if (m.value("title") == QLatin1String("Setting up your Brand Kit"))
                brandKit = m;
        }
        QCOMPARE(headings, (QStringList{"Personalizing " + name, "Things " + name + " makes for you"}));
        QCOMPARE(brandKit.value("summary").toString(), "Upload your logo, colours, and document templates once. " + name +
                                                           " pulls from them whenever you ask for something on brand.");
        QCOMPARE(brandKit.value("steps").toStringList(),
                 (QStringList{"Go to What I Know About You, then Brand Kit.",
                              "Upload your logo and add your primary and secondary brand colours.",
                              "Upload your letterhead template (.docx) and PowerPoint master (.pptx) so " + name +
                                  " puts proposals and decks on them.",
                              "Save. " + name +
                                  " uses your default kit automatically. Add more kits for different brands or product lines."}));
    }

    void copyAnExample()
    {
        QString copied;
        HelpHubViewModel::setClipboardForTesting([&copied](const QString& text) { copied = text; });
        HelpHubViewModel vm;
        // The angle brackets must reach the clipboard as they are, neither escaped nor dropped as
        // markup.
        vm.copy(QStringLiteral("Text <name>: <message>."));
        QCOMPARE(copied, QStringLiteral("Text <name>: <message>."));
        QCOMPARE(SignedInService::toastTitles(), QStringList{"Copied. Paste it into chat with me."});
    }

    void invitePdf()
    {
        HelpHubViewModel vm;
        vm.runAction();
        vm.runAction();  // pressed again while the first is on its way
        QTRY_VERIFY(!vm.busy());
        int posts = 0;
        for (const auto& e : s.service->journal())
            if (e["path"] == "/supporters/onboarding-pdf")
                ++posts;
        // Counted in the service's journal, which shows that the second press sent no request of
        // its own.
        QCOMPARE(posts, 1);
        QCOMPARE(opener.opened.size(), 1);
        QCOMPARE(opener.opened.first().scheme(), QStringLiteral("http"));
        // Two toasts for two presses: the ignored press adds no "Preparing" message.
        QCOMPARE(SignedInService::toastTitles(),
                 (QStringList{QStringLiteral("Preparing your invite PDF\u2026"), "Your invite PDF is ready to save or share."}));
        // The link works without the bearer and serves a PDF.
        const auto pdf = s.service->request(MicroserviceHost::api, "GET",
                                            opener.opened.first().toString(QUrl::RemoveScheme | QUrl::RemoveAuthority));
        // The request used only the link's path and query, since scheme and authority were removed
        // and the fixture reaches the service itself.
        QCOMPARE(pdf.status, 200);
        QVERIFY(pdf.body.startsWith("%PDF-"));

        ToastQueue::instance().clearHistory();
        // The status is 200 but the address is empty, so success has to be judged by the address
        // and not by the status alone.
        s.service->script("api", "POST", "/supporters/onboarding-pdf", 200, {{"data", {{"signedUrl", ""}}}});
        vm.runAction();
        QTRY_VERIFY(!vm.busy());
        // Still the one address from the first half: the empty one was never handed to the opener.
        QCOMPARE(opener.opened.size(), 1);
        // Only the last toast is compared, as others may come before it; " / " parts a toast's
        // title from its message.
        QCOMPARE(SignedInService::toastTitles().last(),
                 QStringLiteral("I couldn't build your PDF just now. / Please try again."));
    }
};

APP_TEST_CLASS(HelpHubTest)
#include "test_help_hub.moc"
