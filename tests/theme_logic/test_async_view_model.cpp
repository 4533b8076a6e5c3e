// The page kit's base view model on its own: overlapping loads (only the latest answer is applied,
// and none once the view model is gone), actions and the toast each outcome shows (by status,
// with a reload on a 409 that means the data changed), the standard state a list page takes
// from its PaginatedListController, actions on one row (its busy flag, what its answer makes of
// the row), questions before an action, and records changed elsewhere.
#include "services/dio_client.h"
#include "services/entity_changes.h"
#include "recorded_feedback.h"
#include "services/session_access.h"
#include "services/user_questions.h"
#include "state/editor_leave_guard.h"
#include "test_main.h"
#include "utils/next_signal.h"
#include "view_models/async_view_model.h"
#include "held_retries.h"
#include "queued_work.h"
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

// One answer the test gives when it chooses: the value, or a failure.
class Gate : public QObject {
    Q_OBJECT
public:
    QString value;
    bool fail = false;
    int failStatus = 500;  // what a gated call that fails is answered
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
    // The same for another query: what is shown goes as the load starts; `loadingWhenDropped`
    // says whether the page said it was loading by then.
    bool loadingWhenDropped = false;
    QCoro::Task<bool> requeryFrom(Gate* gate, std::shared_ptr<Applied> log)
    {
        return requery([gate] { return answerOf(gate); },
                       [this, log](QString value) {
                           log->values << value;
                           shown = value;
                       },
                       [this] {
                           loadingWhenDropped = loading();
                           shown.clear();
                       },
                       QStringLiteral("Could not load"));
    }
    // The same load shown as nothing of itself (LoadFailure::quiet).
    QCoro::Task<bool> loadQuietlyFrom(Gate* gate, std::shared_ptr<Applied> log)
    {
        return load([gate] { return answerOf(gate); },
                    [this, log](QString value) {
                        log->values << value;
                        shown = value;
                    },
                    LoadFailure::quiet());
    }
    // One step of the view model's own awaiting `gate`: its answer, or "!" and its failure's text,
    // goes to the log and is shown.
    QCoro::Task<bool> stepOn(Gate* gate, std::shared_ptr<Applied> log)
    {
        return step([gate] { return answerOf(gate); },
                    [this, log](QString value) {
                        log->values << value;
                        shown = value;
                    },
                    [this, log](const std::exception& e) {
                        log->values << QStringLiteral("!") + QString::fromUtf8(e.what());
                        shown = log->values.last();
                    });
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
    // A load of what `service` answers (its failure thrown while it has one).
    QCoro::Task<bool> loadFromService(std::shared_ptr<struct StandInService> service);
    QCoro::Task<bool> send(Call call, Outcome outcome) { return act(std::move(call), std::move(outcome)); }
    QCoro::Task<bool> sendToTheEnd(Call call, Outcome outcome) { return actWentThrough(std::move(call), std::move(outcome)); }
    QCoro::Task<void> runAction(Action action, FailureText failureText) { return run(std::move(action), std::move(failureText)); }
    void follow(PaginatedListController* list) { followList(list, QStringLiteral("Could not load the list")); }
    template <typename C, typename R = std::nullptr_t>
    QCoro::Task<bool> onRow(RecordListModel* list, QString id, C call, Outcome outcome, R toRow = nullptr)
    {
        return actOnRow(list, std::move(id), std::move(call), std::move(outcome), std::move(toRow));
    }
    template <typename P, typename R = std::nullptr_t>
    QCoro::Task<bool> onRowInTurn(RecordListModel* list, QString id, P prepare, Outcome outcome, R toRow = nullptr)
    {
        return actOnRowInTurn(list, std::move(id), std::move(prepare), std::move(outcome), std::move(toRow));
    }
    bool rowWaits(const RecordListModel* list, const QString& id) const { return rowChangeWaits(list, id); }
    QCoro::Task<bool> askThenSend(Question question, Call call, Outcome outcome)
    {
        return confirmThenAct(std::move(question), std::move(call), std::move(outcome));
    }
    template <typename C>
    QCoro::Task<bool> askThenActOnRow(Question question, RecordListModel* list, QString id, C call, Outcome outcome)
    {
        return confirmThenActOnRow(std::move(question), list, std::move(id), std::move(call), std::move(outcome), dropRow);
    }
    void followRows(const QString& kind, RecordListModel* list) { followChanges(kind, list); }
    void followRecord(const QString& kind, QString id, std::function<void()> reload)
    {
        followChanges(
            kind, [id] { return id; }, std::move(reload));
    }

    // What fetchRow() answers (none set: this view model reads no single row).
    std::function<QCoro::Task<std::optional<QVariant>>(QString id)> rowFetch;
    int rowFetches = 0;

protected:
    QCoro::Task<void> reloadAfterAction() override
    {
        ++reloads;
        co_return;
    }
    QCoro::Task<std::optional<QVariant>> fetchRow(RecordListModel*, QString id) override
    {
        ++rowFetches;
        if (!rowFetch)
            co_return std::nullopt;
        auto fetch = rowFetch;  // the frame keeps its own copy
        co_return co_await fetch(id);
    }
};

// A service that answers `value`, or throws `failure` while one is set; it counts the asks.
struct StandInService {
    QString value = QStringLiteral("in");
    std::exception_ptr failure;
    int asked = 0;
};

QCoro::Task<bool> KitViewModel::loadFromService(std::shared_ptr<StandInService> service)
{
    return load(
        [service]() -> QCoro::Task<QString> {
            ++service->asked;
            if (service->failure)
                std::rethrow_exception(service->failure);
            co_return service->value;
        },
        [this](QString value) { shown = value; }, QStringLiteral("Could not load"));
}

using HeldRetries = apptest::HeldRetries;

// What a load's fetch throws: "refused", "connect timeout" or "receive timeout" (the service
// never answered), a status it answered with, or "other" (no call at all).
std::exception_ptr thrownFor(const QString& kind)
{
    if (kind == QLatin1String("other"))
        return std::make_exception_ptr(std::runtime_error("boom"));
    if (kind == QLatin1String("refused"))
        return std::make_exception_ptr(DioException(DioExceptionType::connectionError, QStringLiteral("offline")));
    if (kind == QLatin1String("connect timeout"))
        return std::make_exception_ptr(DioException(DioExceptionType::connectionTimeout, QStringLiteral("offline")));
    if (kind == QLatin1String("receive timeout"))
        return std::make_exception_ptr(DioException(DioExceptionType::receiveTimeout, QStringLiteral("offline")));
    DioResponse response;
    response.statusCode = kind.toInt();
    return std::make_exception_ptr(DioException(DioExceptionType::badResponse, QStringLiteral("failed"), response));
}

QVariantMap person(const QString& id, const QString& name)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
}

// Ada, Bo and Cy, keyed by id.
void fillPeople(RecordListModel& list) { list.reset({person("a", "Ada"), person("b", "Bo"), person("c", "Cy")}); }

QString nameOf(const RecordListModel& list, const QString& id)
{
    return list.contains(id) ? list.record(id).toMap().value(QStringLiteral("name")).toString() : QStringLiteral("<gone>");
}

