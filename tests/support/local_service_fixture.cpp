/*
 * Launches the local service as a child process, learns its ports from the line it prints when
 * ready, and points EnvConfig at them until the fixture stops. Test traffic then goes over plain
 * blocking sockets: request() turns JSON into bytes, rawRequest() writes them and takes the answer
 * apart, and _control() wraps request() for the /__test hooks on the api role. The journal,
 * script, record and token methods are thin layers over _control() that pick the "data" member out
 * of its reply. A start that fails leaves an error text and a fixture that is not running, on
 * which requests return status 0 at once.
 */
#include "local_service_fixture.h"

#include "config/brand_config.h"
#include "models/json_reader.h"
#include "settle_requests.h"
#include "utils/app_clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <cstdlib>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#endif

namespace {
// Fixtures still alive when the test process ends stop their services then.
QSet<LocalServiceFixture*>& liveFixtures()
{
    static QSet<LocalServiceFixture*> set;
    return set;
}
void stopAllAtExit()
{
    // Iterates over a copy, because stop() removes the fixture from the set and would otherwise
    // change the container under the loop.
    const auto fixtures = liveFixtures();
    for (auto* f : fixtures)
        f->stop();
}
}  // namespace

// Runs the whole start before returning, and reports failure through _error and a false _running
// rather than by throwing. The steps are ordered: the clock is set before its value is passed on,
// and the ports are known before EnvConfig is told about them.
LocalServiceFixture::LocalServiceFixture(Options options)
{
    const QString bin = qEnvironmentVariable("LOCAL_SERVICE_BIN");
    if (bin.isEmpty()) {
        _error = QStringLiteral("LOCAL_SERVICE_BIN is not set (declare the test with app_add_test(... SERVICE))");
        return;
    }
    if (!_dataDir.isValid()) {
        _error = QStringLiteral("no temporary data folder");
        return;
    }
    // Port 0 lets the system pick a free port for each role, so test processes running side by
    // side do not collide. The numbers chosen come back in the LISTENING line read below.
    QStringList args{QStringLiteral("--api-port"), QStringLiteral("0"), QStringLiteral("--auth-port"), QStringLiteral("0"),
                     QStringLiteral("--sm-port"),  QStringLiteral("0"), QStringLiteral("--ai-port"),   QStringLiteral("0"),
                     QStringLiteral("--data-dir"), _dataDir.path()};
    if (options.testMode)
        args << QStringLiteral("--test-mode");
    // Client and service read one clock: the test's day, moved on both sides.
    if (options.now.isValid())
        AppClock::setNow(options.now);
    // Passed even when options.now is invalid, so the service still starts from the time the test
    // process's clock shows. The extra arguments come last, after the fixture's own.
    args << QStringLiteral("--now") << AppClock::nowUtc().toString(Qt::ISODateWithMs);
    args << options.extraArguments;

    _process = std::make_unique<QProcess>();
    _process->setProgram(bin);
    _process->setArguments(args);
#ifdef Q_OS_LINUX
    // The service dies with the test process, even when that one crashes.
    _process->setChildProcessModifier([maxOpenFiles = options.maxOpenFiles] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Runs in the child between fork and exec, so the test process keeps its own limits. Only
        // the soft limit is changed; the hard one is written back as it was read. With
        // maxOpenFiles at 0 the inherited limit stays.
        rlimit files{};
        if (maxOpenFiles > 0 && ::getrlimit(RLIMIT_NOFILE, &files) == 0) {
            files.rlim_cur = rlim_t(maxOpenFiles);
            ::setrlimit(RLIMIT_NOFILE, &files);
        }
    });
