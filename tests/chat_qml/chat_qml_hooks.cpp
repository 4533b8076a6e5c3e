// What the conversation suite adds to the shared set-up: the local service started for the cases with a
// signed-in token and the conversations they open, and what the cases may do to it ("localService").
#include "config/env_config.h"
#include "quick_test_setup.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/artifacts.h"
#include "services/external_link_opener.h"
#include "state/app_scope.h"
#include "widgets/chat/screen_context_deeplink.h"
#include "quick_router_driver.h"
#include "support/quick_service_hooks.h"

#include <QDateTime>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

// What the QML cases may do to the local service: take the assistant's port off the network (a
// connection refused, as offline), or make its next answer stall after a first token. It also
// keeps what would have gone to the platform's applications.
class ChatQmlService : public QObject, public ExternalLinkOpener {
    Q_OBJECT
public:
    explicit ChatQmlService(LocalServiceFixture* service) : _service(service) { ExternalLinkOpener::install(this); }
    ~ChatQmlService() override
    {
        ArtifactPanelController::askUnsaved = {};
        ExternalLinkOpener::install(nullptr);
    }
    bool open(const QUrl& url) override
    {
        _opened << url.toString();
        return true;
    }
    // The addresses handed to the platform's applications since the last call, oldest first.
    Q_INVOKABLE QStringList takeExternalOpens() { return std::exchange(_opened, {}); }

    // A document with unsaved edits in the panel (a CSV whose first cell was typed over); from
    // now on the panel's question about unsaved edits is counted and answered with `answer`
    // ("save", "discard" or "cancel") until forgetDocument().
    Q_INVOKABLE void editDocumentInPanel(const QString& answer)
    {
        using Answer = ArtifactPanelController::UnsavedAnswer;
        const Answer given = answer == QLatin1String("save")      ? Answer::save
                             : answer == QLatin1String("discard") ? Answer::discard
                                                                  : Answer::cancel;
        _unsavedQuestions = 0;
        ArtifactPanelController::askUnsaved = [this, given](QString) -> QCoro::Task<std::optional<Answer>> {
            ++_unsavedQuestions;
            co_return given;
        };
        ArtifactPanelController* panel = AppScope::instance().artifactPanel();
        panel->openFromBytes("name\nAna\n", QStringLiteral("people.csv"));
        static_cast<CsvBuffer*>(panel->current()->artifact.get())->setCellById(0, 0, QStringLiteral("Ben"));
    }
    Q_INVOKABLE int unsavedQuestions() const { return _unsavedQuestions; }
    Q_INVOKABLE void forgetDocument()
    {
        ArtifactPanelController::askUnsaved = {};
        if (ArtifactPanelController* panel = AppScope::instance().artifactPanel())
            panel->close();
    }
    Q_INVOKABLE void setAssistantReachable(bool reachable)
    {
        EnvConfig::overrideLocalPortsForTesting(_service->apiPort(), _service->authPort(), _service->smPort(),
                                                reachable ? _service->aiPort() : 1);
    }
    // The next answer streams `tokens` tokens of text, `gapMs` apart, in `parts` parts: after each
    // part the stream waits until the case releases it (releaseAnswers), and the answer ends only
    // once released after its last part, so a case sees it still streaming however slow the
    // machine. No parts: the whole answer at once, ended.
    Q_INVOKABLE void scriptLongAnswer(int tokens, int gapMs, int parts = 0)
    {
        nlohmann::ordered_json events = nlohmann::ordered_json::array();
        const int partSize = parts > 0 ? (tokens + parts - 1) / parts : tokens;
        for (int i = 0; i < tokens; ++i) {
            const std::string text = i % 12 == 11 ? "line " + std::to_string(i) + ".\n\n" : "word" + std::to_string(i) + " ";
            nlohmann::ordered_json event{{"data", {{"text", text}, {"metadata", {{"type", "llm_token"}, {"isSynthesis", true}}}}},
                                         {"delayMs", i == 0 ? 0 : gapMs}};
            if (parts > 0 && i > 0 && i % partSize == 0)
                event["held"] = true;
            events.push_back(std::move(event));
        }
        nlohmann::ordered_json end{{"data", "[DONE]"}};
        if (parts > 0)
            end["held"] = true;
        events.push_back(std::move(end));
        _service->script(
            {{"role", "ai"}, {"method", "POST"}, {"path", "/conversation/respond"}, {"status", 200}, {"events", events}});
    }
    // The next `method` `path` of the API is answered with `status`, as a service in trouble does.
    Q_INVOKABLE void failNext(const QString& method, const QString& path, int status)
    {
        _service->script(QStringLiteral("api"), method, path, status, {{"status", "error"}, {"message", "Server error"}});
    }
    // The same, its answer kept back until releaseAnswers(): a case lets the failure land once
    // the view has come to rest.
    Q_INVOKABLE void failNextHeld(const QString& method, const QString& path, int status)
    {
        _service->script({{"role", "api"},
                          {"method", method.toStdString()},
                          {"path", path.toStdString()},
                          {"status", status},
                          {"body", {{"status", "error"}, {"message", "Server error"}}},
                          {"held", true}});
    }
    // The next turn is refused as it stands (400) for `reason`, as the service refuses a request
    // over its limits.
    Q_INVOKABLE void refuseNextTurn(const QString& reason)
    {
        _service->script(QStringLiteral("ai"), QStringLiteral("POST"), QStringLiteral("/conversation/respond"), 400,
                         {{"status", "error"}, {"error", "validation_error"}, {"message", reason.toStdString()}});
    }
    // How many parts of a scripted answer (or held answers) wait on a release, and the release.
    Q_INVOKABLE int heldAnswers() { return _service->heldCount(); }
    Q_INVOKABLE int releaseAnswers() { return _service->releaseHeld(); }