// A call that answers `value` after a short wait (or throws what `error` throws).
template <typename T>
std::function<QCoro::Task<T>()> answering(T value, std::function<void()> error = {})
{
    return [value, error]() -> QCoro::Task<T> {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(5);
        co_await timer;
        if (error)
            error();
        co_return value;
    };
}

// A record of the service's own type, which the page turns into its row.
struct Renamed {
    QString name;
};

// An asker whose answer the test gives when it chooses.
class Answerer : public QObject {
    Q_OBJECT
public:
    QList<UserQuestion> asked;
    void answer(bool yes) { emit answered(yes); }
    UserQuestions::Asker asker()
    {
        return [this](UserQuestion question) -> QCoro::Task<bool> {
            asked << question;
            const bool yes = co_await qCoro(this, &Answerer::answered);
            co_return yes;
        };
    }
signals:
    void answered(bool yes);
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

// A call on row "b" that logs `name` in `sent` as it goes, then answers the row named so once
// `gate` opens (a 500 when it opens failing).
using PersonCall = std::function<QCoro::Task<QVariantMap>()>;
PersonCall gatedPerson(Gate* gate, QString name, QStringList* sent)
{
    return [gate, name, sent]() -> QCoro::Task<QVariantMap> {
        *sent << name;
        co_await qCoro(gate, &Gate::opened);
        if (gate->fail)
            throw failure(gate->failStatus);
        co_return person("b", name);
    };
}

// A kit view model driven by a line of steps: "+x" starts load x, "?x" starts x as a load for
// another query, "=x" as a quiet load, "*x" starts x as a step of the view model's own, ">x"
// answers it, "!x" answers it with a failure, "~" destroys the view model. Each start of a load is
// checked to say it is loading with no error; one for another query also to have taken what was
// shown away (and its notice) once loading; a quiet load and a step to have left the loading
// state, the error and the busy flag as they were. The gates go before the view model,
// so an answer still waiting never finds it gone.
struct LoadStepRun {
    std::unique_ptr<KitViewModel> vm = std::make_unique<KitViewModel>();
    std::shared_ptr<Applied> log = std::make_shared<Applied>();
    std::map<QChar, std::unique_ptr<Gate>> gates;

    // Runs the case's "steps"; false when a check on the way did not hold (the case has failed).
    bool runCaseSteps()
    {
        QFETCH(QString, steps);
        run(steps);
        return !QTest::currentTestFailed();
    }

private:
    void run(const QString& steps)
    {
        for (const QString& step : steps.split(u' ')) {
            if (step == QLatin1String("~")) {
                vm.reset();
                continue;
            }
            const QChar name = step.at(1);
            if (step.startsWith(u'=') || step.startsWith(u'*')) {
                gates[name] = std::make_unique<Gate>();
                gates[name]->value = name;
                const bool loading = vm->loading();
                const QString error = vm->errorMessage();
                if (step.startsWith(u'='))
                    vm->loadQuietlyFrom(gates[name].get(), log);
                else
                    vm->stepOn(gates[name].get(), log);
                QCOMPARE(vm->loading(), loading);
                QCOMPARE(vm->errorMessage(), error);
                QVERIFY(!vm->busy());
            } else if (step.startsWith(u'+') || step.startsWith(u'?')) {
                gates[name] = std::make_unique<Gate>();
                gates[name]->value = name;
                if (step.startsWith(u'+')) {
                    vm->loadFrom(gates[name].get(), log);
                } else {
                    vm->loadingWhenDropped = false;
                    vm->requeryFrom(gates[name].get(), log);
                    QVERIFY(vm->loadingWhenDropped);
                    QCOMPARE(vm->shown, QString());
                    QCOMPARE(vm->refreshNotice(), QString());
                }
                QVERIFY(vm->loading());
                QCOMPARE(vm->errorMessage(), QString());
            } else {
                gates[name]->open(step.startsWith(u'!'));
                QCoreApplication::processEvents();
            }
        }
    }
};

}  // namespace

class AsyncViewModelTest : public QObject {
    Q_OBJECT
    apptest::RecordedFeedback feedback;

    // The table of a case that runs its "steps" (LoadStepRun) and checks where they end.
    static void stepsEndColumns()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("notice");
    }
    // Runs the case's "steps" to their end, then checks what the page shows: "shown", "error" and
    // whether it says it could not refresh ("notice").
    void checkStepsEnd()
    {
        LoadStepRun load;
        if (!load.runCaseSteps())
            return;
        QVERIFY(!load.vm->loading());
        QTEST(load.vm->shown, "shown");
        QTEST(load.vm->errorMessage(), "error");
        QFETCH(bool, notice);
        QCOMPARE(load.vm->refreshNotice(), notice ? AsyncViewModel::refreshFailedNotice : QString());
    }

