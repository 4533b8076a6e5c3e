// The page kit's base view model on its own: overlapping loads (only the latest answer is applied,
// and none once the view model is gone), actions and the toast each outcome shows (by status,
// with a reload on a 409 that means the data changed), and the standard state a list page takes
// from its PaginatedListController.
#include "services/dio_client.h"
#include "services/user_feedback.h"
#include "test_main.h"
#include "view_models/async_view_model.h"
#include "wait_for.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QTimer>
#include <memory>
#include <stdexcept>

namespace {

AsyncViewModel::Outcome sendOutcome()
{
    AsyncViewModel::Outcome outcome;
    outcome.successTitle = QStringLiteral("Sent");
    outcome.failTitle = QStringLiteral("Could not send");
    outcome.failText = QStringLiteral("Please try again.");
    return outcome;
}

class RecordingFeedback final : public UserFeedback {
public:
    QStringList toasts;
    void toast(const QString& title, const QString&, ToastVariant, int, QList<ToastAction>) override { toasts << title; }
    bool navigate(const QString&) override { return false; }
};

// One answer the test gives when it chooses: the value, or a failure.
class Gate : public QObject {
    Q_OBJECT
public:
    QString value;
    bool fail = false;
    void open(bool failing)
    {
        fail = failing;
        emit opened();
    }
signals:
    void opened();
};

QCoro::Task<QString> answerOf(Gate* gate)
{
    co_await qCoro(gate, &Gate::opened);
    if (gate->fail)
        throw std::runtime_error("no answer");
    co_return gate->value;
}

// What the log of applied answers reads; kept outside the view model so that an answer applied
// to a view model that is gone shows here too.
struct Applied {
    QStringList values;
};

class KitViewModel : public AsyncViewModel {
    Q_OBJECT
public:
    using AsyncViewModel::AsyncViewModel;
    QString shown;
    int reloads = 0;

    QCoro::Task<bool> loadFrom(Gate* gate, std::shared_ptr<Applied> log)
    {
        return load([gate] { return answerOf(gate); },
                    [this, log](QString value) {
                        log->values << value;
                        shown = value;
                        setEmpty(value.isEmpty());
                    },
                    QStringLiteral("Could not load"));
    }
    // A load whose fetch throws what `thrower` throws, its failure shown as `failure` says.
    QCoro::Task<bool> loadThrowing(std::function<void()> thrower, LoadFailure failure)
    {
        return load(
            [thrower]() -> QCoro::Task<QString> {
                thrower();
                co_return QString();
            },
            [this](QString value) { shown = value; }, std::move(failure));
    }
    QCoro::Task<bool> send(Call call, Outcome outcome) { return act(std::move(call), std::move(outcome)); }
    void follow(PaginatedListController* list) { followList(list, QStringLiteral("Could not load the list")); }

protected:
    QCoro::Task<void> reloadAfterAction() override
    {
        ++reloads;
        co_return;
    }
};

DioException failure(int status, const QByteArray& body = {})
{
    if (status == 0)
        return DioException(DioExceptionType::connectionError, QStringLiteral("offline"));
    DioResponse response;
    response.statusCode = status;
    response.body = body;
    return DioException(DioExceptionType::badResponse, QStringLiteral("failed"), response);
}

// A call that answers after a short wait, with `error` thrown when set.
AsyncViewModel::Call callThatEnds(std::function<void()> error)
{
    return [error]() -> QCoro::Task<void> {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(5);
        co_await timer;
        if (error)
            error();
    };
}

}  // namespace

class AsyncViewModelTest : public QObject {
    Q_OBJECT
    RecordingFeedback feedback;

private slots:
    void initTestCase() { UserFeedback::install(&feedback); }
    void cleanupTestCase() { UserFeedback::install(nullptr); }
    void init() { feedback.toasts.clear(); }