    // The next answer is about `chars` characters of Markdown (paragraphs under a heading every
    // ten), streamed in tokens of about `tokenChars`, all at once, and then ends. With `firstChars`,
    // that much comes first and the rest waits until the case releases it (releaseAnswers): as a
    // read that took in a first burst small enough to be laid out at once.
    Q_INVOKABLE void scriptLargeAnswer(int chars, int tokenChars, int firstChars = 0)
    {
        std::string text;
        for (int i = 0; int(text.size()) < chars; ++i) {
            if (i % 10 == 0)
                text += "## Section " + std::to_string(i / 10 + 1) + "\n\n";
            text += "Paragraph " + std::to_string(i) +
                    " of a long answer: the plan for the week, the budget, who calls whom and what is left to do "
                    "before the launch, with a few more words so that the line wraps twice or three times in a "
                    "window of ordinary width.\n\n";
        }
        text.resize(size_t(chars));
        nlohmann::ordered_json events = nlohmann::ordered_json::array();
        const auto token = [](const std::string& part) {
            return nlohmann::ordered_json{
                {"data", {{"text", part}, {"metadata", {{"type", "llm_token"}, {"isSynthesis", true}}}}}};
        };
        size_t at = 0;
        if (firstChars > 0) {
            events.push_back(token(text.substr(0, size_t(firstChars))));
            at = size_t(firstChars);
        }
        for (; at < text.size(); at += size_t(tokenChars)) {
            events.push_back(token(text.substr(at, size_t(tokenChars))));
            if (firstChars > 0 && events.size() == 2)
                events.back()["held"] = true;
        }
        events.push_back({{"data", "[DONE]"}});
        _service->script(
            {{"role", "ai"}, {"method", "POST"}, {"path", "/conversation/respond"}, {"status", 200}, {"events", events}});
    }

    // The next answer starts a conversation `id` that the service keeps no record of until
    // nameConversation: as a service that names a conversation a while after its first answer.
    Q_INVOKABLE void scriptAnswerOfUnnamedConversation(const QString& id)
    {
        nlohmann::ordered_json events = nlohmann::ordered_json::array();
        events.push_back({{"data", {{"type", "meta"}, {"conversationId", id.toStdString()}}}});
        events.push_back(
            {{"data", {{"text", "Here is the plan."}, {"metadata", {{"type", "llm_token"}, {"isSynthesis", true}}}}}});
        events.push_back({{"data", "[DONE]"}});
        _service->script(
            {{"role", "ai"}, {"method", "POST"}, {"path", "/conversation/respond"}, {"status", 200}, {"events", events}});
    }
    Q_INVOKABLE void nameConversation(const QString& id, const QString& title)
    {
        nlohmann::ordered_json messages = nlohmann::ordered_json::array();
        messages.push_back({{"id", id.toStdString() + "-0"},
                            {"content", "Plan my week"},
                            {"metadata", {{"role", "user"}}},
                            {"createdAt", "2026-01-06T09:00:00Z"}});
        _service->insertRecord("conversations",
                               {{"id", id.toStdString()}, {"title", title.toStdString()}, {"messages", messages}}, "mendara",
                               "usr-mendara-owner");
    }