#endif
    _process->start();
    if (!_process->waitForStarted(10000)) {
        _error = QStringLiteral("cannot start %1: %2").arg(bin, _process->errorString());
        return;
    }
    // The trailing \s* takes in the line ending that readLine() keeps. The order of the four
    // groups is the order of _ports, which port() and the port accessors rely on: "LISTENING
    // api=4001 auth=4002 sm=4003 ai=4004" gives {4001, 4002, 4003, 4004}.
    static const QRegularExpression listening(QStringLiteral("^LISTENING api=(\\d+) auth=(\\d+) sm=(\\d+) ai=(\\d+)\\s*$"));
    QByteArray pending;
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        // Lines already buffered are checked first, since waitForReadyRead() waits for new data
        // and would sit out the deadline on a line that has already arrived. The qMax keeps the
        // wait positive: a negative one would mean no timeout at all.
        if (_process->canReadLine() || _process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            while (_process->canReadLine()) {
                const QString line = QString::fromUtf8(_process->readLine());
                auto m = listening.match(line);
                if (m.hasMatch()) {
                    for (int i = 0; i < 4; ++i)
                        _ports[i] = m.captured(i + 1).toInt();
                    _running = true;
                    break;
                }
            }
            // The break above leaves only the loop over lines; this one ends the wait itself.
            if (_running)
                break;
        } else if (_process->state() != QProcess::Running) {
            // The service exited before reporting its ports, so there is no point in waiting out
            // the 20 seconds.
            break;
        }
    }
    if (!_running) {
        // Standard error has to be read before stop(), which destroys the process object and its
        // buffers with it.
        _error = QStringLiteral("the local service did not report LISTENING: %1")
                     .arg(QString::fromUtf8(_process->readAllStandardError()));
        stop();
        return;
    }
    EnvConfig::overrideLocalPortsForTesting(_ports[0], _ports[1], _ports[2], _ports[3]);
    // Static, so the handler is registered once per process however many fixtures a test creates.
    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        atExitRegistered = true;
        liveFixtures();  // built before the exit handler is registered, so it outlives the handler
        std::atexit(stopAllAtExit);
    }
    // Reached only after a successful start, so the exit handler deals with services that did come
    // up; the failed paths above have already cleaned up after themselves.
    liveFixtures().insert(this);
}

LocalServiceFixture::~LocalServiceFixture() { stop(); }

// Can be called again at no cost: the second call finds no process and returns. The port numbers
// stay in _ports, so port() and baseUrl() still name the old address afterwards, while
// rawRequest() refuses to use it.
void LocalServiceFixture::stop()
{
    liveFixtures().remove(this);
    // A fixture whose start failed never set the overrides, so it leaves them alone.
    if (_running)
        EnvConfig::clearLocalPortOverrides();
    _running = false;
    if (!_process)
        return;
    if (_process->state() != QProcess::NotRunning) {
        // Asks first, so the service can shut down in order, and kills it only after five seconds.
        // The two waits bound the whole stop to about seven seconds.
        _process->terminate();
        if (!_process->waitForFinished(5000)) {
            _process->kill();
            _process->waitForFinished(2000);
        }
    }
    _process.reset();
}

int LocalServiceFixture::port(MicroserviceHost host) const
{
    switch (host) {
    case MicroserviceHost::api: return _ports[0];
    case MicroserviceHost::auth: return _ports[1];
    case MicroserviceHost::sm: return _ports[2];
    case MicroserviceHost::ai: return _ports[3];
    }
    // Reached only for a value outside the four enumerators; it falls back to the api port.
    return _ports[0];
}

QString LocalServiceFixture::baseUrl(MicroserviceHost host) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port(host));
}

LocalServiceFixture::Reply LocalServiceFixture::request(MicroserviceHost host, const QByteArray& method, const QString& target,
                                                        const nlohmann::ordered_json& body,
                                                        const QList<QPair<QByteArray, QByteArray>>& headers, int timeoutMs)
{
    // A null body means no body at all and no Content-Type, so a literal JSON null has to be sent
    // through rawRequest().
    if (body.is_null())
        return rawRequest(host, method, target, QByteArray(), headers, timeoutMs);
    QList<QPair<QByteArray, QByteArray>> withType{{"Content-Type", "application/json"}};
    withType += headers;
    return rawRequest(host, method, target, QByteArray::fromStdString(body.dump()), withType, timeoutMs);
}