    // Each step: "+x" starts load x, ">x" answers it, "!x" answers it with a failure, "~" destroys
    // the view model.
    void loadsOverlap_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("applied");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("loading");
        QTest::newRow("one answer") << "+a >a" << QStringList{"a"} << "" << false;
        QTest::newRow("a late answer after a newer load") << "+a +b >b >a" << QStringList{"b"} << "" << false;
        QTest::newRow("the older answer first") << "+a +b >a" << QStringList{} << "" << true;
        QTest::newRow("a failure") << "+a !a" << QStringList{} << "Could not load" << false;
        QTest::newRow("a late failure after a newer load") << "+a +b >b !a" << QStringList{"b"} << "" << false;
        QTest::newRow("a newer load clears the failure") << "+a !a +b" << QStringList{} << "" << true;
        QTest::newRow("an answer after the owner is gone") << "+a ~ >a" << QStringList{} << "" << false;
        QTest::newRow("a failure after the owner is gone") << "+a ~ !a" << QStringList{} << "" << false;
        QTest::newRow("answers after a newer load and the owner are gone") << "+a +b ~ >b >a" << QStringList{} << "" << false;
    }
    void loadsOverlap()
    {
        QFETCH(QString, steps);
        auto vm = std::make_unique<KitViewModel>();
        auto log = std::make_shared<Applied>();
        std::map<QChar, std::unique_ptr<Gate>> gates;
        for (const QString& step : steps.split(u' ')) {
            const QChar name = step.size() > 1 ? step.at(1) : QChar();
            if (step.startsWith(u'+')) {
                gates[name] = std::make_unique<Gate>();
                gates[name]->value = name;
                vm->loadFrom(gates[name].get(), log);
                QVERIFY(vm->loading());
                QCOMPARE(vm->errorMessage(), QString());
            } else if (step == QLatin1String("~")) {
                vm.reset();
            } else {
                gates[name]->open(step.startsWith(u'!'));
                QCoreApplication::processEvents();
            }
        }
        QTEST(log->values, "applied");
        if (!vm)
            return;
        QTEST(vm->errorMessage(), "error");
        QTEST(vm->loading(), "loading");
        if (!log->values.isEmpty())
            QCOMPARE(vm->shown, log->values.last());
    }

    // The error text of a failed load: the page's one text, or with ownMessage what the failure
    // says (a request's message, another failure's text), the page's text only when that is blank.
    void loadFailureText_data()
    {
        QTest::addColumn<QString>("thrown");  // "request", "other" or "no exception"
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString fallback = QStringLiteral("Something went wrong.");
        QTest::newRow("request, own message")
            << "request"
            << "Bad response: status code 500" << true << fallback << "Bad response: status code 500";
        QTest::newRow("other failure, own text") << "other"
                                                 << "\"items\" is not a list" << true << fallback << "\"items\" is not a list";
        QTest::newRow("message trimmed") << "request"
                                         << "  offline\n"
                                         << true << fallback << "offline";
        QTest::newRow("request without a message") << "request"
                                                   << "" << true << fallback << fallback;
        QTest::newRow("blank text") << "other"
                                    << "   " << true << fallback << fallback;
        QTest::newRow("no std::exception") << "no exception"
                                           << "" << true << fallback << fallback;
        QTest::newRow("fixed text over the message") << "request"
                                                     << "Bad response: status code 500" << false << "Could not load"
                                                     << "Could not load";
        QTest::newRow("fixed text left empty") << "other"
                                               << "boom" << false << ""
                                               << "Something went wrong";
        QTest::newRow("own message, no fallback given") << "request"
                                                        << "" << true << ""
                                                        << "Something went wrong";
    }
    void loadFailureText()
    {
        QFETCH(QString, thrown);
        QFETCH(QString, message);
        QFETCH(bool, own);
        QFETCH(QString, text);
        std::function<void()> thrower = [message] { throw DioException(DioExceptionType::badResponse, message); };
        if (thrown == "other")
            thrower = [message] { throw std::runtime_error(message.toStdString()); };
        else if (thrown == "no exception")
            thrower = [] { throw 7; };
        KitViewModel vm;
        const auto failure = own ? AsyncViewModel::LoadFailure::ownMessage(text) : AsyncViewModel::LoadFailure(text);
        QVERIFY(!apptest::waitForOrThrow(vm.loadThrowing(thrower, failure)));
        QVERIFY(!vm.loading());
        QTEST(vm.errorMessage(), "shown");
    }

    // How an action's answer reads: the toast its outcome chooses, and whether the page reloads.
    void actionOutcomes_data()
    {
        QTest::addColumn<int>("status");  // -1: success, 0: no connection, -2: an error that is no HTTP failure
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("conflictToast");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("success") << -1 << QByteArray() << false << "Sent" << true;
        QTest::newRow("handled elsewhere") << 409 << QByteArray(R"({"outcome": "gone_already"})") << false << "Already handled"
                                           << true;
        QTest::newRow("handled elsewhere, with a conflict toast")
            << 409 << QByteArray(R"({"outcome": "gone_already"})") << true << "Already handled" << true;
        QTest::newRow("conflict") << 409 << QByteArray(R"({"outcome": "other"})") << true << "List changed" << true;
        QTest::newRow("conflict without its toast") << 409 << QByteArray() << false << "Could not send" << false;
        QTest::newRow("server error") << 500 << QByteArray() << true << "Could not send" << false;
        QTest::newRow("not built yet") << 501 << QByteArray() << false << "Not ready to send yet" << false;
        QTest::newRow("no connection") << 0 << QByteArray() << true << "Could not send" << false;
        QTest::newRow("not an HTTP failure") << -2 << QByteArray() << false << "Could not send" << false;
    }
    void actionOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, conflictToast);
        KitViewModel vm;
        AsyncViewModel::Outcome outcome = sendOutcome();
        outcome.notReadyLog = "send 501: ";
        outcome.handledCode = QStringLiteral("gone_already");
        if (conflictToast)
            outcome.conflictTitle = QStringLiteral("List changed");
        std::function<void()> error;
        if (status == -2)
            error = [] { throw std::runtime_error("unexpected"); };
        else if (status >= 0)
            error = [status, body] { throw failure(status, body); };
        auto task = vm.send(callThatEnds(error), outcome);
        QVERIFY(vm.busy());
        const bool succeeded = apptest::waitForOrThrow(std::move(task));
        QCOMPARE(succeeded, status == -1);
        QFETCH(QString, toast);
        QCOMPARE(feedback.toasts, QStringList{toast});
        QTEST(vm.reloads == 1, "reloads");
        QVERIFY(!vm.busy());
    }

    // One action at a time; and one whose view model is gone by its answer shows nothing.
    void actionWhileBusyOrGone()
    {
        auto vm = std::make_unique<KitViewModel>();
        int calls = 0;
        const auto counted = [&calls](std::function<void()> error) {
            return [&calls, inner = callThatEnds(std::move(error))]() {
                ++calls;
                return inner();
            };
        };
        AsyncViewModel::Outcome outcome = sendOutcome();
        auto first = vm->send(counted({}), outcome);
        auto second = vm->send(counted({}), outcome);
        QVERIFY(!apptest::waitForOrThrow(std::move(second)));
        QVERIFY(apptest::waitForOrThrow(std::move(first)));
        QCOMPARE(calls, 1);
        QCOMPARE(feedback.toasts, QStringList{QStringLiteral("Sent")});

        for (const int status : {-1, 409, 500}) {
            feedback.toasts.clear();
            outcome.conflictTitle = QStringLiteral("List changed");
            vm = std::make_unique<KitViewModel>();
            auto gone = vm->send(counted(status < 0 ? std::function<void()>() : [status] { throw failure(status); }), outcome);
            vm.reset();
            QVERIFY(!apptest::waitForOrThrow(std::move(gone)));
            QVERIFY2(feedback.toasts.isEmpty(), qPrintable(feedback.toasts.join(u',')));
        }
    }

    // A list page's standard state follows its controller: loading until page 1 is in, the
    // page's own failure text, empty only for a loaded list without rows.
    void listStateFollowsTheController_data()
    {
        QTest::addColumn<int>("rows");  // -1: page 1 fails
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("empty");
        QTest::newRow("rows") << 3 << "" << false;
        QTest::newRow("no rows") << 0 << "" << true;
        QTest::newRow("failed") << -1 << "Could not load the list" << false;
    }
    void listStateFollowsTheController()
    {
        QFETCH(int, rows);
        KitViewModel vm;
        auto* list = new PaginatedListController(&vm);
        list->setFetcher([rows](int page, int limit) -> QCoro::Task<ListPage> {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(5);
            co_await timer;
            if (rows < 0)
                throw std::runtime_error("down");
            ListPage out;
            out.page = page;
            out.limit = limit;
            for (int i = 0; i < rows; ++i)
                out.items << i;
            co_return out;
        });
        vm.follow(list);
        QVERIFY(vm.loading());  // nothing asked yet: the page shows its skeleton
        auto task = list->loadInitialPageTask();
        QVERIFY(vm.loading());
        apptest::waitForOrThrow(std::move(task));
        QVERIFY(!vm.loading());
        QTEST(vm.errorMessage(), "error");
        QTEST(vm.empty(), "empty");
    }
};

APP_TEST_CLASS(AsyncViewModelTest)
#include "test_async_view_model.moc"