    // How many conversations the demo owner has, seeded and added by the cases so far.
    Q_INVOKABLE int conversationCount() { return int(_service->records("conversations", "mendara", "usr-mendara-owner").size()); }

    // A conversation made elsewhere meanwhile, newer than any other: the list's first row.
    Q_INVOKABLE void addNewestConversation(const QString& id, const QString& title)
    {
        _service->insertRecord("conversations",
                               {{"id", id.toStdString()},
                                {"title", title.toStdString()},
                                {"source", "USER_INITIATED"},
                                {"createdAt", "2099-01-01T09:00:00.000Z"},
                                {"updatedAt", "2099-01-01T09:00:00.000Z"}},
                               "mendara", "usr-mendara-owner");
    }

    // The next page of a conversation asked for is kept back, as over a slow network, until
    // releasePage(): the case moves while it is out without racing a delay against the machine.
    Q_INVOKABLE void holdPage()
    {
        _service->script(
            {{"role", "api"}, {"method", "GET"}, {"path", "/conversations/:id"}, {"passThrough", true}, {"held", true}});
    }
    Q_INVOKABLE int releasePage() { return _service->releaseHeld(); }

    // The hand-off the goals page's add-goal summon puts on the route: its snapshot of two goals.
    Q_INVOKABLE QVariant addGoalHandoff() const
    {
        return QVariant::fromValue(ScreenContextDeeplinkButton::addGoalHandoff([](ScreenIntent, std::optional<QString>) {
            ScreenSnapshot s;
            s.source = QStringLiteral("goals.list");
            s.modules << ScreenSnapshotModule{QStringLiteral("goals.list"), QStringLiteral("Goals"), 2, {}, {}};
            return std::optional<ScreenSnapshot>(s);
        }));
    }
    // The last turn posted to the assistant: its command and its snapshot's source and intent
    // ("" where absent), joined by "|".
    Q_INVOKABLE QString lastTurn()
    {
        nlohmann::ordered_json body;
        for (const auto& e : _service->journal())
            if (e.value("path", "") == "/conversation/respond")
                body = e["body"];
        if (body.is_null())
            return {};
        const auto snapshot = body.value("screenSnapshot", nlohmann::ordered_json::object());
        return QString::fromStdString(body.value("command", "") + "|" + snapshot.value("source", "") + "|" +
                                      snapshot.value("intent", ""));
    }

    // The file names the last turn posted to the assistant carried, joined by ",".
    Q_INVOKABLE QString lastTurnFiles()
    {
        QStringList names;
        for (const auto& file :
             _service->lastBody(QStringLiteral("/conversation/respond")).value("attachments", nlohmann::ordered_json::array()))
            names << QString::fromStdString(file.value("fileName", ""));
        return names.join(QLatin1Char(','));
    }

private:
    LocalServiceFixture* _service;
    int _unsavedQuestions = 0;
    QStringList _opened;
};