LocalServiceFixture::Reply LocalServiceFixture::rawRequest(MicroserviceHost host, const QByteArray& method, const QString& target,
                                                           const QByteArray& payload,
                                                           const QList<QPair<QByteArray, QByteArray>>& headers, int timeoutMs)
{
    // The default Reply, with status 0, is what comes back when the service is not running, the
    // connection fails or the answer has no complete header block.
    Reply reply;
    if (!_running)
        return reply;
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port(host)));
    // Connecting and reading each get the full timeoutMs, so a call can take up to about twice
    // that.
    if (!socket.waitForConnected(timeoutMs))
        return reply;
    // Encodes what may not stand in a request line, such as a space, which becomes %20.
    QByteArray head = method + ' ' + QUrl(target).toEncoded(QUrl::FullyEncoded) + " HTTP/1.1\r\n";
    // With the port, as every HTTP client sends it: the service builds its links from it.
    head += "Host: 127.0.0.1:" + QByteArray::number(port(host)) + "\r\nConnection: close\r\n";
    head += "Content-Length: " + QByteArray::number(payload.size()) + "\r\n";
    for (const auto& [name, value] : headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    socket.write(head + payload);
    QByteArray raw;
    QDeadlineTimer deadline(timeoutMs);
    // The request asks for Connection: close, so the end of the answer is the service closing the
    // socket, not a counted length. A service that keeps the connection open holds the loop until
    // the deadline, and what has arrived by then is still parsed.
    while (!deadline.hasExpired()) {
        if (socket.bytesAvailable() > 0 || socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            raw += socket.readAll();
        else if (socket.state() != QAbstractSocket::ConnectedState)
            break;
    }
    // Picks up bytes that arrived together with the close or just before the deadline.
    raw += socket.readAll();
    const int split = raw.indexOf("\r\n\r\n");
    if (split < 0)
        return reply;
    const QList<QByteArray> lines = raw.left(split).split('\n');
    // "HTTP/1.1 200 OK" splits into three parts, and the second is the status. value() yields an
    // empty array when a part is absent, which toInt() turns into 0.
    const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
    reply.status = statusLine.value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Only the first colon separates name from value, so a Location holding a full URL stays
        // whole. Trimming also removes the '\r' that splitting at '\n' leaves behind.
        const int colon = lines.at(i).indexOf(':');
        if (colon > 0)
            reply.headers.append({lines.at(i).left(colon).trimmed(), lines.at(i).mid(colon + 1).trimmed()});
    }
    QByteArray content = raw.mid(split + 4);
    bool chunked = false;
    for (const auto& line : lines)
        if (line.trimmed().toLower() == "transfer-encoding: chunked")
            chunked = true;
    if (chunked) {
        QByteArray decoded;
        int pos = 0;
        // Each chunk is a hexadecimal size line, that many bytes, then a line break. For
        // "5\r\nhello\r\n0\r\n\r\n", eol is 1, five bytes are taken from index 3, and pos moves to
        // 1 + 2 + 5 + 2 = 10, where the size 0 ends the loop. Splitting at ';' drops chunk
        // extensions.
        while (pos < content.size()) {
            const int eol = content.indexOf("\r\n", pos);
            if (eol < 0)
                break;
            bool ok = false;
            const int size = content.mid(pos, eol - pos).split(';').value(0).trimmed().toInt(&ok, 16);
            if (!ok || size == 0)
                break;
            decoded += content.mid(eol + 2, size);
            pos = eol + 2 + size + 2;
        }
        content = decoded;
    }
    reply.body = content;
    reply.json = Json::parse(content);
    // A discarded value becomes null, so callers can test is_object() without knowing about parse
    // failures; the bytes remain in reply.body.
    if (reply.json.is_discarded())
        reply.json = nullptr;
    return reply;
}