private slots:
    void initTestCase() { UserFeedback::install(&feedback); }
    void cleanupTestCase() { UserFeedback::install(nullptr); }
    void init()
    {
        feedback.toasts.clear();
        feedback.messages.clear();
    }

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
        // A quiet load drops an older answer and is dropped by a newer load, like any; it shows
        // neither loading nor its failure, leaves an error shown, and ends the loading of a load
        // it took over from.
        QTest::newRow("a quiet load") << "=a >a" << QStringList{"a"} << "" << false;
        QTest::newRow("a quiet load's failure") << "=a !a" << QStringList{} << "" << false;
        QTest::newRow("a quiet load after a failure") << "+a !a =b >b" << QStringList{"b"} << "Could not load" << false;
        QTest::newRow("a quiet load takes over from a load") << "+a =b >b >a" << QStringList{"b"} << "" << false;
        QTest::newRow("a quiet load fails over a load") << "+a =b !b >a" << QStringList{} << "" << false;
        QTest::newRow("a load takes over from a quiet load") << "=a +b >b >a" << QStringList{"b"} << "" << false;
        QTest::newRow("a quiet answer after the owner is gone") << "=a ~ >a" << QStringList{} << "" << false;
        // A step of the view model's own: what follows runs after its answer, its failure goes to
        // its handler, neither once the view model is gone; two at once both run, and a load
        // beside it keeps its own.
        QTest::newRow("a step") << "*a >a" << QStringList{"a"} << "" << false;
        QTest::newRow("a step's failure") << "*a !a" << QStringList{"!no answer"} << "" << false;
        QTest::newRow("a step answered after the owner is gone") << "*a ~ >a" << QStringList{} << "" << false;
        QTest::newRow("a step failing after the owner is gone") << "*a ~ !a" << QStringList{} << "" << false;
        QTest::newRow("two steps at once") << "*a *b >b >a" << QStringList{"b", "a"} << "" << false;
        QTest::newRow("a step beside a load") << "+a *b >b >a" << QStringList{"b", "a"} << "" << false;
        QTest::newRow("a step beside a load still waiting") << "+a *b >b" << QStringList{"b"} << "" << true;
    }
    void loadsOverlap()
    {
        LoadStepRun load;
        if (!load.runCaseSteps())
            return;
        QTEST(load.log->values, "applied");
        if (!load.vm)
            return;
        QTEST(load.vm->errorMessage(), "error");
        QTEST(load.vm->loading(), "loading");
        if (!load.log->values.isEmpty())
            QCOMPARE(load.vm->shown, load.log->values.last());
    }

    // The error text of a failed load: the page's one text, or with ownMessage what the failure
    // says (a request's message, another failure's text), the page's text only when that is blank.
    void loadFailureText_data()
    {
        // "request" (answered), "unreachable", "timed out", "other" or "no exception"
        QTest::addColumn<QString>("thrown");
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
        // A request the service never answered says so in the app's plain words, not the
        // transport's ("Connection refused").
        QTest::newRow("service out of reach")
            << "unreachable"
            << "Connection refused" << true << fallback
            << "I couldn't get through just now. Check your connection and try again in a moment.";
        QTest::newRow("request timed out") << "timed out"
                                           << "Operation timed out" << true << fallback
                                           << "That took too long to come back. Check your connection and try again.";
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
        if (thrown == "unreachable")
            thrower = [message] { throw DioException(DioExceptionType::connectionError, message); };
        else if (thrown == "timed out")
            thrower = [message] { throw DioException(DioExceptionType::receiveTimeout, message); };
        else if (thrown == "other")
            thrower = [message] { throw std::runtime_error(message.toStdString()); };
        else if (thrown == "no exception")
            thrower = [] { throw 7; };
        KitViewModel vm;
        const auto failure = own ? AsyncViewModel::LoadFailure::ownMessage(text) : AsyncViewModel::LoadFailure(text);
        QVERIFY(!apptest::waitForOrThrow(vm.loadThrowing(thrower, failure)));
        QVERIFY(!vm.loading());
        QTEST(vm.errorMessage(), "shown");
    }

    // A refused read, with orRefusal, says it was refused, in the service's words when it gave
    // any, and replaces what an earlier load showed: it never reads as an empty answer. Other
    // failures, or a refusal without orRefusal, keep the page's one text.
    void loadRefusal_data()
    {
        QTest::addColumn<QString>("thrown");  // "status" (a request answered `status`) or "refused"
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("tellsRefusal");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("shown");
        const QString fallback = QStringLiteral("This isn't available on your account. If that seems wrong, let the team know.");
        QTest::newRow("403, the service's words")
            << "status" << 403 << QByteArray(R"({"message":"This needs the x_view permission"})") << true << true
            << "This needs the x_view permission";
        // Words written around the key of the missing right are the service's note to the client:
        // the member reads the plain refusal, never a permission's key.
        QTest::newRow("403 naming the missing right")
            << "status" << 403
            << QByteArray(
                   R"({"message":"This needs the contact_lists_view permission of the account you act for","permission":"contact_lists_view"})")
            << true << true << fallback;
        QTest::newRow("403 without words") << "status" << 403 << QByteArray() << true << true << fallback;
        QTest::newRow("refused without asking") << "refused" << 0 << QByteArray() << true << true << fallback;
        QTest::newRow("refused without asking, own words")
            << "refused" << 0 << QByteArray("Only the owner sees this") << true << true << "Only the owner sees this";
        QTest::newRow("500 is a failure") << "status" << 500 << QByteArray() << true << false << "Could not load";
        QTest::newRow("403 when the page tells none")
            << "status" << 403 << QByteArray(R"({"message":"no"})") << false << false << "Could not load";
    }
    void loadRefusal()
    {
        QFETCH(QString, thrown);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, tellsRefusal);
        std::function<void()> thrower = [status, body] {
            DioResponse response;
            response.statusCode = status;
            response.body = body;
            throw DioException(DioExceptionType::badResponse, QStringLiteral("Bad response"), response);
        };
        if (thrown == "refused")
            thrower = [body] { throw AsyncViewModel::LoadRefused(QString::fromUtf8(body)); };
        const QString text = QStringLiteral("Could not load");
        const auto failure = tellsRefusal ? AsyncViewModel::LoadFailure::orRefusal(text) : AsyncViewModel::LoadFailure(text);
        KitViewModel vm;
        QVERIFY(apptest::waitForOrThrow(vm.loadThrowing([] {}, failure)));  // something shown first
        QVERIFY(!apptest::waitForOrThrow(vm.loadThrowing(thrower, failure)));
        QVERIFY(!vm.loading());
        QTEST(vm.refused(), "refused");
        if (vm.refused()) {
            QTEST(vm.errorMessage(), "shown");
            QCOMPARE(vm.refreshNotice(), QString());
        } else {
            // A failure after something was shown keeps it under the notice.
            QCOMPARE(vm.errorMessage(), QString());
            QCOMPARE(vm.refreshNotice(), AsyncViewModel::refreshFailedNotice);
        }
        // The next load clears the refusal.
        QVERIFY(apptest::waitForOrThrow(vm.loadThrowing([] {}, failure)));
        QVERIFY(!vm.refused());
        QCOMPARE(vm.errorMessage(), QString());
    }

    // A load the service never answered is tried again by itself, with no press, while what the
    // page showed stays (the error, or what an earlier load gave with its notice: no skeleton in
    // between); an answer that refused is left for the user's own "Try again".
    void unansweredLoadTriesAgain_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<bool>("retries");
        QTest::newRow("refused, nothing shown") << "refused" << false << true;
        QTest::newRow("refused, shown before") << "refused" << true << true;
        QTest::newRow("timed out") << "connect timeout" << false << true;
        QTest::newRow("no answer in time, shown before") << "receive timeout" << true << true;
        QTest::newRow("a 500 answer") << "500" << false << false;
        QTest::newRow("a 503 answer, shown before") << "503" << true << false;
        QTest::newRow("not a call") << "other" << false << false;
    }
    void unansweredLoadTriesAgain()
    {
        QFETCH(QString, failure);
        QFETCH(bool, shownBefore);
        QFETCH(bool, retries);
        HeldRetries timer;
        KitViewModel vm;
        auto service = std::make_shared<StandInService>();
        if (shownBefore) {
            service->value = QStringLiteral("earlier");
            QVERIFY(apptest::waitForOrThrow(vm.loadFromService(service)));
        }
        service->failure = thrownFor(failure);
        QVERIFY(!apptest::waitForOrThrow(vm.loadFromService(service)));
        const QString error = shownBefore ? QString() : QStringLiteral("Could not load");
        QCOMPARE(vm.errorMessage(), error);
        QCOMPARE(vm.refreshNotice().isEmpty(), !shownBefore);
        QCOMPARE(timer.waits, retries ? QList<int>{2000} : QList<int>{});
        if (!retries)
            return;
        // Still out of reach: the page stays as it was, and waits longer.
        QSignalSpy loading(&vm, &AsyncViewModel::loadingChanged);
        QVERIFY(timer.fireNext());
        QCOMPARE(vm.errorMessage(), error);
        QCOMPARE(vm.refreshNotice().isEmpty(), !shownBefore);
        QCOMPARE(timer.waits, (QList<int>{2000, 4000}));
        // Back: the wait ends and the page fills.
        service->failure = nullptr;
        service->value = QStringLiteral("back");
        QVERIFY(timer.fireNext());
        QCOMPARE(vm.shown, QStringLiteral("back"));
        QCOMPARE(vm.errorMessage(), QString());
        QCOMPARE(vm.refreshNotice(), QString());
        QCOMPARE(loading.size(), 0);
        QVERIFY(timer.pending.isEmpty());
        QCOMPARE(service->asked, (shownBefore ? 1 : 0) + 3);
    }

    // While the service stays out of reach each wait is twice the last, up to 64 s. The user's
    // own load meanwhile takes over from the waiting try, and a page that goes stops it.
    void unansweredLoadBacksOffAndStops()
    {
        HeldRetries timer;
        auto vm = std::make_unique<KitViewModel>();
        auto service = std::make_shared<StandInService>();
        service->failure = thrownFor(QStringLiteral("refused"));
        QVERIFY(!apptest::waitForOrThrow(vm->loadFromService(service)));
        for (int i = 0; i < 7; ++i)
            QVERIFY(timer.fireNext());
        QCOMPARE(timer.waits, (QList<int>{2000, 4000, 8000, 16000, 32000, 64000, 64000, 64000}));
        QCOMPARE(vm->errorMessage(), QStringLiteral("Could not load"));
        // "Try again" while a wait runs (still out of reach): that load's own wait is the one that counts.
        QVERIFY(!apptest::waitForOrThrow(vm->loadFromService(service)));
        QCOMPARE(timer.pending.size(), 2);
        int asked = service->asked;
        QVERIFY(timer.fireNext());
        QCOMPARE(service->asked, asked);
        // A success starts the schedule again from its first wait.
        service->failure = nullptr;
        QVERIFY(apptest::waitForOrThrow(vm->loadFromService(service)));
        service->failure = thrownFor(QStringLiteral("refused"));
        QVERIFY(!apptest::waitForOrThrow(vm->loadFromService(service)));
        QCOMPARE(timer.waits.last(), 2000);
        // The page goes while a wait runs: nothing more is asked.
        asked = service->asked;
        vm.reset();
        while (timer.fireNext()) {
        }
        QCOMPARE(service->asked, asked);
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

    // A failure toast's message: the outcome's fixed text, or what failTextOf makes of the
    // failure (a page that says why it failed); a row call that answers "failed" without
    // throwing has no failure to read and keeps the fixed text.
    void failureToastMessage_data()
    {
        QTest::addColumn<bool>("onRow");
        QTest::addColumn<int>("failure");  // -1: answers "failed", -2: no HTTP failure, else a status
        QTest::addColumn<bool>("textOf");
        QTest::addColumn<QString>("message");
        QTest::newRow("server error, fixed text") << false << 500 << false << "Please try again.";
        QTest::newRow("server error, text of the failure") << false << 500 << true << "read: failed";
        QTest::newRow("no connection, text of the failure") << false << 0 << true << "read: offline";
        QTest::newRow("no HTTP failure, text of the failure") << false << -2 << true << "read: unexpected";
        QTest::newRow("row, server error, text of the failure") << true << 500 << true << "read: failed";
        QTest::newRow("row, no HTTP failure, text of the failure") << true << -2 << true << "read: unexpected";
        QTest::newRow("row answers failed: fixed text") << true << -1 << true << "Please try again.";
    }
    void failureToastMessage()
    {
        QFETCH(bool, onRow);
        QFETCH(int, failure);
        KitViewModel vm;
        RecordListModel list;
        fillPeople(list);
        AsyncViewModel::Outcome outcome = sendOutcome();
        QFETCH(bool, textOf);
        if (textOf)
            outcome.failTextOf = [](const std::exception& e) {
                const auto* request = dynamic_cast<const DioException*>(&e);
                return QStringLiteral("read: ") + (request ? request->message : QString::fromUtf8(e.what()));
            };
        std::function<void()> error;
        if (failure == -2)
            error = [] { throw std::runtime_error("unexpected"); };
        else if (failure >= 0)
            error = [failure] { throw ::failure(failure); };
        auto task = !onRow          ? vm.send(callThatEnds(error), outcome)
                    : failure == -1 ? vm.onRow(&list, "b", answering<bool>(false), outcome)
                                    : vm.onRow(&list, "b", callThatEnds(error), outcome);
        QVERIFY(!apptest::waitForOrThrow(std::move(task)));
        QCOMPARE(feedback.toasts, QStringList{QStringLiteral("Could not send")});
        QTEST(feedback.messages.value(0), "message");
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

    // An editor (a view model holding a leave guard) left while its action is out: the failure
    // that comes then is told, saying what was not saved and why where the service said, as
    // act()'s toast or as the toast of the error run() would have shown under the form. A page
    // that is no editor says nothing then; nor does an action stopped by a sign-out.
    void editorFailureAfterGoneIsTold_data()
    {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<bool>("byRun");
        QTest::addColumn<QString>("failTitle");
        QTest::addColumn<bool>("movedOn");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<QString>("message");
        const QString notSaved = AsyncViewModel::notSavedTitle;
        QTest::newRow("an editor's save refused")
            << true << false << "Could not send" << false << QStringList{"Could not send"} << "Name is too long";
        QTest::newRow("an editor's save refused, no title of its own")
            << true << false << "" << false << QStringList{notSaved} << "Name is too long";
        QTest::newRow("an editor's run refused") << true << true << "" << false << QStringList{notSaved} << "Key refused";
        QTest::newRow("a page's action refused") << false << false << "Could not send" << false << QStringList{} << "";
        QTest::newRow("a page's run refused") << false << true << "" << false << QStringList{} << "";
        QTest::newRow("an editor's save stopped by a sign-out")
            << true << false << "Could not send" << true << QStringList{} << "";
        QTest::newRow("an editor's run stopped by a sign-out") << true << true << "" << true << QStringList{} << "";
    }
    void editorFailureAfterGoneIsTold()
    {
        QFETCH(bool, editor);
        QFETCH(bool, byRun);
        QFETCH(QString, failTitle);
        QFETCH(bool, movedOn);
        feedback.toasts.clear();
        feedback.messages.clear();
        auto vm = std::make_unique<KitViewModel>();
        if (editor)
            new EditorLeaveGuard([] { return true; }, {}, vm.get());
        const auto error = [movedOn] {
            if (movedOn)
                throw SessionAccess::MovedOn();
            throw failure(400, R"({"status": "error", "message": "Name is too long"})");
        };
        if (byRun) {
            auto gone = vm->runAction(
                [call = callThatEnds(error)](const AsyncViewModel::Alive&) -> QCoro::Task<QString> {
                    co_await call();
                    co_return QString();
                },
                [](const std::exception&) { return QStringLiteral("Key refused"); });
            vm.reset();
            apptest::waitForOrThrow(std::move(gone));
        } else {
            AsyncViewModel::Outcome outcome = sendOutcome();
            outcome.failTitle = failTitle;
            outcome.failTextOf = [](const std::exception&) -> QString {
                qFatal("failTextOf asked after the view model went");
                return {};
            };
            auto gone = vm->send(callThatEnds(error), outcome);
            vm.reset();
            QVERIFY(!apptest::waitForOrThrow(std::move(gone)));
        }
        QTEST(feedback.toasts, "toasts");
        QTEST(feedback.messages.value(0), "message");
    }

    // An editor left while its save is out (the user chose Discard) whose save lands: the user
    // believed it thrown away, so its own success toast says it was saved. A page that is no
    // editor, or a save that says nothing on success, stays quiet then.
    void editorSaveAfterGoneIsTold_data()
    {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<QString>("successTitle");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("an editor's save") << true << "Contact updated" << QStringList{"Contact updated"};
        QTest::newRow("an editor's save that says nothing") << true << "" << QStringList{};
        QTest::newRow("a page's action") << false << "Contact updated" << QStringList{};
    }
    void editorSaveAfterGoneIsTold()
    {
        QFETCH(bool, editor);
        QFETCH(QString, successTitle);
        feedback.toasts.clear();
        feedback.messages.clear();
        auto vm = std::make_unique<KitViewModel>();
        if (editor)
            new EditorLeaveGuard([] { return true; }, {}, vm.get());
        AsyncViewModel::Outcome outcome = sendOutcome();
        outcome.successTitle = successTitle;
        outcome.successText = QStringLiteral("Saved as typed");
        auto gone = vm->send(callThatEnds({}), outcome);
        vm.reset();
        QVERIFY(!apptest::waitForOrThrow(std::move(gone)));
        QTEST(feedback.toasts, "toasts");
        if (!feedback.toasts.isEmpty())
            QCOMPARE(feedback.messages.value(0), QStringLiteral("Saved as typed"));
    }

    // A leave waits on an editor's save that may close the editor before it answers: the save's
    // answer still says whether it went through, where act() says only that nothing is left to
    // touch. A second save while the first is out is refused either way.
    void answerOfASaveThatOutlivesItsEditor_data()
    {
        QTest::addColumn<bool>("wentThrough");  // the act()-alike that answers after the end
        QTest::addColumn<bool>("failing");
        QTest::addColumn<bool>("gone");
        QTest::addColumn<bool>("answer");
        QTest::newRow("saved, editor still there") << true << false << false << true;
        QTest::newRow("saved, editor gone") << true << false << true << true;
        QTest::newRow("failed, editor gone") << true << true << true << false;
        QTest::newRow("failed, editor still there") << true << true << false << false;
        QTest::newRow("act(): saved, editor gone") << false << false << true << false;
    }
    void answerOfASaveThatOutlivesItsEditor()
    {
        QFETCH(bool, wentThrough);
        QFETCH(bool, failing);
        QFETCH(bool, gone);
        feedback.toasts.clear();
        auto vm = std::make_unique<KitViewModel>();
        new EditorLeaveGuard([] { return true; }, {}, vm.get());
        Gate gate;
        const AsyncViewModel::Call call = [&gate]() -> QCoro::Task<void> {
            auto answer = answerOf(&gate);
            co_await std::move(answer);
        };
        auto save = wentThrough ? vm->sendToTheEnd(call, sendOutcome()) : vm->send(call, sendOutcome());
        QVERIFY(vm->busy());
        auto second = vm->sendToTheEnd(call, sendOutcome());
        QVERIFY(!apptest::waitForOrThrow(std::move(second)));
        if (gone)
            vm.reset();
        gate.open(failing);
        QTEST(apptest::waitForOrThrow(std::move(save)), "answer");
        if (vm)
            QVERIFY(!vm->busy());
        QCOMPARE(feedback.toasts, QStringList{failing ? QStringLiteral("Could not send") : QStringLiteral("Sent")});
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
    // One action on row "b": what its answer makes of the row, the toast, and whether the row
    // is read again. Answers: "void", "bool", "map" (the row itself), "optional", "record" (with a
    // toRow), "drop" (dropRow); each may fail as `failure` says.
    void rowActionOutcomes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("failure");      // 0: none, -1: answers "failed", -2: no HTTP failure, else a status
        QTest::addColumn<QString>("fetched");  // what fetchRow answers: a name, "<gone>", "404", "" (none set)
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("nameAfter");
        QTest::addColumn<int>("rowFetches");
        QTest::addColumn<int>("reloads");
        QTest::newRow("void, the row read again") << "void" << 0 << "Bob"
                                                  << "Sent"
                                                  << "Bob" << 1 << 0;
        QTest::newRow("void, the record gone") << "void" << 0 << "<gone>"
                                               << "Sent"
                                               << "<gone>" << 1 << 0;
        QTest::newRow("void, a 404 reading it") << "void" << 0 << "404"
                                                << "Sent"
                                                << "<gone>" << 1 << 0;
        QTest::newRow("void, no single row to read: the page reloads") << "void" << 0 << ""
                                                                       << "Sent"
                                                                       << "Bo" << 1 << 1;
        QTest::newRow("void, server error") << "void" << 500 << "Bob"
                                            << "Could not send"
                                            << "Bo" << 0 << 0;
        QTest::newRow("void, changed meanwhile") << "void" << 409 << "Bob"
                                                 << "List changed"
                                                 << "Bob" << 1 << 0;
        QTest::newRow("void, no HTTP failure") << "void" << -2 << "Bob"
                                               << "Could not send"
                                               << "Bo" << 0 << 0;
        QTest::newRow("bool true") << "bool" << 0 << "Bob"
                                   << "Sent"
                                   << "Bob" << 1 << 0;
        QTest::newRow("bool false") << "bool" << -1 << "Bob"
                                    << "Could not send"
                                    << "Bo" << 0 << 0;
        QTest::newRow("the changed row") << "map" << 0 << ""
                                         << "Sent"
                                         << "Bobby" << 0 << 0;
        QTest::newRow("the changed row, server error") << "map" << 500 << ""
                                                       << "Could not send"
                                                       << "Bo" << 0 << 0;
        QTest::newRow("optional record") << "optional" << 0 << ""
                                         << "Sent"
                                         << "Bobby" << 0 << 0;
        QTest::newRow("optional none") << "optional" << -1 << ""
                                       << "Could not send"
                                       << "Bo" << 0 << 0;
        QTest::newRow("a record of its own type") << "record" << 0 << ""
                                                  << "Sent"
                                                  << "Bobby (record)" << 0 << 0;
        QTest::newRow("dropped on success") << "drop" << 0 << ""
                                            << "Sent"
                                            << "<gone>" << 0 << 0;
        QTest::newRow("kept on failure") << "drop" << 500 << ""
                                         << "Could not send"
                                         << "Bo" << 0 << 0;
    }
    void rowActionOutcomes()
    {
        QFETCH(QString, answer);
        QFETCH(int, failure);
        QFETCH(QString, fetched);
        KitViewModel vm;
        RecordListModel list;
        fillPeople(list);
        if (!fetched.isEmpty())
            vm.rowFetch = [fetched](QString id) -> QCoro::Task<std::optional<QVariant>> {
                if (fetched == "404")
                    throw ::failure(404);
                co_return fetched == "<gone>" ? QVariant() : QVariant(person(id, fetched));
            };
        AsyncViewModel::Outcome outcome = sendOutcome();
        outcome.conflictTitle = QStringLiteral("List changed");
        std::function<void()> error;
        if (failure == -2)
            error = [] { throw std::runtime_error("unexpected"); };
        else if (failure > 0)
            error = [failure] { throw ::failure(failure); };
        const bool failing = failure != 0;
        QCoro::Task<bool> task = [&]() {
            if (answer == "void")
                return vm.onRow(&list, "b", callThatEnds(error), outcome);
            if (answer == "bool")
                return vm.onRow(&list, "b", answering<bool>(!failing, error), outcome);
            if (answer == "map")
                return vm.onRow(&list, "b", answering<QVariantMap>(person("b", "Bobby"), error), outcome);
            if (answer == "optional")
                return vm.onRow(&list, "b",
                                answering<std::optional<QVariantMap>>(
                                    failing ? std::nullopt : std::optional<QVariantMap>(person("b", "Bobby")), error),
                                outcome);
            if (answer == "record")
                return vm.onRow(&list, "b", answering<Renamed>(Renamed{"Bobby"}, error), outcome,
                                [](Renamed r) { return person("b", r.name + " (record)"); });
            return vm.onRow(&list, "b", callThatEnds(error), outcome, AsyncViewModel::dropRow);
        }();
        QVERIFY(list.isBusy("b"));
        QVERIFY(!list.isBusy("a"));
        QCOMPARE(apptest::waitForOrThrow(std::move(task)), !failing);
        QFETCH(QString, toast);
        QCOMPARE(feedback.toasts, QStringList{toast});
        QTEST(nameOf(list, "b"), "nameAfter");
        QTEST(vm.rowFetches, "rowFetches");
        QTEST(vm.reloads, "reloads");
        QVERIFY(!list.isBusy("b"));
        QCOMPARE(nameOf(list, "a"), QStringLiteral("Ada"));
        QVERIFY(!vm.busy());  // a row action leaves the page's own busy flag alone
    }

    // A second press on a busy row does nothing; another row acts meanwhile; a view model gone by
    // the answer touches nothing (the row, its flag, the toasts), whichever way the call ends.
    void rowActionWhileBusyOrGone()
    {
        RecordListModel list;
        fillPeople(list);
        auto vm = std::make_unique<KitViewModel>();
        int calls = 0;
        const auto counted = [&calls](QString name) {
            return [&calls, inner = answering<QVariantMap>(person("b", name))]() {
                ++calls;
                return inner();
            };
        };
        auto first = vm->onRow(&list, "b", counted("First"), sendOutcome());
        auto second = vm->onRow(&list, "b", counted("Second"), sendOutcome());
        auto other = vm->onRow(&list, "c", answering<QVariantMap>(person("c", "Cyd")), sendOutcome());
        QVERIFY(!apptest::waitForOrThrow(std::move(second)));
        QVERIFY(apptest::waitForOrThrow(std::move(first)));
        QVERIFY(apptest::waitForOrThrow(std::move(other)));
        QCOMPARE(calls, 1);
        QCOMPARE(nameOf(list, "b"), QStringLiteral("First"));
        QCOMPARE(nameOf(list, "c"), QStringLiteral("Cyd"));
        // Free again once done.
        QVERIFY(apptest::waitForOrThrow(vm->onRow(&list, "b", counted("Again"), sendOutcome())));
        QCOMPARE(calls, 2);

        for (const int status : {0, 409, 500}) {
            feedback.toasts.clear();
            fillPeople(list);
            list.setBusy("b", false);
            vm = std::make_unique<KitViewModel>();
            vm->rowFetch = [](QString id) -> QCoro::Task<std::optional<QVariant>> { co_return QVariant(person(id, "Fetched")); };
            AsyncViewModel::Outcome outcome = sendOutcome();
            outcome.conflictTitle = QStringLiteral("List changed");
            auto gone = vm->onRow(
                &list, "b", callThatEnds(status == 0 ? std::function<void()>() : [status] { throw failure(status); }), outcome);
            vm.reset();
            QVERIFY(!apptest::waitForOrThrow(std::move(gone)));
            QVERIFY2(feedback.toasts.isEmpty(), qPrintable(feedback.toasts.join(u',')));
            QCOMPARE(nameOf(list, "b"), QStringLiteral("Bo"));
        }
    }

    // Changes made on a busy row wait their turn and go in the order they were made, each made
    // from what holds when its turn comes and whatever the one before it answered; a plain row
    // action is still turned away meanwhile. One with nothing left to send passes its turn on. A
    // row gone by their turn takes the changes waiting for it along (none is made or sent). A view
    // model gone (the page left) still sends them in turn, each as it was made when picked, and
    // tells only a failure.
    void rowChangesWaitTheirTurn_data()
    {
        QTest::addColumn<QString>("firstEnds");
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("nameAfter");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("the first lands") << "lands" << QStringList{"Second", "nothing", "Third"}
                                         << QStringList{"First", "Second", "Third"} << "Third"
                                         << QStringList{"Sent", "Sent", "Sent"};
        QTest::newRow("the first fails") << "fails" << QStringList{"Second", "nothing", "Third"}
                                         << QStringList{"First", "Second", "Third"} << "Third"
                                         << QStringList{"Could not send", "Sent", "Sent"};
        QTest::newRow("the first drops the row")
            << "drops" << QStringList{} << QStringList{"First"} << "<gone>" << QStringList{"Sent"};
        QTest::newRow("the view model goes")
            << "gone" << QStringList{} << QStringList{"First", "Early", "Third"} << "Bo" << QStringList{};
        QTest::newRow("the view model goes, the last change fails")
            << "gone, the last fails" << QStringList{} << QStringList{"First", "Early", "Third"} << "Bo"
            << QStringList{"Could not send"};
    }
    void rowChangesWaitTheirTurn()
    {
        QFETCH(QString, firstEnds);
        RecordListModel list;
        fillPeople(list);
        auto vm = std::make_unique<KitViewModel>();
        QStringList made;
        QStringList sent;
        Gate first, second, third, refused;
        auto firstTask = firstEnds == QLatin1String("drops")
                             ? vm->onRow(&list, "b", gatedPerson(&first, "First", &sent), sendOutcome(), AsyncViewModel::dropRow)
                             : vm->onRow(&list, "b", gatedPerson(&first, "First", &sent), sendOutcome());
        QString secondName = QStringLiteral("Early");
        auto secondTask = vm->onRowInTurn(
            &list, "b",
            [&]() {
                made << secondName;
                return gatedPerson(&second, secondName, &sent);
            },
            sendOutcome());
        auto nothingTask = vm->onRowInTurn(
            &list, "b",
            [&]() {
                made << QStringLiteral("nothing");
                return PersonCall();
            },
            sendOutcome());
        auto thirdTask = vm->onRowInTurn(
            &list, "b",
            [&]() {
                made << QStringLiteral("Third");
                return gatedPerson(&third, QStringLiteral("Third"), &sent);
            },
            sendOutcome());
        QVERIFY(!apptest::waitForOrThrow(vm->onRow(&list, "b", gatedPerson(&refused, "Refused", &sent), sendOutcome())));
        QVERIFY(vm->rowWaits(&list, "b"));
        QVERIFY(!vm->rowWaits(&list, "a"));
        // Each is made once as it is picked too (what goes should the page be left), none sent.
        QCOMPARE(made, (QStringList{"Early", "nothing", "Third"}));
        made.clear();
        QCOMPARE(sent, QStringList{"First"});
        secondName = QStringLiteral("Second");

        if (firstEnds.startsWith(QLatin1String("gone"))) {
            vm.reset();
            first.open(false);
            QVERIFY(!apptest::waitForOrThrow(std::move(firstTask)));
            QTRY_COMPARE(sent, (QStringList{"First", "Early"}));
            second.open(false);
            QVERIFY(!apptest::waitForOrThrow(std::move(secondTask)));
            QVERIFY(!apptest::waitForOrThrow(std::move(nothingTask)));
            QTRY_COMPARE(sent, (QStringList{"First", "Early", "Third"}));
            third.open(firstEnds.endsWith(QLatin1String("fails")));
            QVERIFY(!apptest::waitForOrThrow(std::move(thirdTask)));
        } else {
            first.open(firstEnds == QLatin1String("fails"));
            QCOMPARE(apptest::waitForOrThrow(std::move(firstTask)), firstEnds != QLatin1String("fails"));
        }
        if (firstEnds == QLatin1String("lands") || firstEnds == QLatin1String("fails")) {
            QTRY_COMPARE(sent, (QStringList{"First", "Second"}));
            QVERIFY(list.isBusy("b"));
            second.open(false);
            QVERIFY(apptest::waitForOrThrow(std::move(secondTask)));
            QVERIFY(!apptest::waitForOrThrow(std::move(nothingTask)));
            QTRY_COMPARE(sent, (QStringList{"First", "Second", "Third"}));
            QCOMPARE(nameOf(list, "b"), QStringLiteral("Second"));
            third.open(false);
            QVERIFY(apptest::waitForOrThrow(std::move(thirdTask)));
        } else if (firstEnds == QLatin1String("drops")) {
            QVERIFY(!apptest::waitForOrThrow(std::move(secondTask)));
            QVERIFY(!apptest::waitForOrThrow(std::move(nothingTask)));
            QVERIFY(!apptest::waitForOrThrow(std::move(thirdTask)));
        }
        QTEST(made, "made");
        QTEST(sent, "sent");
        QTEST(nameOf(list, "b"), "nameAfter");
        QTEST(feedback.toasts, "toasts");
        if (vm) {
            QVERIFY(!list.isBusy("b"));
            QVERIFY(!vm->rowWaits(&list, "b"));
        }
    }

    // A question first: the call runs only when the user confirms, and not when the view model is
    // gone by the answer. On a row, confirmed, the row is busy for the call and then dropped;
    // declined or gone, the row stays as it was.
    void confirmThenAct_data()
    {
        QTest::addColumn<bool>("onRow");
        QTest::addColumn<QString>("answer");  // "yes", "no", "gone" (the view model goes, then the user confirms)
        for (const bool onRow : {false, true}) {
            const char* where = onRow ? "on a row, " : "";
            QTest::addRow("%sconfirmed", where) << onRow << QStringLiteral("yes");
            QTest::addRow("%sdeclined", where) << onRow << QStringLiteral("no");
            QTest::addRow("%sgone while asking", where) << onRow << QStringLiteral("gone");
        }
    }
    void confirmThenAct()
    {
        QFETCH(bool, onRow);
        QFETCH(QString, answer);
        const bool confirmed = answer == QLatin1String("yes");
        Answerer answerer;
        const UserQuestions::Asker before = UserQuestions::install(answerer.asker());
        auto vm = std::make_unique<KitViewModel>();
        RecordListModel list;
        fillPeople(list);
        int calls = 0;
        AsyncViewModel::Call call = [&calls]() -> QCoro::Task<void> {
            ++calls;
            co_return;
        };
        const UserQuestion question{QStringLiteral("Delete Contact?"), QStringLiteral("Delete")};
        auto task = onRow ? vm->askThenActOnRow(question, &list, "b", std::move(call), sendOutcome())
                          : vm->askThenSend(question, std::move(call), sendOutcome());
        QCOMPARE(answerer.asked.size(), 1);
        QCOMPARE(answerer.asked.first().title, QStringLiteral("Delete Contact?"));
        QCOMPARE(answerer.asked.first().cancelLabel, QStringLiteral("Cancel"));
        QVERIFY(!list.isBusy("b"));  // not while the question is open
        if (answer == "gone")
            vm.reset();
        answerer.answer(answer != "no");  // "gone": confirmed after the view model went
        const bool done = apptest::waitForOrThrow(std::move(task));
        UserQuestions::install(before);
        QCOMPARE(done, confirmed);
        QCOMPARE(calls, confirmed ? 1 : 0);
        QCOMPARE(feedback.toasts, confirmed ? QStringList{"Sent"} : QStringList{});
        QVERIFY(!list.isBusy("b"));
        QCOMPARE(nameOf(list, "b"), onRow && confirmed ? QStringLiteral("<gone>") : QStringLiteral("Bo"));
        QCOMPARE(list.count(), onRow && confirmed ? 2 : 3);
    }

    // Asked on a row whose change is on its way (its answer held), the question still opens; what
    // the user confirms goes once that change has answered, and not when the row went with it. The
    // page left meanwhile, it still goes in its turn and tells only its failure (its title over the
    // service's reason), but not once another account is signed in. Behind a change that deleted
    // the record, or was answered that it is gone, nothing is sent, the page left or not.
    void confirmedOnABusyRowGoesInTurn_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("meanwhile");  // "", "drops" (the change on its way drops the row), "gone"...
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("nameAfter");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("confirmed") << true << "" << QStringList{"First", "Delete"} << "<gone>" << QStringList{"Sent", "Sent"};
        QTest::newRow("declined") << false << "" << QStringList{"First"} << "First" << QStringList{"Sent"};
        QTest::newRow("the row dropped by its turn")
            << true << "drops" << QStringList{"First"} << "<gone>" << QStringList{"Sent"};
        // Gone, the page places nothing.
        QTest::newRow("the page left") << true << "gone" << QStringList{"First", "Delete"} << "Bo" << QStringList{};
        QTest::newRow("the page left, refused")
            << true << "gone, refused" << QStringList{"First", "Delete"} << "Bo" << QStringList{"Could not send"};
        QTest::newRow("the page left, another account by its turn")
            << true << "gone, another account" << QStringList{"First"} << "Bo" << QStringList{};
        QTest::newRow("behind a delete that kept the row")
            << true << "deletes" << QStringList{"First"} << "First" << QStringList{"Sent"};
        QTest::newRow("the page left, behind a delete")
            << true << "gone, deletes" << QStringList{"First"} << "Bo" << QStringList{};
        QTest::newRow("the page left, behind an answer that the record is gone")
            << true << "gone, 404" << QStringList{"First"} << "Bo" << QStringList{};
    }
    void confirmedOnABusyRowGoesInTurn()
    {
        QFETCH(bool, confirmed);
        QFETCH(QString, meanwhile);
        Answerer answerer;
        const UserQuestions::Asker before = UserQuestions::install(answerer.asker());
        const std::optional<SessionContext> session = SessionAccess::sessionContext();
        RecordListModel list;
        fillPeople(list);
        auto vm = std::make_unique<KitViewModel>();
        QStringList sent;
        Gate first;
        first.failStatus = 404;
        AsyncViewModel::Outcome firstOutcome = sendOutcome();
        firstOutcome.deletesRecord = meanwhile.endsWith(QLatin1String("deletes"));
        auto firstTask = meanwhile == QLatin1String("drops")
                             ? vm->onRow(&list, "b", gatedPerson(&first, "First", &sent), firstOutcome, AsyncViewModel::dropRow)
                             : vm->onRow(&list, "b", gatedPerson(&first, "First", &sent), firstOutcome);
        const bool refused = meanwhile.endsWith(QLatin1String("refused"));
        AsyncViewModel::Call call = [&sent, refused]() -> QCoro::Task<void> {
            sent << QStringLiteral("Delete");
            if (refused)
                throw failure(403, R"({"message":"Only the owner may delete it"})");
            co_return;
        };
        auto task = vm->askThenActOnRow(UserQuestion{QStringLiteral("Delete Contact?"), QStringLiteral("Delete")}, &list, "b",
                                        std::move(call), sendOutcome());
        QCOMPARE(answerer.asked.size(), 1);
        answerer.answer(confirmed);
        if (confirmed)
            QTRY_VERIFY(vm->rowWaits(&list, "b"));
        QCOMPARE(sent, QStringList{"First"});
        if (meanwhile.startsWith(QLatin1String("gone")))
            vm.reset();
        if (meanwhile.endsWith(QLatin1String("another account"))) {
            SessionContext other;
            other.userId = QStringLiteral("someone-else");
            SessionAccess::setSessionContext(other);
        }
        first.open(meanwhile.endsWith(QLatin1String("404")));
        QVERIFY(apptest::waitForOrThrow(std::move(firstTask)) || !vm);
        const bool done = apptest::waitForOrThrow(std::move(task));
        SessionAccess::setSessionContext(session);
        UserQuestions::install(before);
        QCOMPARE(done, confirmed && meanwhile.isEmpty());
        QTEST(sent, "sent");
        QTEST(nameOf(list, "b"), "nameAfter");
        QTEST(feedback.toasts, "toasts");
        if (refused)
            QCOMPARE(feedback.messages, QStringList{"Only the owner may delete it"});
        if (vm)
            QVERIFY(!list.isBusy("b") && !vm->rowWaits(&list, "b"));
    }

    // A record changed elsewhere: its row is read again and placed (or dropped); a row an action
    // of the page is changing is left to that action; another id reloads the page; another kind
    // does nothing. A detail page reloads for its own record only.
    void recordsChangedElsewhere()
    {
        KitViewModel vm;
        RecordListModel list;
        fillPeople(list);
        vm.rowFetch = [](QString id) -> QCoro::Task<std::optional<QVariant>> {
            co_return id == "c" ? QVariant() : QVariant(person(id, "Changed"));
        };
        vm.followRows(EntityKind::contact, &list);
        int detailReloads = 0;
        vm.followRecord(EntityKind::contact, "a", [&detailReloads] { ++detailReloads; });
        auto& changes = EntityChanges::instance();
        changes.announce(EntityKind::contact, "a");
        QTRY_COMPARE(nameOf(list, "a"), QStringLiteral("Changed"));
        QCOMPARE(detailReloads, 1);
        changes.announce(EntityKind::contact, "c");
        QTRY_COMPARE(list.count(), 2);
        list.setBusy("b", true);
        changes.announce(EntityKind::contact, "b");
        QCOMPARE(vm.rowFetches, 2);
        QCOMPARE(vm.reloads, 0);
        changes.announce(EntityKind::contact, "z");
        QCOMPARE(vm.reloads, 1);
        QCOMPARE(detailReloads, 1);
        changes.announce(EntityKind::task, "a");
        changes.announce(EntityKind::task);
        QCOMPARE(vm.reloads, 1);
        QCOMPARE(vm.rowFetches, 2);
        changes.announce(EntityKind::contact);  // some contacts changed: both reload
        QCOMPARE(vm.reloads, 2);
        QCOMPARE(detailReloads, 2);
        // What the view model's own action changes (deleting the record it shows) is placed by
        // that action, never read again on the way.
        auto own = vm.send(
            []() -> QCoro::Task<void> {
                EntityChanges::instance().announce(EntityKind::contact, QStringLiteral("a"));
                EntityChanges::instance().announce(EntityKind::contact);
                co_return;
            },
            sendOutcome());
        QVERIFY(apptest::waitForOrThrow(std::move(own)));
        QCOMPARE(detailReloads, 2);
        QCOMPARE(vm.rowFetches, 2);
        QCOMPARE(vm.reloads, 3);  // the action's own reload only
    }

    // A page that shows what it loaded keeps it when a later load fails (no error view, nothing
    // applied): it says once that it could not refresh, until a load succeeds. A page that shows
    // nothing yet, or an error, fails as before.
    void reloadKeepsWhatIsShown_data()
    {
        stepsEndColumns();
        QTest::newRow("a reload fails") << "+a >a +b !b"
                                        << "a"
                                        << "" << true;
        QTest::newRow("a reload fails, the next succeeds") << "+a >a +b !b +c >c"
                                                           << "c"
                                                           << "" << false;
        QTest::newRow("two reloads fail") << "+a >a +b !b +c !c"
                                          << "a"
                                          << "" << true;
        QTest::newRow("the first load fails") << "+a !a"
                                              << ""
                                              << "Could not load" << false;
        QTest::newRow("a load after an error fails") << "+a !a +b !b"
                                                     << ""
                                                     << "Could not load" << false;
    }
    void reloadKeepsWhatIsShown() { checkStepsEnd(); }

    // A load for another query ("?x": another filter, search or scope) takes what the page shows
    // away as it starts, once the page says it is loading, and its failure shows the error: the
    // former query's content would read as this one's under the refresh notice. A load of the
    // same query ("+x": a refresh, a retry) keeps what is shown when it fails, as before.
    void anotherQueryDropsWhatIsShown_data()
    {
        stepsEndColumns();
        QTest::newRow("another query fails") << "+a >a ?b !b"
                                             << ""
                                             << "Could not load" << false;
        QTest::newRow("another query succeeds") << "+a >a ?b >b"
                                                << "b"
                                                << "" << false;
        QTest::newRow("the same query fails") << "+a >a +b !b"
                                              << "a"
                                              << "" << true;
        QTest::newRow("another query after a failed refresh fails") << "+a >a +b !b ?c !c"
                                                                    << ""
                                                                    << "Could not load" << false;
        QTest::newRow("a refresh after another query failed fails") << "+a >a ?b !b +c !c"
                                                                    << ""
                                                                    << "Could not load" << false;
        QTest::newRow("a refresh after another query succeeded fails") << "+a >a ?b >b +c !c"
                                                                       << "b"
                                                                       << "" << true;
        QTest::newRow("the former query's answer comes late") << "+a >a +b ?c >b !c"
                                                              << ""
                                                              << "Could not load" << false;
    }
    void anotherQueryDropsWhatIsShown() { checkStepsEnd(); }

    // A signal told twice before the event loop runs resumes a wait for it once: resumed twice,
    // the second call ran on the finished wait's freed frame.
    void aSignalToldTwiceResumesItsWaitOnce()
    {
        Gate gate;
        int resumed = 0;
        auto waitFor = [](Gate* g, int* count) -> QCoro::Task<void> {
            co_await nextSignal(g, &Gate::opened);
            ++*count;
        };
        auto task = waitFor(&gate, &resumed);
        gate.open(false);
        gate.open(false);
        QTRY_COMPARE_WITH_TIMEOUT(resumed, 1, 5000);
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(resumed, 1);
    }
};

APP_TEST_CLASS(AsyncViewModelTest)
#include "test_async_view_model.moc"
