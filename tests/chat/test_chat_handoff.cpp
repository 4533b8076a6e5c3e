// The new-conversation hand-off, conversation source icons and the home context bridge.
#include "test_main.h"
#include "utils/conversation_handoff.h"
#include "utils/conversation_source_utils.h"
#include "utils/home_context_bridge.h"

#include <QQuickItem>
#include <stdexcept>

namespace {
// The file name is derived from the id, so file("a") has id "a" and fileName "a.pdf"; other fields
// keep their defaults.
Attachment file(const char* id)
{
    Attachment a;
    a.id = QString::fromLatin1(id);
    a.fileName = a.id + QStringLiteral(".pdf");
    return a;
}

SessionTeamMembership membership(const char* leaderId)
{
    SessionTeamMembership m;
    m.leaderId = QString::fromLatin1(leaderId);
    return m;
}

// Each call allocates a new object, so two calls with the same keys give equal flags at different
// addresses. The notify table below depends on that. Keys left out of the list stay at their
// default, which the tests expect to read as not granted.
std::shared_ptr<const TeamMemberPermissions> permissionsWith(const QStringList& granted)
{
    auto p = std::make_shared<TeamMemberPermissions>();
    for (const auto& key : granted)
        p->setFlag(key, true);
    return p;
}

// The leader's membership is both the current one and the sole entry of the list. Own workspace is
// left unset, so permission checks on the result depend on the permissions passed in. Copies of
// the bridge share that one permissions object.
HomeContextBridge memberOf(const char* leaderId, std::shared_ptr<const TeamMemberPermissions> permissions)
{
    HomeContextBridge b;
    b.isTeamMember = true;
    b.currentMembership = membership(leaderId);
    b.memberships = QList<SessionTeamMembership>{membership(leaderId)};
    b.permissions = std::move(permissions);
    return b;
}
}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class ChatHandoffTest : public QObject {
    Q_OBJECT
private slots:
    void fromExtra()
    {
        const QList<Attachment> two{file("a"), file("b")};
        // A bare attachment list is accepted as a shorthand: it fills the attachments and leaves
        // the other two fields unset.
        const ConversationHandoff fromList = ConversationHandoff::fromExtra(QVariant::fromValue(two));
        QVERIFY(fromList.attachments);
        QCOMPARE(fromList.attachments->size(), 2);
        QCOMPARE(fromList.attachments->at(1).id, QStringLiteral("b"));
        QVERIFY(!fromList.screenSnapshot);
        QVERIFY(!fromList.initialDraft);

        ConversationHandoff full;
        // The optional needs a value before its source can be written through the arrow below.
        full.screenSnapshot = ScreenSnapshot{};
        full.screenSnapshot->source = QStringLiteral("goals");
        full.initialDraft = QStringLiteral("Add a goal");
        const ConversationHandoff same = ConversationHandoff::fromExtra(QVariant::fromValue(full));
        QCOMPARE(same.initialDraft.value(), QStringLiteral("Add a goal"));
        QCOMPARE(same.screenSnapshot->source, QStringLiteral("goals"));
        QVERIFY(!same.attachments);

        // Payloads of another type give an empty hand-off instead of an error: a string, an
        // invalid variant, and a list whose elements are not attachments.
        QVERIFY(ConversationHandoff::fromExtra(QVariant(QStringLiteral("text"))).isEmpty());
        QVERIFY(ConversationHandoff::fromExtra(QVariant()).isEmpty());
        QVERIFY(ConversationHandoff::fromExtra(QVariant::fromValue(QList<int>{1})).isEmpty());
    }

    void assetFor_data()
    {
        // The enum travels through the table as an int and is cast back in assetFor().
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("asset");  // empty: none
        QTest::newRow("news") << int(ConversationSource::NEW_NEWS) << "assets/icons/news.svg";
        QTest::newRow("tweet") << int(ConversationSource::NEW_TWEET) << "assets/icons/x.svg";
        QTest::newRow("linkedin") << int(ConversationSource::NEW_LINKEDIN_POST) << "assets/icons/linkedin.svg";
        QTest::newRow("youtube") << int(ConversationSource::NEW_YOUTUBE_VIDEO) << "assets/icons/youtube.svg";
        QTest::newRow("facebook") << int(ConversationSource::NEW_FACEBOOK_POST) << "assets/icons/facebook.svg";
        QTest::newRow("instagram") << int(ConversationSource::NEW_INSTAGRAM_POST) << "assets/icons/instagram.svg";
        QTest::newRow("reddit") << int(ConversationSource::NEW_REDDIT_POST) << "assets/icons/reddit.svg";
        QTest::newRow("user") << int(ConversationSource::USER_INITIATED) << "assets/icons/conversation.svg";
        QTest::newRow("event") << int(ConversationSource::NEW_EVENT) << "assets/icons/calendar.svg";
        QTest::newRow("proposal") << int(ConversationSource::CONTENT_PROPOSAL) << "";
        QTest::newRow("setup") << int(ConversationSource::SETUP_SESSION) << "";
        QTest::newRow("others") << int(ConversationSource::OTHERS) << "";
    }
    void assetFor()
    {
        QFETCH(int, source);
        QFETCH(QString, asset);
        const auto found = ConversationSourceUtils::assetFor(static_cast<ConversationSource>(source));
        QCOMPARE(found.value_or(QString()), asset);
        // The line above turns a missing asset into an empty string, so it would also accept an
        // optional that holds "". This check tells the two apart: the "proposal" row must have no
        // value at all.
        QCOMPARE(found.has_value(), !asset.isEmpty());
    }

    void hasPermission()
    {
        // No permissions are set here, so every wire key has to be granted on the strength of the
        // own workspace.
        HomeContextBridge owner;
        owner.hasOwnWorkspace = true;
        for (const auto& key : TeamMemberPermissions::wireKeys())
            QVERIFY2(owner.hasPermission(key), qPrintable(key));

        // The team member flag alone grants nothing while membership and permissions are unset.
        HomeContextBridge noMembership;
        noMembership.isTeamMember = true;
        QVERIFY(!noMembership.hasPermission(QStringLiteral("ai_chat")));

        const HomeContextBridge member = memberOf("ldr-1", permissionsWith({QStringLiteral("ai_chat")}));
        QVERIFY(member.hasPermission(QStringLiteral("ai_chat")));
        QVERIFY(!member.hasPermission(QStringLiteral("content_approval")));
    }

    void updateShouldNotify_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("notify");
        // The number selects the case in updateShouldNotify(); 0 reaches the default branch and
        // leaves the copy unchanged.
        QTest::newRow("equal, same permissions object") << 0 << false;
        QTest::newRow("other leader") << 1 << true;
        // Permissions count as changed by object identity: the flags are the same here, yet a
        // notification is due.
        QTest::newRow("equal flags, new permissions object") << 2 << true;
        QTest::newRow("own workspace") << 3 << true;
        QTest::newRow("team member flag") << 4 << true;
        QTest::newRow("subject id") << 5 << true;
        // The list of memberships alone does not trigger a notification, even when it grows.
        QTest::newRow("memberships only") << 6 << false;
    }
    void updateShouldNotify()
    {
        QFETCH(int, change);
        QFETCH(bool, notify);
        const auto permissions = permissionsWith({QStringLiteral("ai_chat")});
        HomeContextBridge old = memberOf("ldr-1", permissions);
        old.currentSubject = Subject{};
        old.currentSubject->id = QStringLiteral("sub-1");
        // A copy shares the permissions pointer with the old bridge, so each row differs from it
        // in just the one thing its case changes.
        HomeContextBridge next = old;
        switch (change) {
        case 1: next.currentMembership = membership("ldr-2"); break;
        case 2: next.permissions = permissionsWith({QStringLiteral("ai_chat")}); break;
        case 3: next.hasOwnWorkspace = true; break;
        case 4: next.isTeamMember = false; break;
        case 5: next.currentSubject->id = QStringLiteral("sub-2"); break;
        case 6: next.memberships->append(membership("ldr-3")); break;
        default: break;
        }
        QCOMPARE(next.updateShouldNotify(old), notify);
    }

    // The nearest scope above an item is found through the item tree; without one, of() raises
    // the two-line message.
    void lookupThroughTheTree()
    {
        QQuickItem home, column, tile, stray;
        // Only the visual parent is set, not the QObject parent, so the lookup has to climb parent
        // items: tile, column, then home, where the scope sits.
        column.setParentItem(&home);
        tile.setParentItem(&column);
        auto* scope = new HomeContextBridgeScope(&home, memberOf("ldr-1", permissionsWith({})));
        // Addresses are compared: the lookup must return the scope's own bridge, not a copy.
        QCOMPARE(HomeContextBridge::maybeOf(&tile), &scope->bridge());
        QCOMPARE(HomeContextBridge::of(&tile).currentMembership->leaderId, QStringLiteral("ldr-1"));
        QVERIFY(HomeContextBridge::maybeOf(&stray) == nullptr);
        try {
            HomeContextBridge::of(&stray);
            QFAIL("of() without a bridge must raise");
        } catch (const std::logic_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("HomeContextBridge.of() called with a context that does not contain a HomeContextBridge.\n"
                                    "Make sure to wrap your widget tree with HomeContextBridge."));
        }

        int rebuilds = 0;
        // Sender and receiver share a thread, so the lambda runs inside setBridge() and the count
        // can be read right after it.
        connect(scope, &HomeContextBridgeScope::bridgeChanged, this, [&] { ++rebuilds; });
        HomeContextBridge same = scope->bridge();
        // Setting an equal bridge that holds the same permissions object stays silent; the new
        // leader below raises the count to 1.
        scope->setBridge(same);
        QCOMPARE(rebuilds, 0);
        same.currentMembership = membership("ldr-2");
        scope->setBridge(same);
        QCOMPARE(rebuilds, 1);
        QCOMPARE(HomeContextBridge::of(&tile).currentMembership->leaderId, QStringLiteral("ldr-2"));
    }
};

APP_TEST_CLASS(ChatHandoffTest)
#include "test_chat_handoff.moc"