LocalServiceFixture::Reply LocalServiceFixture::browserSignIn(const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& fields)
{
    // Only the path and query of the URL are used. The request goes to this fixture's auth port,
    // whatever host the URL names.
    const QString target = url.path() + QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    Reply page = request(MicroserviceHost::auth, "GET", target);
    // Anything but an HTML page, such as an immediate redirect or an error, is handed back as the
    // result, and nothing is posted.
    if (page.status != 200 || !page.header("Content-Type").startsWith("text/html"))
        return page;
    // The page's forms share their hidden fields; each is posted back with the user's choice.
    QByteArray form;
    // Several forms repeat the same names, so the first value of each is kept and sent once.
    // consent is left out because it is the user's choice and comes in through the caller's
    // fields.
    QSet<QString> seen;
    static const QRegularExpression hidden(QStringLiteral(R"re(<input type="hidden" name="(\w+)" value="([^"]*)">)re"));
    for (auto it = hidden.globalMatch(QString::fromUtf8(page.body)); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1) == QLatin1String("consent") || seen.contains(m.captured(1)))
            continue;
        seen.insert(m.captured(1));
        QString value = m.captured(2);
        value.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&#39;"), QStringLiteral("'"));
        value.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        // The ampersand is decoded last. The text "&amp;lt;" must become "&lt;"; decoding it first
        // would leave "&lt;" to be turned into "<" by the other replacements.
        value.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        form += (form.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(m.captured(1)) + '=' + QUrl::toPercentEncoding(value);
    }
    for (const auto& [k, v] : fields)
        form += (form.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(k) + '=' + QUrl::toPercentEncoding(v);
    // The reply is returned as received: redirects are not followed, so the test can inspect where
    // one leads.
    return rawRequest(MicroserviceHost::auth, "POST", url.path(), form, {{"Content-Type", "application/x-www-form-urlencoded"}});
}

LocalServiceFixture::Reply LocalServiceFixture::_control(const QByteArray& method, const QString& target,
                                                         const nlohmann::ordered_json& body)
{
    Reply r = request(MicroserviceHost::api, method, target, body);
    // A refused hook only warns, and status 0 counts as refused too. The caller still gets the
    // reply and falls back to its own empty result, so the warning is the trace of what went
    // wrong.
    if (r.status < 200 || r.status > 299)
        qWarning("[LocalServiceFixture] %s %s answered %d: %s", method.constData(), qPrintable(target), r.status,
                 r.body.constData());
    return r;
}

nlohmann::ordered_json LocalServiceFixture::journal()
{
    Reply r = _control("GET", QStringLiteral("/__test/journal"));
    if (r.json.is_object() && r.json.contains("data") && r.json["data"].is_array())
        return r.json["data"];
    // An empty array rather than null, so the methods that loop over the journal need no check of
    // their own.
    return nlohmann::ordered_json::array();
}

QList<nlohmann::ordered_json> LocalServiceFixture::requests(const QString& method, const QString& pathPrefix)
{
    QList<nlohmann::ordered_json> out;
    // The journal is fetched anew on each call, so the result is a snapshot. The method is
    // compared with case, and the prefix is plain text: "/a/user" also matches "/a/users".
    for (const auto& e : journal())
        if (QString::fromStdString(e.value("method", "")) == method &&
            QString::fromStdString(e.value("path", "")).startsWith(pathPrefix))
            out << e;
    return out;
}

QStringList LocalServiceFixture::requestLines(const QString& pathPrefix)
{
    QStringList out;
    for (const auto& e : journal())
        if (QString::fromStdString(e.value("path", "")).startsWith(pathPrefix))
            out << QString::fromStdString(e.value("method", "")) + QLatin1Char(' ') +
                       QString::fromStdString(e.value("target", ""));
    return out;
}

nlohmann::ordered_json LocalServiceFixture::lastBody(const QString& pathPrefix)
{
    nlohmann::ordered_json body;
    // Runs to the end without a break, so the newest match wins. A match without a body sets the
    // result back to null, which looks the same as no match.
    for (const auto& e : journal())
        if (QString::fromStdString(e.value("path", "")).startsWith(pathPrefix))
            body = e.contains("body") ? e["body"] : nlohmann::ordered_json();
    return body;
}

void LocalServiceFixture::clearJournal() { _control("DELETE", QStringLiteral("/__test/journal")); }

void LocalServiceFixture::script(const nlohmann::ordered_json& entries)
{
    _control("POST", QStringLiteral("/__test/script"), entries);
}

void LocalServiceFixture::script(const QString& role, const QString& method, const QString& path, int status,
                                 const nlohmann::ordered_json& body, int times, int delayMs)
{
    // A list made up of pairs that start with a string becomes a JSON object here, so this passes
    // a single entry to the overload above.
    script(nlohmann::ordered_json{{"role", role.toStdString()},
                                  {"method", method.toStdString()},
                                  {"path", path.toStdString()},
                                  {"status", status},
                                  {"body", body},
                                  {"times", times},
                                  {"delayMs", delayMs}});
}

void LocalServiceFixture::clearScripts() { _control("DELETE", QStringLiteral("/__test/script")); }

int LocalServiceFixture::heldCount()
{
    const Reply r = _control("GET", QStringLiteral("/__test/held"));
    // 0 means either that nothing is held or that the hook failed; the warning from _control()
    // tells the two apart.
    return r.json.is_object() && r.json.contains("data") ? r.json["data"].value("held", 0) : 0;
}

int LocalServiceFixture::releaseHeld()
{
    const Reply r = _control("POST", QStringLiteral("/__test/release"));
    return r.json.is_object() && r.json.contains("data") ? r.json["data"].value("released", 0) : 0;
}

void LocalServiceFixture::reset()
{
    // A request the last case left in flight would otherwise be answered by the fresh state. Cases
    // that show a loading state hold one on purpose, so the grace is short.
    apptest::settleRequests(300);
    _control("POST", QStringLiteral("/__test/reset"));
}

QString LocalServiceFixture::issueToken(const QString& userId, const QString& brand, int ttlSeconds)
{
    Reply r = _control(
        "POST", QStringLiteral("/__test/token"),
        nlohmann::ordered_json{{"userId", userId.toStdString()}, {"brand", brand.toStdString()}, {"ttlSeconds", ttlSeconds}});
    if (r.json.is_object() && r.json.contains("data") && r.json["data"].contains("accessToken"))
        return QString::fromStdString(r.json["data"]["accessToken"].get<std::string>());
    // An empty string tells the caller that no token was issued.
    return {};
}

namespace {
// The records hook's target: a collection, or one record of it, in a brand and owner when given.
QString recordsTarget(const QString& collection, const QString& id, const QString& brand, const QString& owner)
{
    QUrlQuery query;
    if (!brand.isEmpty())
        query.addQueryItem(QStringLiteral("brand"), brand);
    if (!owner.isEmpty())
        query.addQueryItem(QStringLiteral("owner"), owner);
    // Collection and id are encoded as single path segments, so a slash inside an id does not
    // split it: collection "notes", id "a/b" and brand "x" give
    // "/__test/records/notes/a%2Fb?brand=x". An empty id addresses the whole collection.
    QString target = QStringLiteral("/__test/records/") + QString::fromUtf8(QUrl::toPercentEncoding(collection));
    if (!id.isEmpty())
        target += QLatin1Char('/') + QString::fromUtf8(QUrl::toPercentEncoding(id));
    if (!query.isEmpty())
        target += QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
    return target;
}
}  // namespace

nlohmann::ordered_json LocalServiceFixture::records(const QString& collection, const QString& brand, const QString& owner)
{
    Reply r = _control("GET", recordsTarget(collection, {}, brand, owner));
    if (r.json.is_object() && r.json.contains("data") && r.json["data"].is_array())
        return r.json["data"];
    return nlohmann::ordered_json::array();
}

nlohmann::ordered_json LocalServiceFixture::insertRecord(const QString& collection, nlohmann::ordered_json record,
                                                         const QString& brand, const QString& owner)
{
    // Here brand and owner travel inside the record, not in the query as for records() and
    // patchRecord(). The record is taken by value, so the caller's object does not gain these
    // keys.
    if (!brand.isEmpty())
        record["_brand"] = brand.toStdString();
    if (!owner.isEmpty())
        record["_owner"] = owner.toStdString();
    Reply r = _control("POST", QStringLiteral("/__test/records/") + QString::fromUtf8(QUrl::toPercentEncoding(collection)),
                       record);
    if (r.json.is_object() && r.json.contains("data"))
        return r.json["data"];
    return nullptr;
}

nlohmann::ordered_json LocalServiceFixture::patchRecord(const QString& collection, const QString& id,
                                                        const nlohmann::ordered_json& changes, const QString& brand,
                                                        const QString& owner)
{
    Reply r = _control("PATCH", recordsTarget(collection, id, brand, owner), changes);
    // Only a 200 counts as changed, so an error reply that happens to carry "data" is not mistaken
    // for the record.
    if (r.status == 200 && r.json.is_object() && r.json.contains("data"))
        return r.json["data"];
    return nullptr;
}

std::unique_ptr<LocalServiceFixture> LocalServiceFixture::startForBrand(const QString& brand, Options options)
{
    // The brand is set for the whole process before the fixture is built. The fixture is returned
    // even when its service failed to start, so the pointer is not the sign of success.
    BrandConfig::resetForTesting();
    BrandConfig::initialize(brand);
    return std::make_unique<LocalServiceFixture>(std::move(options));
}

int LocalServiceFixture::refusingPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Listening on port 0 makes the system assign a free port. The number is read before close(),
    // since a server that is not listening reports 0.
    const int port = probe.serverPort();
    probe.close();
    return port;
}
