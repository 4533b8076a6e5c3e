// Where the composer is offered, the session's state changes, modal presence, the measured height
// and the composer's texts by mode.
#include "composer_thread.h"
#include "config/brand_config.h"
#include "state/composer_capabilities.h"
#include "state/floating_composer_metrics.h"
#include "state/floating_composer_policy.h"
#include "state/floating_composer_session.h"
#include "state/modal_presence.h"
#include "test_main.h"
#include "widgets/composer/composer_texts.h"

#include <QSignalSpy>

// Exercises the composer's state classes directly, without a running service: route policy,
// drafts, capabilities, modes, send bindings and the texts shown for them. Most of it turns on one
// FloatingComposerSession per test, where the declared thread or attached conversation decides
// which draft is current, and a changed signal is expected for real changes alone. Brand, modal
// depth and composer height live in process-wide objects, so tests bring those to a known state
// before checking them. The metatype declared here lets a policy be a column of a QtTest data
// table.
Q_DECLARE_METATYPE(FloatingComposerPolicy)

using apptest::whatsappBinding;

class ComposerSessionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Reset first so that the brand is set from a clean start. The expected strings in
        // composerTexts_data contain this brand's assistant name, so another brand here would fail
        // them.
        BrandConfig::resetForTesting();
        BrandConfig::initialize(QStringLiteral("mendara"));
    }

    void policyTable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FloatingComposerPolicy>("policy");
        const auto always = FloatingComposerPolicy::always;
        const auto never = FloatingComposerPolicy::never;
        // The root and the empty path mean the same place, so a host that has no path yet is
        // treated like one on the root.
        QTest::newRow("root") << "/" << always;
        QTest::newRow("empty") << "" << always;
        QTest::newRow("dashboard") << "/dashboard" << always;
        QTest::newRow("dashboard trailing slash") << "/dashboard/" << always;
        // Prefixes end at a path segment: "/dashboard/" matches "/dashboard", but "/dashboardx" is
        // a different route and falls to never. A plain startsWith would offer the composer on it.
        QTest::newRow("dashboardx") << "/dashboardx" << never;
        QTest::newRow("scope") << "/scope" << always;
        QTest::newRow("unified home") << "/unified-home" << always;
        QTest::newRow("goal detail") << "/goals/g1" << always;
        QTest::newRow("decisions") << "/decisions" << always;
        QTest::newRow("tasks") << "/tasks" << always;
        QTest::newRow("calendar") << "/calendar" << always;
        QTest::newRow("notes") << "/notes/7" << always;
        QTest::newRow("subjects") << "/subjects" << always;
        QTest::newRow("input streams") << "/input-streams" << always;
        QTest::newRow("office") << "/office/broadcasts" << always;
        QTest::newRow("new conversation") << "/conversation/new" << always;
        QTest::newRow("messaging thread") << "/messaging/whatsapp/t1" << always;
        QTest::newRow("settings") << "/settings" << never;
        QTest::newRow("settings notifications") << "/settings/notifications" << never;
        QTest::newRow("settingsx") << "/settingsx" << never;
        // The more specific row wins over its parent: /settings is never, yet this branch and what
        // lies under it are always. Matching the shorter prefix first would hide the composer
        // here.
        QTest::newRow("playbooks") << "/settings/playbooks" << always;
        QTest::newRow("under playbooks") << "/settings/playbooks/rules/3" << always;
        QTest::newRow("login") << "/login" << never;
        QTest::newRow("reset password") << "/reset-password" << never;
        QTest::newRow("collect email") << "/collect-email" << never;
        QTest::newRow("post auth") << "/post-auth-choice" << never;
        QTest::newRow("dev") << "/dev/console" << never;
        QTest::newRow("profile") << "/profile" << never;
        // The playbooks exception belongs to /settings; the same last segment under another area
        // gains nothing from it.
        QTest::newRow("profile playbooks") << "/profile/playbooks" << never;
        // A route that no row names gets no composer, so a new page stays without one until it is
        // added to the table.
        QTest::newRow("unnamed") << "/contacts" << never;
        QTest::newRow("restaurant zone") << "/restaurant/zone/saffron-table-front-floor" << always;
        QTest::newRow("retail zone") << "/retail/zone/riverside-mall-concourse" << always;
        // The area alone isn't enough: the composer comes with a zone, as in the row above.
        QTest::newRow("retail without a zone") << "/retail" << never;
        QTest::newRow("farm shed") << "/farm/shed/site-1-shed-a" << never;
    }
    void policyTable()
    {
        QFETCH(QString, path);
        QFETCH(FloatingComposerPolicy, policy);
        QCOMPARE(policyForRoute(path), policy);
    }

    // Guards the table's size and order, which the route checks alone wouldn't notice. Adding or
    // removing a row means changing the count, and a row put in before /profile also shifts index
    // 20.
    void policyTableHasItsRows()
    {
        const auto& rows = FloatingComposerPolicies::table();
        QCOMPARE(rows.size(), 23);
        QCOMPARE(QString::fromLatin1(rows.first().prefix), QStringLiteral("/dashboard"));
        QCOMPARE(QString::fromLatin1(rows.at(20).prefix), QStringLiteral("/profile"));
        // The stored policy isn't the final answer: this row says inheritFromArea, while
        // policyForRoute("/profile") gives never in the table test, so the lookup resolves
        // inheritance before it returns.
        QCOMPARE(rows.at(20).policy, FloatingComposerPolicy::inheritFromArea);
    }

    void draftAndFocus()
    {
        FloatingComposerSession session;
        QSignalSpy changed(&session, &FloatingComposerSession::changed);
        QSignalSpy focus(&session, &FloatingComposerSession::focusRequested);
        // Clearing or emptying a draft that is already empty must be silent, or listeners would
        // refresh for nothing.
        session.clearDraft();
        session.setDraft(QString());
        QCOMPARE(changed.count(), 0);
        session.setDraft(QStringLiteral("hi"));
        session.setDraft(QStringLiteral("hi"));
        // Setting the same text twice counts as one change.
        QCOMPARE(changed.count(), 1);
        session.focus();
        QCOMPARE(session.focusRequests(), 1);
        QCOMPARE(changed.count(), 1);  // a focus request alone is no session change
        session.clearDraft();
        session.focus(QStringLiteral("I have a rule: "));
        QCOMPARE(session.draft(), QStringLiteral("I have a rule: "));
        // Both calls emit focusRequested, with or without a seed. The counter and the signal go
        // together, so a second request is noticed even if the composer already had focus.
        QCOMPARE(focus.count(), 2);
    }

    // A page's "Add" puts its begun sentence in the composer; what the user had typed is never
    // lost to it, and a sentence already begun and finished in part is left as it is.
    void seedKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("draft");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "I have a rule: "
                               << "I have a rule: ";
        // Spaces alone don't count as typed words, so the seed replaces them instead of being put
        // in front of them.
        QTest::newRow("blank") << "  "
                               << "I have a rule: "
                               << "I have a rule: ";
        QTest::newRow("begun and finished in part") << "I have a rule: no calls after six"
                                                    << "I have a rule: "
                                                    << "I have a rule: no calls after six";
        QTest::newRow("other words") << "ask Dana"
                                     << "I have a rule: "
                                     << "I have a rule: ask Dana";
        // A space is added where the seed doesn't end in one; plain joining would give "Summarise
        // the weekfor March". The row above has its own space and gets no second one.
        QTest::newRow("a seed without a space") << "for March"
                                                << "Summarise the week"
                                                << "Summarise the week for March";
    }
    void seedKeepsWhatWasTyped()
    {
        QFETCH(QString, draft);
        QFETCH(QString, seed);
        QFETCH(QString, expected);
        FloatingComposerSession session;
        session.setDraft(draft);
        session.focus(seed);
        QCOMPARE(session.draft(), expected);
        // The request is counted in every row, including the one where the draft doesn't change.
        QCOMPARE(session.focusRequests(), 1);
    }

    // Capabilities are told apart by object and not by content. A page that builds a new object on
    // each refresh would throw the user back to the default mode, so it has to keep the one it
    // declared.
    void capabilitiesByIdentity()
    {
        FloatingComposerSession session;
        QSignalSpy changed(&session, &FloatingComposerSession::changed);
        const auto binding = whatsappBinding();
        const auto caps = ComposerCapabilitiesFactory::make(binding);
        session.declareCapabilities(caps);
        QCOMPARE(session.mode(), ComposerMode::you);
        // Moves away from the mode that the declaration chose, so that a reset of the mode would
        // show.
        session.setMode(ComposerMode::youPlusAiRefine);
        const int before = changed.count();
        session.declareCapabilities(caps);  // the same object: neither mode nor notification
        QCOMPARE(session.mode(), ComposerMode::youPlusAiRefine);
        QCOMPARE(changed.count(), before);
        session.declareCapabilities(ComposerCapabilitiesFactory::make(binding));  // equal content, new object
        QCOMPARE(session.mode(), ComposerMode::you);
        // The new object and the mode it resets are announced together, as one change and not two.
        QCOMPARE(changed.count(), before + 1);
    }

    void resetKeepsChatAndDraft()
    {
        FloatingComposerSession session;
        QObject chatStandIn;
        // The draft of the attached conversation: the reset brings the composer back to it.
        session.attach(nullptr, QStringLiteral("c1"), nullptr);
        session.setDraft(QStringLiteral("keep me"));
        // Declaring a thread moves the session to that thread's draft, so "keep me" is out of
        // sight until the reset returns to conversation c1.
        session.declareCapabilities(ComposerCapabilitiesFactory::make(whatsappBinding()));
        session.bindActivePa(QStringLiteral("pa1"));
        session.resetCapabilities();
        QCOMPARE(session.capabilities(), ComposerCapabilitiesFactory::aiOnly());
        QCOMPARE(session.mode(), ComposerMode::youPlusAiRefine);
        // The reset drops the bound id along with the thread, while the conversation and its draft
        // stay.
        QVERIFY(!session.activePaId());
        QCOMPARE(session.draft(), QStringLiteral("keep me"));
        QCOMPARE(session.conversationId().value(), QStringLiteral("c1"));
        QSignalSpy changed(&session, &FloatingComposerSession::changed);
        // With the AI-only capabilities already in place there is nothing left to reset, so no
        // signal may go out.
        session.resetCapabilities();
        QCOMPARE(changed.count(), 0);
    }

    // The draft belongs to whom it was typed for: a thread, a conversation, or the conversation
    // still to open. Going elsewhere shows that target's own draft (empty at first); coming back
    // brings the words back; a new chat that learns its id keeps its draft; the account's end
    // clears every one.
    void draftBelongsToItsTarget_data()
    {
        QTest::addColumn<QStringList>(
            "steps");  // "type:<text>", "thread:<name>", "chat:<id>", "detach", "reset", "named:<id>", "forget"
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("kept");  // "<target>=<draft>" for each target asked after
        // Trace: the words are typed under maya, detach leaves her thread, and tomas opens with
        // nothing. Both drafts are then read by key, which has the form thread:<kind>:<name>.
        QTest::newRow("another thread opens empty")
            << QStringList{"thread:maya", "type:see you at 6", "detach", "thread:tomas"} << ""
            << QStringList{"thread:whatsapp_dm:maya=see you at 6", "thread:whatsapp_dm:tomas="};
        QTest::newRow("the thread's words come back")
            << QStringList{"thread:maya", "type:see you at 6", "detach", "thread:tomas", "type:hi", "detach", "thread:maya"}
            << "see you at 6" << QStringList{"thread:whatsapp_dm:tomas=hi"};
        // The reset and the second declaration happen with no detach between them; the draft must
        // be found again by the thread's key.
        QTest::newRow("a route change's reset and the page's declaration again keep the words")
            << QStringList{"thread:maya", "type:see you at 6", "reset", "thread:maya"} << "see you at 6" << QStringList{};
        // Words typed with neither a thread nor a conversation belong to the conversation still to
        // open. They wait there while "ok" goes to maya, and return on detach.
        QTest::newRow("a page's words wait while a thread is open")
            << QStringList{"type:plan my week", "thread:maya", "type:ok", "detach"} << "plan my week"
            << QStringList{"thread:whatsapp_dm:maya=ok"};
        QTest::newRow("a conversation has its own")
            << QStringList{"type:plan my week", "chat:c1", "type:and the budget", "detach"} << "plan my week"
            << QStringList{"conversation:c1=and the budget"};
        // The same chat object is attached first without an id and then as c9. The draft moves
        // with it, which leaves "new" empty. In the row above, the chat arrives with its id from
        // the start, so the earlier words stay behind under "new".
        QTest::newRow("a new chat that learns its id keeps its draft")
            << QStringList{"chat:", "type:plan my week", "named:c9"} << "plan my week" << QStringList{"new="};
        // Covers both kinds at once: "plan" is the draft on show and maya's is a stored one, and
        // both have to be gone.
        QTest::newRow("the account's end clears all")
            << QStringList{"thread:maya", "type:see you at 6", "detach", "type:plan", "forget"} << ""
            << QStringList{"thread:whatsapp_dm:maya="};
    }
    void draftBelongsToItsTarget()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(QStringList, kept);
        FloatingComposerSession session;
        QObject owner;
        // One chat serves all steps of a row, so a "named" step reaches the session as the same
        // chat with a new id.
        auto* chat = new ChatService(&owner);
        // Keeps one capabilities object per thread name, so going back to a thread declares the
        // same object again, as a page holding on to its own would.
        QHash<QString, ComposerCapabilitiesPtr> threads;
        for (const QString& step : steps) {
            // Takes everything after the first colon, so a text may hold colons of its own. Steps
            // without one, such as "detach", give an empty argument.
            const QString arg = step.section(QLatin1Char(':'), 1);
            if (step.startsWith(QLatin1String("type:"))) {
                session.setDraft(arg);
            } else if (step.startsWith(QLatin1String("thread:"))) {
                if (!threads.contains(arg))
                    threads.insert(arg, ComposerCapabilitiesFactory::make(whatsappBinding(arg, arg)));
                session.declareCapabilities(threads.value(arg));
            } else if (step.startsWith(QLatin1String("chat:"))) {
                // An empty argument becomes nullopt and not an empty string: a chat without an id
                // is a different target from one whose id is "".
                session.attach(chat, arg.isEmpty() ? std::nullopt : std::optional<QString>(arg), nullptr);
            } else if (step.startsWith(QLatin1String("named:"))) {
                session.attach(chat, arg, nullptr);
            } else if (step == QLatin1String("detach")) {
                session.detach();
            } else if (step == QLatin1String("reset")) {
                session.resetCapabilities();
            } else if (step == QLatin1String("forget")) {
                session.forgetDrafts();
            }
        }
        QCOMPARE(session.draft(), shown);
        // Reads each draft by its key without switching the session to that target. The part after
        // "=" may be empty, as in "new=", which expects no draft.
        for (const QString& entry : kept)
            QCOMPARE(session.draftFor(entry.section(QLatin1Char('='), 0, 0)), entry.section(QLatin1Char('='), 1));
    }

    void detachOnlyWhenSomethingIsAttached()
    {
        FloatingComposerSession session;
        session.bindActivePa(QStringLiteral("pa1"));
        QSignalSpy changed(&session, &FloatingComposerSession::changed);
        session.detach();  // nothing attached and capabilities aiOnly: unchanged
        QCOMPARE(changed.count(), 0);
        // A detach with nothing to detach leaves even the bound id in place; the real detach
        // further down clears it.
        QCOMPARE(session.activePaId().value(), QStringLiteral("pa1"));
        // std::function objects can't be compared, so the callback is passed by shared pointer.
        // Attaching the same pointer again is then seen as no change; a newly made one with the
        // same body could not be recognised.
        auto pick = std::make_shared<const std::function<void()>>([] {});
        session.attach(nullptr, QStringLiteral("c1"), pick);
        session.attach(nullptr, QStringLiteral("c1"), pick);
        QCOMPARE(changed.count(), 1);
        session.detach();
        QVERIFY(!session.conversationId());
        QVERIFY(!session.canPickFromLibrary());
        QVERIFY(!session.activePaId());
    }

    void modesNeedABinding()
    {
        FloatingComposerSession session;
        try {
            session.setMode(ComposerMode::you);
            // QFAIL records the failure and returns from the test; it is reached when setMode
            // throws nothing.
            QFAIL("no error");
        } catch (const std::logic_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Cannot switch to You mode without a LiteralSendBinding"));
        }
        try {
            session.setMode(ComposerMode::aiRegen);
            QFAIL("no error");
        } catch (const std::logic_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Cannot switch to AI Regen mode without a reply binding"));
        }
        // The refused calls must leave the mode as it was, so the check has to come before the
        // mode changes. Refining is the starting mode and needs no binding.
        QCOMPARE(session.mode(), ComposerMode::youPlusAiRefine);
        session.declareCapabilities(ComposerCapabilitiesFactory::make(whatsappBinding()));
        // The same call that threw above now succeeds, since the declared capabilities carry the
        // binding it needs.
        session.setMode(ComposerMode::aiRegen);
        QCOMPARE(session.mode(), ComposerMode::aiRegen);
    }

    void bindingDerivedValues_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("threadId");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("account");  // "-": none
        // For WhatsApp the phone number itself is the thread id, and there is no account id.
        QTest::newRow("whatsapp") << "whatsapp_dm"
                                  << "+15550100"
                                  << "WHATSAPP"
                                  << "-";
        // The Instagram binding is built with both a page and an account id, and the account must
        // be the one reported; Messenger reports its page.
        QTest::newRow("instagram") << "ig_dm"
                                   << "conv-ig"
                                   << "INSTAGRAM"
                                   << "ig-acc";
        QTest::newRow("messenger") << "fb_dm"
                                   << "conv-fb"
                                   << "FACEBOOK"
                                   << "page-1";
    }
    void bindingDerivedValues()
    {
        QFETCH(QString, kind);
        QFETCH(QString, threadId);
        QFETCH(QString, platform);
        QFETCH(QString, account);
        // A kind that is neither of the two named here is built as a Messenger binding, so a new
        // row for another platform needs its own branch.
        const LiteralSendBinding b = kind == QLatin1String("whatsapp_dm") ? LiteralSendBinding::whatsappDm("Dana", "+15550100")
                                     : kind == QLatin1String("ig_dm")
                                         ? LiteralSendBinding::igDm("Dana", "conv-ig", "page-1", "ig-acc", "r1")
                                         : LiteralSendBinding::fbDm("Dana", "conv-fb", "page-1", "r1");
        QCOMPARE(b.threadId(), threadId);
        QCOMPARE(b.platform(), platform);
        // An absent account is turned into "-" so that it can be compared with the text column.
        QCOMPARE(b.platformAccountId().value_or(QStringLiteral("-")), account);
    }

    void modalPresenceAndHeight()
    {
        auto& modals = ModalPresence::instance();
        // The depth is shared by the whole process, so whatever earlier code left open is closed
        // first.
        while (modals.depth() > 0)
            modals.exit();
        // One exit too many must stop at 0. If the depth fell to -1, the next enter would bring it
        // to 0 and an open modal would go unnoticed.
        modals.exit();
        QCOMPARE(modals.depth(), 0);
        modals.enter();
        QCOMPARE(modals.depth(), 1);
        modals.exit();

        auto& metrics = FloatingComposerMetrics::instance();
        // Set before the spy exists, so this first height is the base for the comparisons and
        // isn't counted.
        metrics.setHeight(100.0);
        QSignalSpy published(&metrics, &FloatingComposerMetrics::heightChanged);
        metrics.setHeight(100.4);
        QCOMPARE(published.count(), 0);
        // The difference is taken from the last published height: 100.4 is 0.4 away from 100.0 and
        // is dropped, 100.5 is 0.5 away and goes out. Had 100.4 been stored, the step would be 0.1
        // and nothing would be published.
        metrics.setHeight(100.5);
        QCOMPARE(published.count(), 1);
        QCOMPARE(metrics.height(), 100.5);
    }

    void composerTexts_data()
    {
        // The mode travels as an int, which QtTest can hold without a metatype for ComposerMode,
        // and is cast back in the test.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("binding");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("disclaimer");
        const QString ai = QStringLiteral("Mendara Nerio AI may make mistakes. Please double-check its output.");
        // Without a binding neither the mode nor the pending draft counts: this row sets AI Regen
        // and a draft, and still gets the caller's own hint and the general disclaimer.
        QTest::newRow("no binding") << int(ComposerMode::aiRegen) << false << true << "What can I do for you today?" << ai;
        QTest::newRow("you") << int(ComposerMode::you) << true << false << "Type your reply…"
                             << "Sending directly to Dana on WhatsApp.";
        // A pending draft changes both texts, because sending here discards it and the user has to
        // be told before doing so.
        QTest::newRow("you, draft") << int(ComposerMode::you) << true << true
                                    << "Type your reply… (Mendara Nerio's draft above will be set aside)"
                                    << "Sending your text directly to Dana. Mendara Nerio's draft will be set aside.";
        QTest::newRow("refine") << int(ComposerMode::youPlusAiRefine) << true << false << "Tell Mendara Nerio how to reply…"
                                << "Mendara Nerio will draft a reply to Dana on WhatsApp from this thread and your guidance, "
                                   "then bring it back for your approval.";
        QTest::newRow("refine, draft")
            << int(ComposerMode::youPlusAiRefine) << true << true << "Tell Mendara Nerio how to refine the draft above…"
            << "Mendara Nerio will rewrite the draft to Dana using your guidance. You'll see the new version above for approval.";
        // AI Regen has an empty hint with or without a draft; the disclaimer alone says what will
        // happen.
        QTest::newRow("ai") << int(ComposerMode::aiRegen) << true << false << ""
                            << "Mendara Nerio will draft a reply from scratch and show it above for your approval.";
        QTest::newRow("ai, draft") << int(ComposerMode::aiRegen) << true << true << ""
                                   << "Mendara Nerio will draft a fresh reply, replacing the one above.";
    }
    void composerTexts()
    {
        QFETCH(int, mode);
        QFETCH(bool, binding);
        QFETCH(bool, pending);
        QFETCH(QString, hint);
        QFETCH(QString, disclaimer);
        const auto m = ComposerMode(mode);
        // The last argument is the hint to fall back on when there is no binding; the rows with a
        // binding must not return it.
        QCOMPARE(ComposerTexts::hintFor(m, binding, pending, QStringLiteral("What can I do for you today?")), hint);
        QCOMPARE(ComposerTexts::disclaimerFor(m, binding, pending, QStringLiteral("Dana"), QStringLiteral("WhatsApp")),
                 disclaimer);
    }
};

APP_TEST_CLASS(ComposerSessionTest)
#include "test_composer_session.moc"