namespace {
class ChatQmlHooks : public apptest::QuickTestHooks {
public:
    explicit ChatQmlHooks(TestEnv& env)
    {
        _service = apptest::startServiceSignedIn(env);
        // A conversation of three pages for the older-page case.
        nlohmann::ordered_json messages = nlohmann::ordered_json::array();
        for (int i = 0; i < 120; ++i)
            messages.push_back({{"id", "long-" + std::to_string(i)},
                                {"content", "Message number " + std::to_string(i) + (i % 3 ? "" : "\n\nwith a second paragraph")},
                                {"metadata", {{"role", i % 2 ? "assistant" : "user"}}},
                                {"createdAt", "2026-01-01T10:00:00Z"}});
        _service->insertRecord("conversations", {{"id", "conv-long"}, {"title", "A long conversation"}, {"messages", messages}},
                               "mendara", "usr-mendara-owner");
        // The same again, for a turn sent at its end.
        _service->insertRecord("conversations",
                               {{"id", "conv-long-send"}, {"title", "A long conversation"}, {"messages", messages}}, "mendara",
                               "usr-mendara-owner");
        // The same, its last answer carrying four documents and three follow-up prompts: their chips stack
        // above the input.
        nlohmann::ordered_json bound = nlohmann::ordered_json::array();
        for (const char* name : {"Budget 2027.xlsx", "Volunteer rota.csv", "Letter to donors.md", "Agenda December.pdf"})
            bound.push_back({{"artifactId", std::string("long-art-") + name}, {"fileName", name}, {"role", "CREATED"}});
        messages.back()["metadata"]["artifacts"] = bound;
        messages.back()["metadata"]["suggestedPrompts"] = {"Summarise the budget", "Who is on the rota on Friday?",
                                                           "Draft the donors' letter"};
        _service->insertRecord("conversations",
                               {{"id", "conv-long-files"}, {"title", "A long conversation with files"}, {"messages", messages}},
                               "mendara", "usr-mendara-owner");
        // A conversation longer than the transcript's window of pages.
        nlohmann::ordered_json many = nlohmann::ordered_json::array();
        for (int i = 0; i < 12 * 50; ++i)
            many.push_back({{"id", "win-" + std::to_string(1000 + i)},
                            {"content", "Row " + std::to_string(i) + (i % 4 ? "" : "\n\nwith a second paragraph")},
                            {"metadata", {{"role", i % 2 ? "assistant" : "user"}}},
                            {"createdAt", "2026-01-01T10:00:00Z"}});
        _service->insertRecord("conversations", {{"id", "conv-window"}, {"title", "Many pages"}, {"messages", many}}, "mendara",
                               "usr-mendara-owner");
        // A short conversation the floating composer sends into.
        nlohmann::ordered_json two = nlohmann::ordered_json::array();
        two.push_back({{"id", "attach-0"},
                       {"content", "What is on today?"},
                       {"metadata", {{"role", "user"}}},
                       {"createdAt", "2026-01-02T09:00:00Z"}});
        two.push_back({{"id", "attach-1"},
                       {"content", "Two calls and the budget review."},
                       {"metadata", {{"role", "assistant"}}},
                       {"createdAt", "2026-01-02T09:00:05Z"}});
        // An answer made only of files.
        nlohmann::ordered_json files = nlohmann::ordered_json::array();
        files.push_back({{"id", "files-0"},
                         {"content", "Draft the two letters"},
                         {"metadata", {{"role", "user"}}},
                         {"createdAt", "2026-01-03T09:00:00Z"}});
        nlohmann::ordered_json artifacts = nlohmann::ordered_json::array();
        for (const char* name : {"Letter to donors.md", "Letter to volunteers.md"})
            artifacts.push_back(
                {{"artifactId", std::string("art-") + name}, {"fileName", name}, {"kind", "markdown"}, {"role", "CREATED"}});
        files.push_back({{"id", "files-1"},
                         {"content", ""},
                         {"metadata", {{"role", "assistant"}, {"artifacts", artifacts}}},
                         {"createdAt", "2026-01-03T09:00:05Z"}});
        _service->insertRecord("conversations", {{"id", "conv-files"}, {"title", "Letters"}, {"messages", files}}, "mendara",
                               "usr-mendara-owner");
        _service->insertRecord("conversations", {{"id", "conv-attach"}, {"title", "Today"}, {"messages", two}}, "mendara",
                               "usr-mendara-owner");
        // Short conversations of their own for the offline send, the long answer and the one
        // opened in place of another.
        for (const char* id : {"conv-offline", "conv-follow", "conv-next", "conv-large", "conv-escape"})
            _service->insertRecord("conversations", {{"id", id}, {"title", "Today"}, {"messages", two}}, "mendara",
                                   "usr-mendara-owner");
        // An answer that suggests what to ask next.
        nlohmann::ordered_json suggested = nlohmann::ordered_json::array();
        suggested.push_back({{"id", "sug-0"},
                             {"content", "What is left this week?"},
                             {"metadata", {{"role", "user"}}},
                             {"createdAt", "2026-01-04T09:00:00Z"}});
        suggested.push_back(
            {{"id", "sug-1"},
             {"content", "Two reviews and the newsletter."},
             {"metadata", {{"role", "assistant"}, {"suggestedPrompts", {"Draft the newsletter", "Who reviews?"}}}},
             {"createdAt", "2026-01-04T09:00:05Z"}});
        // The same for each of the cases that type before a chip is tapped.
        for (const char* id : {"conv-suggest", "conv-suggest-typed", "conv-suggest-same"})
            _service->insertRecord("conversations", {{"id", id}, {"title", "Week"}, {"messages", suggested}}, "mendara",
                                   "usr-mendara-owner");
        // A transcript of what an answer and its approvals look like once they come back: the
        // steps the assistant took, a settled goal proposal, a batch of posts to decide and a
        // plain request in Markdown.
        const std::string renderJson = R"([
          {"id":"r-0","content":"Plan next week's posts and add the launch goal.","metadata":{"role":"user"},
           "createdAt":"2026-01-05T09:00:00Z"},
          {"id":"r-1","content":"Here is the plan:\n\n- three posts for **launch week**\n- one goal to track sign-ups",
           "metadata":{"role":"assistant","reasoning":"Looked at last week's engagement first.",
                       "reasoningSteps":[{"message":"Reading last week's posts","icon":"search"},
                                {"message":"Checking the launch calendar","icon":"calendar"},
                                {"message":"Drafting the posts","icon":"post"}],
                       "toolProgressSources":[{"label":"analytics","state":"done"},{"label":"calendar","state":"done"}],
                       "thinkingDuration":4000},
           "createdAt":"2026-01-05T09:00:05Z"},
          {"id":"r-2","content":"Add the goal “6,000 sign-ups by launch”?","messageType":"interrupt",
           "metadata":{"type":"interrupt","interruptId":"int-r2","payloadKind":"goal-proposal-v1","interruptStatus":"RESOLVED",
                       "resolutionKind":"approved","resolvedBy":"Demo Owner","resolvedAt":"2026-01-05T09:01:00Z",
                       "resolvedEntityIds":["goal-1"],"resolvedEntityNames":["6,000 sign-ups by launch"]},
           "createdAt":"2026-01-05T09:00:10Z"},
          {"id":"r-3","content":"Three posts are ready.","messageType":"interrupt",
           "metadata":{"type":"interrupt","interruptId":"int-r3","header":"**Launch week** posts from the *weekly* rule",
                       "mandateContext":{"name":"Weekly posting"},
                       "items":[{"id":"p1","summary":"Monday announcement","tool":"social","operation":"post",
                                 "payload":{"csvUrl":"/documents/doc-csv/content",
                                            "posts":[{"name":"Mendara","handle":"mendara","text":"We launch on Monday."},
                                                     {"name":"Mendara","handle":"mendara","text":"Doors open at nine."},
                                                     {"name":"Mendara","handle":"mendara","text":"Bring a friend."}]}},
                                {"id":"p2","summary":"Thursday reminder","tool":"social","operation":"post",
                                 "defaultAction":"approve","payload":{"count":2}}]},
           "createdAt":"2026-01-05T09:00:20Z"}
        ])";
        _service->insertRecord(
            "conversations",
            {{"id", "conv-renders"}, {"title", "Launch week"}, {"messages", nlohmann::ordered_json::parse(renderJson)}},
            "mendara", "usr-mendara-owner");
        // A conversation the service named before anything was said in it.
        _service->insertRecord(
            "conversations",
            {{"id", "conv-empty-titled"}, {"title", "Ward budget"}, {"messages", nlohmann::ordered_json::array()}}, "mendara",
            "usr-mendara-owner");
        _control = std::make_unique<ChatQmlService>(_service.get());
    }

    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(QStringLiteral("apiBase"), _service->baseUrl(MicroserviceHost::api));
        engine->rootContext()->setContextProperty(QStringLiteral("localService"), _control.get());
        engine->rootContext()->setContextProperty(QStringLiteral("testRouter"), &_router);
    }

private:
    apptest::QuickRouterDriver _router;
    std::unique_ptr<LocalServiceFixture> _service;
    std::unique_ptr<ChatQmlService> _control;  // declared after the service: it goes first
};
}  // namespace

APP_QUICK_TEST_HOOKS(ChatQmlHooks)

#include "chat_qml_hooks.moc"
