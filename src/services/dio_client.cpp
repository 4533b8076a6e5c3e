#include "services/dio_client.h"

#include "config/brand_config.h"
#include "utils/debug_print.h"
#include "utils/url_path.h"
#include "services/logging_http_client.h"
#include "services/preferences.h"
#include "services/secure_store.h"
#include "services/delegated_leader.h"
#include "services/user_feedback.h"
#include "utils/app_clock.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>

namespace {
const QString kAccessToken = QStringLiteral("access_token");
const QString kRefreshToken = QStringLiteral("refresh_token");
const QString kExpiresAt = QStringLiteral("token_expires_at");

// Paths whose failures never show the generic toast: the sign-in pages report their own errors.
const QStringList kNoToastPaths = {
    QStringLiteral("/auth/login"),           QStringLiteral("/auth/signup"),          QStringLiteral("/auth/reset-password"),
    QStringLiteral("/auth/change-password"), QStringLiteral("/auth/update-password"), QStringLiteral("/auth/twitter"),
    QStringLiteral("/auth/google"),          QStringLiteral("/auth/facebook"),
};
// Paths whose 401 is an answer about credentials or the session itself, never a reason to refresh.
const QStringList kNo401Paths = {
    QStringLiteral("/auth/login"),           QStringLiteral("/auth/signup"),
    QStringLiteral("/auth/reset-password"),  QStringLiteral("/auth/change-password"),
    QStringLiteral("/auth/update-password"), QStringLiteral("/auth/refresh"),
    QStringLiteral("/auth/logout"),          QStringLiteral("/push-notification/device"),
};
const QStringList kOAuthExpiryCodes = {QStringLiteral("OAUTH_EXPIRED"), QStringLiteral("OAUTH_NOT_FOUND"),
                                       QStringLiteral("TOKEN_EXPIRED"), QStringLiteral("TOKEN_REVOKED")};
const QStringList kPermissionWords = {QStringLiteral("permission"),  QStringLiteral("access denied"), QStringLiteral("forbidden"),
                                      QStringLiteral("not allowed"), QStringLiteral("insufficient"),  QStringLiteral("role"),
                                      QStringLiteral("privilege")};
const QStringList kTokenWords = {
    QStringLiteral("token"),          QStringLiteral("expired"), QStringLiteral("invalid"), QStringLiteral("unauthorized"),
    QStringLiteral("authentication"), QStringLiteral("session"), QStringLiteral("login"),   QStringLiteral("jwt")};
const QString kDefaultBrandMismatchMessage = QStringLiteral("Your account is registered on a different app.");
const QString kAccessDenied = QStringLiteral("Access denied. You don't have permission to access this resource.");

bool containsAny(const QString& text, const QStringList& needles)
{
    for (const auto& n : needles)
        if (text.contains(n))
            return true;
    return false;
}

QString nowMs() { return QString::number(AppClock::msecsSinceEpoch()); }

QString presentFlag(const std::optional<QString>& v)
{
    return (v && !v->isEmpty()) ? QStringLiteral("true") : QStringLiteral("false");
}

bool contextMounted() { return !DioClient::appContext.isNull(); }

QUrl fullUrl(const QString& path, const RequestOptions& options)
{
    QString text = DioClient::url(path, options.host);
    if (!text.contains(QLatin1String("://")))
        text = EnvConfig::apiBaseUrl() + text;
    QUrl u(text);
    if (!options.query.isEmpty()) {
        QUrlQuery q(u);
        for (const auto& [k, v] : options.query)
            q.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(k)), QString::fromLatin1(QUrl::toPercentEncoding(v)));
        u.setQuery(q);
    }
    return u;
}

// Resumes the awaiting coroutine at the reply's next sign of progress: new bytes, a new head or
// its end (an abort ends it too).
class ReplyActivity {
public:
    // `endOnly`: only the end counts (the body is read whole afterwards, so bytes waiting in it
    // are no progress).
    explicit ReplyActivity(QNetworkReply* reply, bool endOnly = false) : _reply(reply), _endOnly(endOnly) {}
    bool await_ready() const { return !_reply || _reply->isFinished() || (!_endOnly && _reply->bytesAvailable() > 0); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        auto state = std::make_shared<State>();
        state->handle = handle;
        auto wake = [state] {
            if (state->fired)
                return;
            state->fired = true;
            for (const auto& c : state->connections)
                QObject::disconnect(c);
            state->handle.resume();
        };
        state->connections = {QObject::connect(_reply, &QNetworkReply::readyRead, _reply, wake),
                              QObject::connect(_reply, &QNetworkReply::metaDataChanged, _reply, wake),
                              QObject::connect(_reply, &QNetworkReply::finished, _reply, wake)};
    }
    void await_resume() const {}

private:
    struct State {
        std::coroutine_handle<> handle;
        bool fired = false;
        QList<QMetaObject::Connection> connections;
    };
    QPointer<QNetworkReply> _reply;
    bool _endOnly = false;
};

// The map form of a body for the log: entries "key: value" joined by ", " in braces, lists in
// brackets, credential values replaced by the mask at every depth.
void writeMasked(const ordered_json& v, QString& out, bool masked)
{
    if (masked) {
        out += DioClient::mask;
        return;
    }
    if (v.is_object()) {
        out += QLatin1Char('{');
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first)
                out += QStringLiteral(", ");
            first = false;
            const QString key = Json::qstr(it.key());
            out += key + QStringLiteral(": ");
            writeMasked(it.value(), out, DioClient::isCredentialKey(key));
        }
        out += QLatin1Char('}');
    } else if (v.is_array()) {
        out += QLatin1Char('[');
        bool first = true;
        for (const auto& e : v) {
            if (!first)
                out += QStringLiteral(", ");
            first = false;
            writeMasked(e, out, false);
        }
        out += QLatin1Char(']');
    } else if (v.is_string()) {
        out += Json::qstr(v.get_ref<const std::string&>());
    } else {
        out += Json::qstr(v.dump());
    }
}

QString multipartText(const QList<MultipartField>& fields)
{
    QString out = QStringLiteral("FormData{");
    bool first = true;
    for (const auto& f : fields) {
        if (!first)
            out += QStringLiteral(", ");
        first = false;
        out += f.name + QStringLiteral(": ");
        if (f.isFile())
            out += QStringLiteral("<file ") + (f.fileName.isEmpty() ? QFileInfo(f.filePath).fileName() : f.fileName) +
                   QLatin1Char('>');
        else
            out += DioClient::isCredentialKey(f.name) ? DioClient::mask : f.value;
    }
    out += QLatin1Char('}');
    return out;
}

QString statusText(const DioException& e)
{
    return e.response && e.response->statusCode > 0 ? QString::number(e.response->statusCode) : QStringLiteral("null");
}

// The response body of a failure as the log shows it: secrets masked when it is JSON, capped.
QString errorBodyText(const DioException& e)
{
    if (!e.response)
        return QStringLiteral("null");
    const QByteArray& body = e.response->body;
    QString text;
    const ordered_json j = Json::parse(body);
    if (!j.is_discarded() && (j.is_object() || j.is_array()))
        text = DioClient::maskedBodyText(j);
    else
        text = QString::fromUtf8(body);
    return DioClient::capped(text, DioClient::errorBodyLimit);
}

QString firstUpper(const QString& s) { return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1); }

bool sessionHasUser() { return DioClient::session.hasUser && DioClient::session.hasUser(); }

QCoro::Task<void> reconnect(QString provider)
{
    try {
        bool proceed = true;
        if (DioClient::reconnectGuard)
            proceed = co_await DioClient::reconnectGuard(provider);
        if (!proceed)
            co_return;
        if (!DioClient::reconnector)
            co_return;
        const auto result = co_await DioClient::reconnector(provider);
        if (result.value(QStringLiteral("status")) == QLatin1String("success") && contextMounted())
            notifyUser(QStringLiteral("Reconnected"), {}, ToastVariant::success);
    } catch (...) {
    }
}

// Whether the refresh token a refresh sent is still the stored one. A refresh is out for as long as
// the service takes; a sign-out meanwhile has cleared the token, another sign-in has stored its
// own, and the refresh's answer is then no longer this store's to write, nor its refusal this
// store's to clear.
QCoro::Task<bool> refreshTokenStillStored(QString sent)
{
    const auto current = co_await SecureStore::instance().read(kRefreshToken);
    co_return current&&* current == sent;
}

// The headers that speak for the signed-in session: the bearer, whom it acts for, a write lease.
// They go to the address the request was made for and to no other that it is redirected to.
const QList<QByteArray> kSessionHeaders = {"Authorization", "X-Quorvel-Effected-Id", "X-Quorvel-Effector-Id", "X-Lease-Token",
                                           "Cookie"};

bool carriesSessionHeaders(const QHash<QByteArray, QByteArray>& headers)
{
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        for (const auto& name : kSessionHeaders)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

int originPort(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") || scheme == QLatin1String("wss") ? 443 : 80);
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           originPort(a) == originPort(b);
}

// A path segment "." or ".." (encoded or not) on one of the service's own bases: the network layer
// folds it into the segments before it, so the request would reach another route ("by-slug/.."
// asks for the list). Percent-encoding cannot keep it: "%2E" is read as "." before it is sent.
bool hasDotSegmentOnOwnBase(const QUrl& target)
{
    bool own = false;
    for (const auto host : {MicroserviceHost::api, MicroserviceHost::auth, MicroserviceHost::ai, MicroserviceHost::sm})
        own = own || sameOrigin(target, QUrl(EnvConfig::baseUrlFor(host)));
    if (!own)
        return false;
    const QStringList segments = target.path(QUrl::FullyEncoded).split(QLatin1Char('/'));
    return std::any_of(segments.cbegin(), segments.cend(), [](const QString& segment) {
        const QString decoded = QUrl::fromPercentEncoding(segment.toLatin1());
        return decoded == QLatin1String(".") || decoded == QLatin1String("..");
    });
}

// A redirect of a request carrying the session's headers to another origin: the request was
// stopped there, to be sent again to `to` without them.
struct CrossOriginRedirect {
    QUrl to;
    int status = 0;
};

// Follows the redirects of a request that carries the session's headers only within its own
// origin; one to any other address stops the reply and is kept for the caller to send again.
// Requests without such headers follow redirects as the client's policy says.
class RedirectWatch {
public:
    static void prepare(QNetworkRequest& req, const QHash<QByteArray, QByteArray>& headers)
    {
        if (carriesSessionHeaders(headers))
            req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    }
    RedirectWatch(QNetworkReply* reply, const QUrl& target, const QHash<QByteArray, QByteArray>& headers)
        : _hop(std::make_shared<std::optional<CrossOriginRedirect>>())
    {
        if (!carriesSessionHeaders(headers))
            return;
        QPointer<QNetworkReply> guarded(reply);
        auto hop = _hop;
        QObject::connect(reply, &QNetworkReply::redirected, reply, [guarded, target, hop](const QUrl& to) {
            if (!guarded)
                return;
            if (sameOrigin(to, target)) {
                emit guarded->redirectAllowed();
                return;
            }
            *hop = CrossOriginRedirect{to, guarded->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()};
            guarded->abort();
        });
    }
    // Throws the redirect that stopped the reply, if one did.
    void throwIfStopped() const
    {
        if (*_hop)
            throw **_hop;
    }

private:
    std::shared_ptr<std::optional<CrossOriginRedirect>> _hop;
};

// Removes the three token keys together; errors are ignored.
QCoro::Task<void> deleteTokenKeys()
{
    auto& store = SecureStore::instance();
    auto a = store.remove(kAccessToken);
    auto b = store.remove(kRefreshToken);
    auto c = store.remove(kExpiresAt);
    try {
        co_await a;
    } catch (...) {
    }
    try {
        co_await b;
    } catch (...) {
    }
    try {
        co_await c;
    } catch (...) {
    }
}
}  // namespace

QString dioExceptionTypeName(DioExceptionType type)
{
    switch (type) {
    case DioExceptionType::connectionTimeout: return QStringLiteral("connectionTimeout");
    case DioExceptionType::sendTimeout: return QStringLiteral("sendTimeout");
    case DioExceptionType::receiveTimeout: return QStringLiteral("receiveTimeout");
    case DioExceptionType::badResponse: return QStringLiteral("badResponse");
    case DioExceptionType::cancel: return QStringLiteral("cancel");
    case DioExceptionType::connectionError: return QStringLiteral("connectionError");
    case DioExceptionType::badCertificate: return QStringLiteral("badCertificate");
    case DioExceptionType::unknown: break;
    }
    return QStringLiteral("unknown");
}

// One request on its way through the handlers.
struct DioClient::Call {
    enum class Body { none, json, raw, multipart };
    Call(QByteArray method, QString path, RequestOptions options)
        : method(std::move(method)), path(std::move(path)), options(std::move(options))
    {}
    QByteArray method;
    QString path;
    RequestOptions options;
    Body kind = Body::none;
    ordered_json json;
    QByteArray raw;
    QByteArray contentType;
    QList<MultipartField> fields;
    QString savePath;  // non-empty: a download
    ProgressCallback progress;
    QHash<QByteArray, QByteArray> headers;  // what goes on the wire, set by the request handler
    // Whom the call acts for (the leader, then the signed-in user), decided once, when its caller
    // started it. The handler awaits the token (its expiry test, a refresh) before it sets the
    // headers; a team switch meanwhile must not send a save begun for one team in another's name,
    // nor in the own account's. A retry is the same call and keeps it.
    bool delegationDecided = false;
    QList<QPair<QByteArray, QByteArray>> delegation;
    bool isRetry = false;
    // A streamed call: where the open reply goes (shared with a retry of the call).
    std::shared_ptr<QPointer<QNetworkReply>> streamSlot;
};

DioClient& DioClient::instance()
{
    static DioClient* client = new DioClient();
    return *client;
}

DioClient::DioClient()
{
    // Redirects are followed the way browsers do; the client never downgrades https to http, and
    // the session's headers never leave the origin they were sent to (RedirectWatch).
    _nam.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QCoro::Task<void> DioClient::init()
{
    if (_initialized)
        co_return;
    debugPrint(QStringLiteral("[DioClient] Initializing interceptors..."));
    _initialized = true;
}

QString DioClient::url(const QString& path, MicroserviceHost host)
{
    const QString lower = path.toLower();
    if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://")) ||
        lower.startsWith(QLatin1String("ws://")) || lower.startsWith(QLatin1String("wss://")))
        return path;
    const QString p = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    QString base = baseUrlFor(host);
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + p;
}

QString DioClient::encodePathSegment(const QString& segment) { return UrlPath::encodeSegment(segment); }

QString DioClient::path(const QStringList& segments) { return UrlPath::join(segments); }

bool DioClient::isCredentialKey(const QString& key)
{
    const QString k = key.toLower();
    return k.contains(QLatin1String("password")) || k.contains(QLatin1String("token")) || k.contains(QLatin1String("secret")) ||
           k.contains(QLatin1String("otp")) || k.contains(QLatin1String("key"));
}

QString DioClient::capped(const QString& text, int limit)
{
    return text.size() > limit ? text.left(limit) + QStringLiteral("...") : text;
}

QString DioClient::maskedBodyText(const ordered_json& body)
{
    QString out;
    writeMasked(body, out, false);
    return out;
}

QString DioClient::maskedRawBodyText(const QByteArray& body, const QByteArray& contentType)
{
    const ordered_json j = Json::parse(body);
    if (!j.is_discarded() && (j.is_object() || j.is_array()))
        return maskedBodyText(j);
    const QByteArray type = contentType.toLower();
    if (type.contains("x-www-form-urlencoded")) {
        QStringList parts;
        for (const QByteArray& pair : body.split('&')) {
            const int eq = pair.indexOf('=');
            const QString key = QUrl::fromPercentEncoding(eq < 0 ? pair : pair.left(eq));
            const QString value = eq < 0 ? QString() : QUrl::fromPercentEncoding(pair.mid(eq + 1));
            parts << key + QStringLiteral(": ") + (isCredentialKey(key) ? mask : value);
        }
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    if (type.startsWith("text/"))
        return QStringLiteral("<text, %1 bytes>").arg(body.size());
    return QStringLiteral("<bytes, %1>").arg(body.size());
}

QString DioClient::maskedUrl(const QUrl& url)
{
    if (!url.hasQuery())
        return url.toString();
    QStringList parts;
    for (const QString& pair : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
        const int eq = pair.indexOf(QLatin1Char('='));
        const QString rawKey = eq < 0 ? pair : pair.left(eq);
        const QString key = QUrl::fromPercentEncoding(rawKey.toUtf8()).toLower();
        // Signed links carry their signature in the query; it is as secret as a token.
        const bool secret = isCredentialKey(key) || key == QLatin1String("sig") || key.contains(QLatin1String("signature"));
        parts << (secret && eq >= 0 ? rawKey + QLatin1Char('=') + mask : pair);
    }
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment) + QLatin1Char('?') + parts.join(QLatin1Char('&'));
}

// ---- public request API ----

QCoro::Task<DioResponse> DioClient::get(const QString& path, RequestOptions options)
{
    co_return co_await request("GET", path, std::nullopt, std::move(options));
}
QCoro::Task<DioResponse> DioClient::post(const QString& path, std::optional<ordered_json> body, RequestOptions options)
{
    co_return co_await request("POST", path, std::move(body), std::move(options));
}
QCoro::Task<DioResponse> DioClient::put(const QString& path, std::optional<ordered_json> body, RequestOptions options)
{
    co_return co_await request("PUT", path, std::move(body), std::move(options));
}
QCoro::Task<DioResponse> DioClient::patch(const QString& path, std::optional<ordered_json> body, RequestOptions options)
{
    co_return co_await request("PATCH", path, std::move(body), std::move(options));
}
QCoro::Task<DioResponse> DioClient::del(const QString& path, std::optional<ordered_json> body, RequestOptions options)
{
    co_return co_await request("DELETE", path, std::move(body), std::move(options));
}

QCoro::Task<DioResponse> DioClient::request(const QByteArray& method, const QString& path, std::optional<ordered_json> body,
                                            RequestOptions options)
{
    auto call = std::make_shared<Call>(method, path, std::move(options));
    if (body) {
        call->kind = Call::Body::json;
        call->json = std::move(*body);
    }
    co_return co_await _fetch(call);
}

QCoro::Task<DioResponse> DioClient::requestRaw(const QByteArray& method, const QString& path, QByteArray body,
                                               QByteArray contentType, RequestOptions options)
{
    auto call = std::make_shared<Call>(method, path, std::move(options));
    call->kind = Call::Body::raw;
    call->raw = std::move(body);
    call->contentType = std::move(contentType);
    co_return co_await _fetch(call);
}

QCoro::Task<DioResponse> DioClient::upload(const QString& path, QList<MultipartField> fields, RequestOptions options,
                                           ProgressCallback onProgress)
{
    auto call = std::make_shared<Call>("POST", path, std::move(options));
    call->kind = Call::Body::multipart;
    call->fields = std::move(fields);
    call->progress = std::move(onProgress);
    co_return co_await _fetch(call);
}

QCoro::Task<DioResponse> DioClient::download(const QString& urlOrPath, const QString& savePath, RequestOptions options,
                                             ProgressCallback onProgress)
{
    auto call = std::make_shared<Call>("GET", urlOrPath, std::move(options));
    call->savePath = savePath;
    call->progress = std::move(onProgress);
    co_return co_await _fetch(call);
}

// ---- the pipeline: request handler, send, response handler, failure handler ----

QCoro::Task<DioResponse> DioClient::_fetch(std::shared_ptr<Call> call)
{
    const QUrl target = fullUrl(call->path, call->options);
    if (hasDotSegmentOnOwnBase(target))
        throw DioException(DioExceptionType::unknown, QStringLiteral("The request path has a \".\" or \"..\" segment"),
                           std::nullopt, call->path);
    // Before the first await: the team the caller acts for now.
    if (!call->delegationDecided)
        _decideDelegation(*call, target);
    std::optional<QString> storeFailure;
    try {
        co_await _onRequest(*call, target);
    } catch (const SecureStoreError& e) {
        storeFailure = QString::fromUtf8(e.what());
    }
    if (storeFailure)
        throw DioException(DioExceptionType::unknown, QStringLiteral("Secure store read failed: ") + *storeFailure, std::nullopt,
                           call->path);

    std::optional<DioException> failure;
    // The call whose answer this is: after a redirect to another origin, the one sent there.
    std::shared_ptr<Call> sent = call;
    QUrl at = target;
    try {
        DioResponse response;
        for (;;) {
            std::optional<CrossOriginRedirect> hop;
            try {
                if (sent->streamSlot)
                    response = co_await _sendStreamed(sent, at);
                else
                    response = co_await _send(sent, at);
            } catch (const CrossOriginRedirect& r) {
                hop = r;
            }
            if (!hop)
                break;
            sent = _redirectedWithoutSession(*sent, at, hop->to, hop->status);
            at = hop->to;
        }
        FileLogger::log(QStringLiteral("[RESPONSE] ") + QString::fromLatin1(call->method) + QLatin1Char(' ') + maskedUrl(target) +
                        QStringLiteral(" - ") + QString::number(response.statusCode));
        co_return response;
    } catch (const DioException& e) {
        failure = e;
    }
    std::optional<DioResponse> answer = co_await _onError(sent, *failure);
    if (answer)
        co_return *answer;
    throw *failure;
}

std::shared_ptr<DioClient::Call> DioClient::_redirectedWithoutSession(const Call& call, const QUrl& from, const QUrl& to,
                                                                      int status)
{
    // Never from https to a plain address, as for any other redirect.
    if (from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        throw DioException(DioExceptionType::unknown, QStringLiteral("Refused a redirect to a less safe address"), std::nullopt,
                           call.path);
    auto next = std::make_shared<Call>(call);
    for (auto it = next->headers.begin(); it != next->headers.end();) {
        bool session = false;
        for (const auto& name : kSessionHeaders)
            session = session || it.key().compare(name, Qt::CaseInsensitive) == 0;
        it = session ? next->headers.erase(it) : std::next(it);
    }
    // It went out without the session: its refusal says nothing about the session's token.
    next->options.extra.insert(QStringLiteral("skipAuthInterceptor"), true);
    // The method and body as browsers send them on: a 303 (and a 301 or 302 after a POST) asks
    // for the new address with a GET; a 307 or 308 repeats the request as it was.
    const bool toGet = (status == 303 && next->method != "HEAD") || ((status == 301 || status == 302) && next->method == "POST");
    if (toGet) {
        next->method = "GET";
        next->kind = Call::Body::none;
        next->json = nullptr;
        next->raw.clear();
        next->contentType.clear();
        next->fields.clear();
        for (auto it = next->headers.begin(); it != next->headers.end();)
            it = it.key().compare("Content-Type", Qt::CaseInsensitive) == 0 ? next->headers.erase(it) : std::next(it);
    }
    return next;
}

QCoro::Task<void> DioClient::_onRequest(Call& call, const QUrl& target)
{
    // The log write is part of the request path, but a failing write (disk full, file locked)
    // loses the line only; it never fails the request.
    QString line = QStringLiteral("[REQUEST] ") + QString::fromLatin1(call.method) + QLatin1Char(' ') + maskedUrl(target);
    std::optional<QString> bodyText;
    switch (call.kind) {
    case Call::Body::json: bodyText = maskedBodyText(call.json); break;
    case Call::Body::raw: bodyText = maskedRawBodyText(call.raw, call.contentType); break;
    case Call::Body::multipart: bodyText = multipartText(call.fields); break;
    case Call::Body::none: break;
    }
    if (bodyText) {
        line += QStringLiteral(" [Data: ");
        if (bodyText->size() > logBodyLimit)
            line += bodyText->left(logBodyLimit) + QStringLiteral("...]");
        else
            line += *bodyText + QLatin1Char(']');
    }
    FileLogger::log(line);

    call.headers = call.options.headers;
    auto setHeader = [&call](const QByteArray& name, const QByteArray& value) {
        for (auto it = call.headers.begin(); it != call.headers.end();) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                it = call.headers.erase(it);
            else
                ++it;
        }
        call.headers.insert(name, value);
    };

    if (!call.options.skipAuth()) {
        auto& store = SecureStore::instance();
        if (co_await _isAccessTokenExpired()) {
            const auto stored = co_await store.read(kExpiresAt);
            debugPrint(QStringLiteral("[DioClient] Token expired (expires_at=") + stored.value_or(QStringLiteral("null")) +
                       QStringLiteral(", now=") + nowMs() + QStringLiteral(") — refreshing before ") + call.path);
            if (!co_await _attemptTokenRefresh())
                debugPrint(QStringLiteral("[DioClient] Proactive refresh FAILED — continuing with stale token for ") + call.path);
        }
        // Read after any refresh this request waited for: it never carries an older token.
        const auto token = co_await store.read(kAccessToken);
        FileLogger::log(QStringLiteral("[DIO_REQ] path=") + call.path + QStringLiteral(" token_present=") + presentFlag(token));
        if (token && !token->isEmpty())
            setHeader("Authorization", "Bearer " + token->toUtf8());
        for (const auto& [name, value] : call.delegation)
            call.headers.insert(name, value);
    }
    setHeader("x-client-type", "MOBILE");
    setHeader("X-Brand", BrandConfig::brand().toUtf8());
}

void DioClient::_decideDelegation(Call& call, const QUrl& target)
{
    call.delegationDecided = true;
    call.delegation.clear();
    if (call.options.skipAuth())
        return;
    try {
        const SessionContext* context = session.context ? session.context() : nullptr;
        if (!context)
            return;
        const QString full = target.toString();
        if (full.contains(QLatin1String("/auth/")) || full.contains(QLatin1String("/oauth/")))
            return;
        // Only a leader that one of the session's memberships holds; a stale one is dropped.
        call.delegation = DelegatedLeader::headersFor(*context);
    } catch (...) {
        // Deciding never fails a request; it then goes without delegation headers.
    }
}

namespace {
// The request as it goes on the wire: the target and the headers the request handler set.
QNetworkRequest networkRequest(const QUrl& target, const QHash<QByteArray, QByteArray>& headers)
{
    QNetworkRequest req(target);
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        req.setRawHeader(it.key(), it.value());
    RedirectWatch::prepare(req, headers);
    return req;
}

// A multipart form of the fields. A file that cannot be read fails the request before anything is sent.
QHttpMultiPart* multipartBody(const QList<MultipartField>& fields, const QString& path)
{
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& f : fields) {
        QHttpPart part;
        if (f.isFile()) {
            const QString name = f.fileName.isEmpty() ? QFileInfo(f.filePath).fileName() : f.fileName;
            QString escaped = name;
            escaped.replace(QLatin1Char('"'), QStringLiteral("%22"));
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(f.name, escaped));
            const QString type = !f.contentType.isEmpty()
                                     ? f.contentType
                                     : QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();
            part.setHeader(QNetworkRequest::ContentTypeHeader, type);
            if (!f.filePath.isEmpty()) {
                auto* file = new QFile(f.filePath, multipart);
                if (!file->open(QIODevice::ReadOnly)) {
                    delete multipart;
                    throw DioException(DioExceptionType::unknown, QStringLiteral("Cannot read upload file: ") + f.filePath,
                                       std::nullopt, path);
                }
                part.setBodyDevice(file);
            } else {
                part.setBody(f.fileBytes);
            }
        } else {
            part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(f.name));
            part.setBody(f.value.toUtf8());
        }
        multipart->append(part);
    }
    return multipart;
}

bool isSuccess(int status) { return status >= 200 && status <= 299; }

// The failure type of a transfer that ended without any HTTP status.
DioExceptionType transportFailureType(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::OperationCanceledError: return DioExceptionType::cancel;
    case QNetworkReply::TimeoutError: return DioExceptionType::connectionTimeout;
    case QNetworkReply::SslHandshakeFailedError: return DioExceptionType::badCertificate;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::UnknownNetworkError: return DioExceptionType::connectionError;
    default: return DioExceptionType::unknown;
    }
}

// A failure of the transport itself (no response).
DioException transportFailure(QNetworkReply* reply, const QString& path)
{
    return DioException(transportFailureType(reply->error()), reply->errorString(), std::nullopt, path);
}

// One reply on the wire until it ends: the time-outs by phase (connecting, sending the body,
// waiting for and reading the answer; each the longest stretch without progress), the stall bound
// on the body (too little of it per window), the size limit, the progress callbacks, and for a
// download the side file that becomes the target only when complete.
class Transfer {
public:
    Transfer(QNetworkReply* reply, const RequestOptions& options, ProgressCallback progress, bool reportsUpload, QString savePath,
             QString path)
        : _reply(reply), _options(options), _progress(std::move(progress)), _reportsUpload(reportsUpload),
          _savePath(std::move(savePath)), _path(std::move(path)),
          _limit(options.maxResponseBytes.value_or(_savePath.isEmpty() ? RequestOptions::kDefaultMaxResponseBytes : 0))
    {
        _watchdog.setSingleShot(true);
    }
    ~Transfer()
    {
        if (_options.stallWindowsForTesting)
            _options.stallWindowsForTesting->endWindow = nullptr;
    }

    void openDownloadFile()
    {
        if (_savePath.isEmpty())
            return;
        _out = std::make_unique<QFile>(_savePath + QStringLiteral(".part"));
        if (!_out->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            _reply->abort();
            throw DioException(DioExceptionType::unknown, QStringLiteral("Cannot write ") + _savePath, std::nullopt, _path);
        }
    }

    QCoro::Task<void> waitUntilFinished()
    {
        _watch();
        if (!_reply->isFinished())
            co_await qCoro(_reply).waitForFinished();
        _watchdog.stop();
        _stallTimer.stop();
    }

    DioResponse response(const QUrl& target, const QByteArray& method)
    {
        DioResponse response;
        response.statusCode = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool success = isSuccess(response.statusCode);
        // An aborted reply (a time-out, a stall, a refusal) is closed and has nothing to read.
        const QByteArray rest = _reply->isOpen() ? _reply->readAll() : QByteArray();
        response.body = _out ? _errorBody + (success ? QByteArray() : rest) : rest;
        if (_out && success)
            _write(rest);
        for (const auto& pair : _reply->rawHeaderPairs())
            response.headers.insert(pair.first.toLower(), pair.second);
        response.url = target;
        response.method = method;
        return response;
    }

    // Throws for a time-out, a transport failure or a status outside 200..299; a download's side
    // file is removed then.
    void throwOnFailure(const DioResponse& response)
    {
        if (_tooLarge) {
            _discardDownload();
            DioException tooLarge(DioExceptionType::unknown, QStringLiteral("The response is larger than %1 bytes").arg(_limit),
                                  std::nullopt, _path);
            tooLarge.responseTooLarge = true;
            throw tooLarge;
        }
        if (_stalled) {
            _discardDownload();
            throw DioException(DioExceptionType::receiveTimeout,
                               QStringLiteral("The answer stalled: fewer than %1 bytes in %2 ms (receiveTimeout)")
                                   .arg(_options.stallMinBytes)
                                   .arg(_options.stallWindowMs),
                               std::nullopt, _path);
        }
        if (_timedOut) {
            _discardDownload();
            throw DioException(*_timedOut, QStringLiteral("The request timed out (%1)").arg(dioExceptionTypeName(*_timedOut)),
                               std::nullopt, _path);
        }
        // A success status says only that the answer began: a connection that dropped (or a
        // cancel) before its body was whole is a failure, not a shorter answer.
        if (_reply->error() != QNetworkReply::NoError && (response.statusCode == 0 || isSuccess(response.statusCode))) {
            _discardDownload();
            throw DioException(transportFailureType(_reply->error()), _reply->errorString(), std::nullopt, _path);
        }
        if (!isSuccess(response.statusCode)) {
            _discardDownload();
            throw DioException(DioExceptionType::badResponse,
                               QStringLiteral("Bad response: status code %1").arg(response.statusCode), response, _path);
        }
    }

    // A transfer given up before its answer: a download leaves no side file behind.
    void abandon() { _discardDownload(); }

    // The complete download replaces the target; a failed write leaves no file behind.
    void commitDownload()
    {
        if (!_out)
            return;
        _out->close();
        if (_writeFailed) {
            _out->remove();
            throw DioException(DioExceptionType::unknown, QStringLiteral("Cannot write ") + _savePath, std::nullopt, _path);
        }
        QFile::remove(_savePath);
        if (!_out->rename(_savePath)) {
            _out->remove();
            throw DioException(DioExceptionType::unknown, QStringLiteral("Cannot write ") + _savePath, std::nullopt, _path);
        }
    }

private:
    void _arm()
    {
        _watchdog.start(_sent ? _options.receiveTimeoutMs : (_uploading ? _options.sendTimeoutMs : _options.connectTimeoutMs));
    }

    void _watch()
    {
        QObject::connect(_reply, &QNetworkReply::requestSent, &_watchdog, [this] {
            _sent = true;
            _arm();
        });
        QObject::connect(_reply, &QNetworkReply::metaDataChanged, &_watchdog, [this] {
            _sent = true;
            _arm();
        });
        QObject::connect(_reply, &QNetworkReply::uploadProgress, &_watchdog, [this](qint64 done, qint64 total) {
            if (done > 0 && !_sent)
                _uploading = true;
            if (_reportsUpload && _progress && total > 0)
                _progress(done, total);
            _arm();
        });
        QObject::connect(_reply, &QNetworkReply::downloadProgress, &_watchdog, [this](qint64 done, qint64 total) {
            _bodyBytes = done;
            if (_options.stallWindowsForTesting)
                _options.stallWindowsForTesting->bodyBytes = done;
            if (_out && _progress)
                _progress(done, total);
            _arm();
        });
        if (_options.stallWindowMs > 0 && _options.stallMinBytes > 0) {
            // The windows start with the head: before it, the receive time-out covers the wait.
            _stallTimer.setInterval(_options.stallWindowMs);
            const std::shared_ptr<StallWindowsForTesting> byTest = _options.stallWindowsForTesting;
            QObject::connect(_reply, &QNetworkReply::metaDataChanged, &_stallTimer, [this, byTest] {
                if (_stallTimer.isActive() || _windowOpenByTest)
                    return;
                _bytesAtWindowStart = _bodyBytes;
                if (byTest) {
                    _windowOpenByTest = true;
                    byTest->bytesAtWindowStart = _bodyBytes;
                } else {
                    _stallTimer.start();
                }
            });
            QObject::connect(&_stallTimer, &QTimer::timeout, _reply, [this] { _endStallWindow(); });
            if (byTest)
                byTest->endWindow = [this] {
                    if (_windowOpenByTest)
                        _endStallWindow();
                };
        }
        if (_limit > 0) {
            // A stated length over the limit is refused before the body comes.
            QObject::connect(_reply, &QNetworkReply::metaDataChanged, &_watchdog, [this] {
                const QVariant length = _reply->header(QNetworkRequest::ContentLengthHeader);
                if (length.isValid() && length.toLongLong() > _limit)
                    _refuseAsTooLarge();
            });
        }
        if (_out) {
            QObject::connect(_reply, &QNetworkReply::readyRead, &_watchdog, [this] {
                if (_tooLarge)
                    return;
                const int status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                const QByteArray chunk = _reply->readAll();
                _received += chunk.size();
                if (_limit > 0 && _received > _limit) {
                    _refuseAsTooLarge();
                    return;
                }
                if (isSuccess(status))
                    _write(chunk);
                else
                    _errorBody += chunk;
            });
        } else if (_limit > 0) {
            // The body stays in the reply until it ends: counted there as it grows.
            QObject::connect(_reply, &QNetworkReply::readyRead, &_watchdog, [this] {
                if (!_tooLarge && _reply->bytesAvailable() > _limit)
                    _refuseAsTooLarge();
            });
        }
        QObject::connect(&_watchdog, &QTimer::timeout, _reply, [this] {
            _timedOut = _sent ? DioExceptionType::receiveTimeout
                              : (_uploading ? DioExceptionType::sendTimeout : DioExceptionType::connectionTimeout);
            _reply->abort();
        });
        _arm();
    }

    // The window ends: too little of the body in it ends the call, else the next one begins.
    void _endStallWindow()
    {
        if (_reply->isFinished())
            return;
        if (_bodyBytes - _bytesAtWindowStart < _options.stallMinBytes) {
            _stalled = true;
            _stallTimer.stop();
            _windowOpenByTest = false;
            _reply->abort();
            return;
        }
        _bytesAtWindowStart = _bodyBytes;
        if (_options.stallWindowsForTesting)
            _options.stallWindowsForTesting->bytesAtWindowStart = _bodyBytes;
    }

    void _refuseAsTooLarge()
    {
        if (_tooLarge)
            return;
        _tooLarge = true;
        _reply->abort();
    }

    void _write(const QByteArray& chunk)
    {
        if (_out->write(chunk) != chunk.size())
            _writeFailed = true;
    }

    void _discardDownload()
    {
        if (_out) {
            _out->close();
            _out->remove();
        }
    }

    QNetworkReply* _reply;
    const RequestOptions& _options;
    ProgressCallback _progress;
    bool _reportsUpload;
    QString _savePath;
    QString _path;
    qint64 _limit = 0;  // the size limit in force, 0 for none
    QTimer _watchdog;
    QTimer _stallTimer;
    qint64 _bodyBytes = 0;           // of the answer's body so far
    qint64 _bytesAtWindowStart = 0;  // _bodyBytes when the stall window began
    bool _stalled = false;
    bool _windowOpenByTest = false;  // a window the test ends is in force
    std::unique_ptr<QFile> _out;
    QByteArray _errorBody;
    bool _writeFailed = false;
    bool _tooLarge = false;
    qint64 _received = 0;  // body bytes of a download so far
    bool _sent = false;
    bool _uploading = false;
    std::optional<DioExceptionType> _timedOut;
};
}  // namespace

QNetworkReply* DioClient::_dispatch(Call& call, QNetworkRequest req)
{
    switch (call.kind) {
    case Call::Body::json:
        if (!req.hasRawHeader("Content-Type"))
            req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        return _nam.sendCustomRequest(req, call.method, Json::dump(call.json));
    case Call::Body::raw:
        if (!call.contentType.isEmpty() && !req.hasRawHeader("Content-Type"))
            req.setHeader(QNetworkRequest::ContentTypeHeader, call.contentType);
        return _nam.sendCustomRequest(req, call.method, call.raw);
    case Call::Body::multipart: {
        QHttpMultiPart* multipart = multipartBody(call.fields, call.path);
        QNetworkReply* reply = _nam.sendCustomRequest(req, call.method, multipart);
        multipart->setParent(reply);
        return reply;
    }
    case Call::Body::none: break;
    }
    return _nam.sendCustomRequest(req, call.method);
}

QCoro::Task<DioResponse> DioClient::_send(std::shared_ptr<Call> call, const QUrl& target)
{
    if (call->options.cancelToken && call->options.cancelToken->isCancelled())
        throw DioException(DioExceptionType::cancel, QStringLiteral("The request was cancelled"), std::nullopt, call->path);
    QNetworkReply* reply = _dispatch(*call, networkRequest(target, call->headers));
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> guard(reply, [](QNetworkReply* r) { r->deleteLater(); });
    if (call->options.cancelToken)
        QObject::connect(call->options.cancelToken.get(), &DioCancelToken::cancelled, reply, &QNetworkReply::abort);
    const RedirectWatch redirects(reply, target, call->headers);
    Transfer transfer(reply, call->options, call->progress, call->kind == Call::Body::multipart, call->savePath, call->path);
    transfer.openDownloadFile();
    co_await transfer.waitUntilFinished();
    try {
        redirects.throwIfStopped();
    } catch (const CrossOriginRedirect&) {
        transfer.abandon();
        throw;
    }
    DioResponse response = transfer.response(target, call->method);
    transfer.throwOnFailure(response);
    transfer.commitDownload();
    co_return response;
}

QCoro::Task<std::unique_ptr<DioStream>> DioClient::openStream(const QByteArray& method, const QString& path,
                                                              RequestOptions options)
{
    auto call = std::make_shared<Call>(method, path, std::move(options));
    call->streamSlot = std::make_shared<QPointer<QNetworkReply>>();
    const int receiveTimeoutMs = call->options.receiveTimeoutMs;
    DioResponse head = co_await _fetch(call);
    QNetworkReply* reply = call->streamSlot->data();
    if (!reply)
        throw DioException(DioExceptionType::unknown, QStringLiteral("The stream was not opened"), std::nullopt, path);
    co_return std::make_unique<DioStream>(reply, std::move(head), receiveTimeoutMs, path);
}

QCoro::Task<DioResponse> DioClient::_sendStreamed(std::shared_ptr<Call> call, const QUrl& target)
{
    QNetworkReply* reply = _nam.sendCustomRequest(networkRequest(target, call->headers), call->method);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> guard(reply, [](QNetworkReply* r) {
        r->abort();
        r->deleteLater();
    });
    const RedirectWatch redirects(reply, target, call->headers);

    // The connect time-out covers the wait for the head; reading the body has its own.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&watchdog, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    watchdog.start(call->options.connectTimeoutMs);
    auto status = [reply] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };
    while (!reply->isFinished() && status() == 0)
        co_await ReplyActivity(reply);
    redirects.throwIfStopped();
    if (status() >= 200 && status() <= 299) {
        watchdog.stop();
        DioResponse head;
        head.statusCode = status();
        for (const auto& pair : reply->rawHeaderPairs())
            head.headers.insert(pair.first.toLower(), pair.second);
        head.url = target;
        head.method = call->method;
        *call->streamSlot = guard.release();
        co_return head;
    }
    watchdog.start(call->options.receiveTimeoutMs);
    while (!reply->isFinished())
        co_await ReplyActivity(reply, true);
    watchdog.stop();
    if (timedOut)
        throw DioException(DioExceptionType::connectionTimeout, QStringLiteral("The request timed out (connectionTimeout)"),
                           std::nullopt, call->path);
    DioResponse response;
    response.statusCode = status();
    response.body = reply->readAll();
    for (const auto& pair : reply->rawHeaderPairs())
        response.headers.insert(pair.first.toLower(), pair.second);
    response.url = target;
    response.method = call->method;
    if (response.statusCode == 0)
        throw transportFailure(reply, call->path);
    throw DioException(DioExceptionType::badResponse, QStringLiteral("Bad response: status code %1").arg(response.statusCode),
                       response, call->path);
}

DioStream::DioStream(QNetworkReply* reply, DioResponse head, int receiveTimeoutMs, QString path)
    : _reply(reply), _head(std::move(head)), _receiveTimeoutMs(receiveTimeoutMs), _path(std::move(path))
{}

DioStream::~DioStream()
{
    if (_reply) {
        _reply->abort();
        _reply->deleteLater();
    }
}

QCoro::Task<std::optional<QByteArray>> DioStream::next()
{
    QPointer<QNetworkReply> reply = _reply;
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    if (reply)
        QObject::connect(&watchdog, &QTimer::timeout, reply, [&timedOut, reply] {
            timedOut = true;
            reply->abort();
        });
    while (reply) {
        if (reply->bytesAvailable() > 0)
            co_return reply->readAll();
        if (reply->isFinished()) {
            if (timedOut)
                throw DioException(DioExceptionType::receiveTimeout, QStringLiteral("The request timed out (receiveTimeout)"),
                                   std::nullopt, _path);
            if (reply->error() != QNetworkReply::NoError)
                throw transportFailure(reply, _path);
            co_return std::nullopt;
        }
        watchdog.start(_receiveTimeoutMs);
        co_await ReplyActivity(reply);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<DioResponse>> DioClient::_onError(std::shared_ptr<Call> call, const DioException& error)
{
    const QString status = statusText(error);
    const QString body = errorBodyText(error);
    const QString method = QString::fromLatin1(call->method);
    debugPrint(QStringLiteral("[DioClient] ERROR ") + status + QLatin1Char(' ') + method + QLatin1Char(' ') + call->path +
               QStringLiteral(": ") + body);
    FileLogger::log(QStringLiteral("[ERROR] ") + method + QLatin1Char(' ') + maskedUrl(fullUrl(call->path, call->options)) +
                    QStringLiteral(": ") + status + QLatin1Char(' ') + body);

    const bool offered = _offerReconnect(error);
    if (!offered && !call->options.suppressToast())
        _showGenericToast(*call, error);

    std::optional<DioResponse> answer;
    const int code = error.statusCode();
    if (code == 401)
        answer = co_await _apply401Rule(call, error);
    if (code == 403)
        _checkBrandMismatch(error);
    co_return answer;
}

bool DioClient::_offerReconnect(const DioException& error)
{
    try {
        if (!contextMounted() || !error.response)
            return false;
        const ordered_json body = error.response->json();
        if (!body.is_object())
            return false;
        const auto* code = Json::field(body, "code");
        const auto* provider = Json::field(body, "provider");
        if (!code || !code->is_string() || !provider || !provider->is_string())
            return false;
        const QString codeText = Json::qstr(code->get_ref<const std::string&>());
        const QString providerText = Json::qstr(provider->get_ref<const std::string&>());
        if (!kOAuthExpiryCodes.contains(codeText) || providerText.isEmpty())
            return false;
        ToastAction action{QStringLiteral("Reconnect"), [providerText] {
                               if (contextMounted())
                                   reconnect(providerText);
                           }};
        notifyUser(firstUpper(providerText) + QStringLiteral(" connection expired"), QStringLiteral("Reconnect to continue."),
                   ToastVariant::warning, 6000, {action});
        return true;
    } catch (...) {
        return false;
    }
}

void DioClient::_showGenericToast(const Call& call, const DioException& error)
{
    try {
        // A request its caller cancelled is no failure to show, nor an answer refused for its
        // size: the caller that set the limit says what it means.
        if (error.type == DioExceptionType::cancel || error.responseTooLarge || !contextMounted() ||
            containsAny(call.path, kNoToastPaths))
            return;
        const int code = error.statusCode();
        // A restored session running on what was kept has said once that the service is out of
        // reach: each request that meets the same fault says nothing more.
        if (session.isOffline && session.isOffline() && (!error.response || code == 0))
            return;
        switch (error.type) {
        case DioExceptionType::connectionTimeout:
        case DioExceptionType::sendTimeout:
        case DioExceptionType::receiveTimeout:
            notifyUser(QStringLiteral("Request timed out. Please try again."), {}, ToastVariant::warning);
            return;
        case DioExceptionType::connectionError:
            notifyUser(QStringLiteral("Unable to reach the server. Please try again later."), {}, ToastVariant::error);
            return;
        default: break;
        }
        if (!error.response || code == 0) {
            notifyUser(QStringLiteral("Network error. Please check your connection and try again."), {}, ToastVariant::error);
            return;
        }
        if (code == 401 || code == 403)
            return;
        if (code == 404)
            notifyUser(QStringLiteral("Resource not found."), {}, ToastVariant::warning);
        else if (code < 500)
            notifyUser(QStringLiteral("Request failed. Please try again."), {}, ToastVariant::warning);
        else
            notifyUser(QStringLiteral("Server error. Please try again later."), {}, ToastVariant::error);
    } catch (...) {
    }
}

namespace {
// Is a 401 about a permission (keep the session) rather than about authentication? Reads the
// body's "message", "error" and "code" (or the bare text) for the words of either kind.
bool isPermissionProblem(const DioException& error, const ordered_json& body)
{
    const QByteArray rawBody = error.response ? error.response->body : QByteArray();
    if (!error.response || rawBody.isEmpty()) {
        debugPrint(QStringLiteral("[DioClient] _shouldLogoutOn401: null response data → logout"));
        return false;
    }
    try {
        QStringList pieces;
        if (body.is_object()) {
            for (const char* key : {"message", "error", "code"})
                if (auto v = Json::optString(body, key))
                    pieces << v->toLower();
        } else if (body.is_string()) {
            pieces << Json::qstr(body.get_ref<const std::string&>()).toLower();
        } else if (body.is_discarded()) {
            pieces << QString::fromUtf8(rawBody).toLower();
        } else {
            throw std::runtime_error("unreadable body");
        }
        const QString text = pieces.join(QLatin1Char(' '));
        if (containsAny(text, kPermissionWords)) {
            debugPrint(QStringLiteral("[DioClient] _shouldLogoutOn401: permission-related → skip logout (text: ") + text +
                       QLatin1Char(')'));
            return true;
        }
        if (containsAny(text, kTokenWords))
            debugPrint(QStringLiteral("[DioClient] _shouldLogoutOn401: token-related → logout (text: ") + text +
                       QLatin1Char(')'));
        else
            debugPrint(QStringLiteral("[DioClient] _shouldLogoutOn401: no keyword match → logout (text: ") + text +
                       QLatin1Char(')'));
    } catch (...) {
        debugPrint(QStringLiteral("[DioClient] _shouldLogoutOn401: parse error → logout"));
    }
    return false;
}

// The permission toast: the body's message (or error), else the generic access-denied text.
void showPermissionToast(const ordered_json& body)
{
    QString title;
    if (body.is_object()) {
        title = Json::string(body, "message");
        if (title.isEmpty())
            title = Json::string(body, "error");
    }
    if (title.isEmpty())
        title = kAccessDenied;
    if (contextMounted())
        notifyUser(title, {}, ToastVariant::error);
}
}  // namespace

QCoro::Task<std::optional<DioResponse>> DioClient::_apply401Rule(std::shared_ptr<Call> call, const DioException& error)
{
    const QString& path = call->path;
    if (containsAny(path, kNo401Paths) || isHandlingSessionExpiry)
        co_return std::nullopt;
    // A request that went without the user's token (a signed storage link, a third party) says
    // nothing about that token: its 401 neither refreshes nor ends the session.
    if (call->options.skipAuth())
        co_return std::nullopt;

    // The session moved on while this request was out (a refresh or a sign-in stored another
    // token, or a sign-out removed it): the refusal is about a token no longer in use and must not
    // end the session that replaced it. A read is asked again with the token in use; a change is
    // not, since it was meant for the session it was sent in.
    const QByteArray carried = call->headers.value("Authorization");
    if (!carried.isEmpty()) {
        std::optional<QString> current;
        try {
            current = co_await SecureStore::instance().read(kAccessToken);
        } catch (...) {
        }
        if (!current || current->isEmpty() || "Bearer " + current->toUtf8() != carried) {
            debugPrint(QStringLiteral("[DioClient] 401 for a token no longer in use on ") + path +
                       QStringLiteral(" — the current session stays"));
            // A token this session's own refresh replaced: the change was meant for the session
            // in use, and a refusal means the service did not act on it.
            const bool refreshedSince = current && !current->isEmpty() && carried.startsWith("Bearer ") &&
                                        _refreshedInto(QString::fromUtf8(carried.mid(7)), *current);
            if (current && !current->isEmpty() && !call->isRetry && (call->method == "GET" || refreshedSince))
                co_return co_await _retryAfterRefresh(call);
            co_return std::nullopt;
        }
    }

    const ordered_json body = error.response ? error.response->json() : ordered_json(nullptr);
    const QString errorCode = body.is_object() ? Json::string(body, "error").toLower() : QString();
    if (co_await _endSessionForErrorCode(errorCode, path))
        co_return std::nullopt;

    if (isPermissionProblem(error, body)) {
        showPermissionToast(body);
        co_return std::nullopt;
    }

    // A retried request never refreshes, retries or ends the session a second time.
    if (call->isRetry)
        co_return std::nullopt;

    const RefreshOutcome refreshed = co_await _sharedRefresh();
    if (refreshed.renewed)
        co_return co_await _retryAfterRefresh(call);
    if (refreshed.unanswered) {
        // The service never answered the refresh (no connection, a time-out): it refused nothing,
        // so the session stays for the next request or refresh, and this request fails as the
        // connection did.
        debugPrint(QStringLiteral("[DioClient] 401 on ") + path + QStringLiteral(": refresh unanswered — the session stays"));
        DioException failure(*refreshed.unanswered, QStringLiteral("The service could not be reached to renew the session"),
                             std::nullopt, path);
        if (!call->options.suppressToast())
            _showGenericToast(*call, failure);
        throw failure;
    }
    if (refreshed.serverFault) {
        // The service failed the refresh (a 5xx) without refusing the refresh token: as with no
        // answer, the session stays and this request fails as the service did.
        debugPrint(QStringLiteral("[DioClient] 401 on ") + path +
                   QStringLiteral(": refresh failed by the service (%1) — the session stays").arg(refreshed.serverFault));
        DioResponse answer;
        answer.statusCode = refreshed.serverFault;
        DioException failure(DioExceptionType::badResponse, QStringLiteral("The service could not renew the session"), answer,
                             path);
        if (!call->options.suppressToast())
            _showGenericToast(*call, failure);
        throw failure;
    }
    debugPrint(QStringLiteral("[DioClient] 401 LOGOUT: path=") + path + QStringLiteral(" body=") + errorBodyText(error) +
               QStringLiteral(" errorCode=") + errorCode);
    co_await _handleTokenExpiration(QStringLiteral("refresh_failed_after_401"), path);
    co_return std::nullopt;
}

QCoro::Task<bool> DioClient::_endSessionForErrorCode(const QString& errorCode, const QString& path)
{
    if (errorCode == QLatin1String("token_brand_mismatch")) {
        debugPrint(QStringLiteral("[DioClient] 401 → brand mismatch on ") + path);
        if (contextMounted())
            notifyUser(QStringLiteral("Wrong app session"),
                       QStringLiteral("Your session is for a different app. Please sign in again."), ToastVariant::warning);
        co_await _handleTokenExpiration(QStringLiteral("token_brand_mismatch"), path);
        co_return true;
    }
    if (errorCode == QLatin1String("invalid_token_type")) {
        debugPrint(QStringLiteral("[DioClient] 401 → invalid_token_type on ") + path);
        co_await _handleTokenExpiration(QStringLiteral("invalid_token_type"), path);
        co_return true;
    }
    if (errorCode == QLatin1String("invalid_refresh_token")) {
        debugPrint(QStringLiteral("[DioClient] 401 → invalid_refresh_token on ") + path);
        co_await deleteTokenKeys();
        co_await _handleTokenExpiration(QStringLiteral("invalid_refresh_token"), path);
        co_return true;
    }
    co_return false;
}

QCoro::Task<std::optional<DioResponse>> DioClient::_retryAfterRefresh(std::shared_ptr<Call> call)
{
    std::optional<QString> retryError;
    try {
        const auto token = co_await SecureStore::instance().read(kAccessToken);
        auto retry = std::make_shared<Call>(*call);
        retry->isRetry = true;
        retry->options.headers.insert("Authorization", "Bearer " + token.value_or(QString()).toUtf8());
        DioResponse response = co_await _fetch(retry);
        co_return response;
    } catch (const std::exception& e) {
        retryError = QString::fromUtf8(e.what());
    }
    debugPrint(QStringLiteral("[DioClient] Retry after refresh FAILED (session still valid): ") + *retryError);
    co_return std::nullopt;
}

void DioClient::_checkBrandMismatch(const DioException& error)
{
    try {
        if (!error.response)
            return;
        const ordered_json body = error.response->json();
        if (!body.is_object() || Json::string(body, "error").toLower() != QLatin1String("brand_mismatch"))
            return;
        QString message = Json::string(body, "message");
        if (message.isEmpty())
            message = kDefaultBrandMismatchMessage;
        QString registered = Json::string(body, "registrationBrand");
        if (registered.isEmpty())
            registered = QStringLiteral("unknown");
        const BrandMismatchException mismatch(message, registered);
        const QObject* navigator = navigatorKey ? navigatorKey.data() : appContext.data();
        if (!navigator)
            return;
        BrandMismatchDialog dialog;
        dialog.title = QStringLiteral("Wrong App");
        dialog.correctBrand = mismatch.correctBrand;
        dialog.brandName = BrandConfig::displayNameFor(mismatch.correctBrand);
        dialog.storeLink = BrandConfig::storeLink(mismatch.correctBrand);
        dialog.text = QStringLiteral("Your account is registered on ") + dialog.brandName +
                      QStringLiteral(". Please download and use the ") + dialog.brandName + QStringLiteral(" app to sign in.");
        const QUrl link(dialog.storeLink);
        dialog.actions = {
            DialogAction{QStringLiteral("OK"), [] {}},
            DialogAction{QStringLiteral("Get ") + dialog.brandName,
                         [link] {
                             try {
                                 if (externalUrlLauncher)
                                     externalUrlLauncher(link);
                                 else if (link.isValid())
                                     QDesktopServices::openUrl(link);
                             } catch (...) {
                             }
                         }},
        };
        if (brandMismatchDialogPresenter)
            brandMismatchDialogPresenter(dialog);
        emit brandMismatchDialogRequested(dialog.correctBrand, dialog.text);
    } catch (...) {
    }
}

// ---- token lifecycle ----

QCoro::Task<bool> DioClient::_isAccessTokenExpired()
{
    const auto stored = co_await SecureStore::instance().read(kExpiresAt);
    if (!stored) {
        FileLogger::log(QStringLiteral("[TOKEN_REFRESH] _isAccessTokenExpired: expiresAtStr=NULL, assuming expired"));
        co_return true;
    }
    bool ok = false;
    const qint64 expiresAt = stored->trimmed().toLongLong(&ok);
    if (!ok)
        co_return true;
    co_return AppClock::msecsSinceEpoch() + 10000 > expiresAt;  // stored text may hold any number
}

bool DioClient::_refreshedInto(const QString& from, const QString& to) const
{
    QString token = from;
    for (qsizetype step = 0; step < _refreshes.size(); ++step) {
        // The latest refresh of that token, should the same text have been replaced before.
        const auto next = std::find_if(_refreshes.crbegin(), _refreshes.crend(),
                                       [&token](const auto& r) { return r.first == token; });
        if (next == _refreshes.crend())
            return false;
        token = next->second;
        if (token == to)
            return true;
    }
    return false;
}

QCoro::Task<bool> DioClient::ensureValidToken()
{
    // Each await's result is named, and no co_return stands in the try: written as
    // `if (!co_await ...) co_return` there, with `co_return co_await` of the refresh after it, the
    // frame was gone when the refresh ended (GCC 12), and the caller crashed.
    bool expired = true;
    try {
        expired = co_await _isAccessTokenExpired();
    } catch (...) {
    }
    if (!expired)
        co_return true;
    const bool renewed = co_await _attemptTokenRefresh();
    co_return renewed;
}

QCoro::Task<bool> DioClient::_attemptTokenRefresh()
{
    const RefreshOutcome outcome = co_await _sharedRefresh();
    co_return outcome.renewed;
}

QCoro::Task<DioClient::RefreshOutcome> DioClient::_sharedRefresh()
{
    if (_refreshInFlight) {
        const auto [renewed, unanswered, serverFault] = co_await qCoro(this, &DioClient::refreshFinished);
        RefreshOutcome shared{renewed, std::nullopt, renewed ? 0 : serverFault};
        if (!renewed && unanswered >= 0)
            shared.unanswered = static_cast<DioExceptionType>(unanswered);
        co_return shared;
    }
    _refreshInFlight = true;
    ++_refreshCount;
    _refreshUnanswered.reset();
    _refreshServerFault = 0;
    RefreshOutcome outcome;
    try {
        outcome.renewed = co_await _refresh();
    } catch (...) {
        outcome.renewed = false;
    }
    if (!outcome.renewed) {
        outcome.unanswered = _refreshUnanswered;
        outcome.serverFault = _refreshServerFault;
    }
    _refreshInFlight = false;
    emit refreshFinished(outcome.renewed, outcome.unanswered ? static_cast<int>(*outcome.unanswered) : -1, outcome.serverFault);
    co_return outcome;
}

QCoro::Task<bool> DioClient::_refresh()
{
    auto& store = SecureStore::instance();
    std::optional<QString> failure;
    try {
        const auto refreshToken = co_await store.read(kRefreshToken);
        FileLogger::log(QStringLiteral("[TOKEN_REFRESH] refresh_token read: present=") + presentFlag(refreshToken));
        if (!refreshToken || refreshToken->isEmpty()) {
            debugPrint(QStringLiteral("[DioClient] Token refresh: no refresh_token in storage"));
            FileLogger::log(QStringLiteral("[TOKEN_REFRESH] ABORT: no refresh_token in storage"));
            co_return false;
        }
        const auto storedExpiry = co_await store.read(kExpiresAt);
        const QString storedText = storedExpiry.value_or(QStringLiteral("null"));
        debugPrint(QStringLiteral("[DioClient] Refreshing token... (stored_expires_at=") + storedText + QStringLiteral(", now=") +
                   nowMs() + QLatin1Char(')'));
        FileLogger::log(QStringLiteral("[TOKEN_REFRESH] Attempting refresh (stored_expires_at=") + storedText + QLatin1Char(')'));

        RequestOptions options;
        options.headers.insert("Content-Type", "application/json");
        options.headers.insert("X-Brand", BrandConfig::brand().toUtf8());
        options.extra.insert(QStringLiteral("skipAuthInterceptor"), true);
        // The refresh has no toast of its own: whoever waits for it reports the outcome once.
        options.setQuiet();
        std::optional<DioException> requestFailure;
        DioResponse response;
        try {
            const ordered_json requestBody = ordered_json{{"refresh_token", Json::sstr(*refreshToken)}};
            response = co_await post(EnvConfig::authBaseUrl() + QStringLiteral("/auth/refresh"), requestBody, options);
        } catch (const DioException& e) {
            requestFailure = e;
        }
        if (requestFailure) {
            const DioException& e = *requestFailure;
            debugPrint(QStringLiteral("[DioClient] Token refresh failed: ") + statusText(e) + QLatin1Char(' ') +
                       errorBodyText(e));
            FileLogger::log(QStringLiteral("[TOKEN_REFRESH] FAILED: status=") + statusText(e) + QStringLiteral(" type=") +
                            dioExceptionTypeName(e.type));
            if (!e.response && (e.type == DioExceptionType::connectionError || e.type == DioExceptionType::connectionTimeout ||
                                e.type == DioExceptionType::sendTimeout || e.type == DioExceptionType::receiveTimeout))
                _refreshUnanswered = e.type;
            // A server fault is no verdict on the refresh token: the session stays for a later try.
            if (e.statusCode() >= 500)
                _refreshServerFault = e.statusCode();
            if (e.statusCode() == 401 && co_await refreshTokenStillStored(*refreshToken))
                co_await deleteTokenKeys();
            co_return false;
        }
        const ordered_json body = response.json();
        if (response.statusCode != 200 || !body.is_object()) {
            debugPrint(QStringLiteral("[DioClient] Token refresh failed: ") + QString::number(response.statusCode));
            co_return false;
        }
        const QString access = Json::string(body, "access_token");
        const QString refresh = Json::string(body, "refresh_token");
        // Clamped to ten years: the expiry below is computed in milliseconds and must not overflow.
        const qint64 expiresIn = Json::clampedInt(body, "expires_in", 86400, 0, 10LL * 365 * 86400);
        if (access.isEmpty())
            co_return false;
        const QString expiry = QString::number(AppClock::msecsSinceEpoch() + expiresIn * 1000);
        // The session ended while the refresh was out: its tokens stay gone (or the next
        // account's stay), and whoever waited goes on without the old session.
        if (!co_await refreshTokenStillStored(*refreshToken)) {
            debugPrint(QStringLiteral("[DioClient] Token refresh answered for a session that has ended — dropped"));
            FileLogger::log(QStringLiteral("[TOKEN_REFRESH] DROPPED: the session ended while the refresh was out"));
            co_return false;
        }
        const auto replaced = co_await store.read(kAccessToken);
        if (!refresh.isEmpty())
            co_await store.write(kRefreshToken, refresh);
        co_await store.write(kAccessToken, access);
        co_await store.write(kExpiresAt, expiry);
        if (replaced && !replaced->isEmpty() && *replaced != access) {
            _refreshes.append({*replaced, access});
            while (_refreshes.size() > kRefreshesKept)
                _refreshes.removeFirst();
        }
        debugPrint(QStringLiteral("[DioClient] Token refreshed (expires_in: %1s)").arg(expiresIn));
        FileLogger::log(QStringLiteral("[TOKEN_REFRESH] SUCCESS (expires_in: %1s)").arg(expiresIn));
        _queueBackgroundSessionRefresh();
        co_return true;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    debugPrint(QStringLiteral("[DioClient] Token refresh error: ") + *failure);
    FileLogger::log(QStringLiteral("[TOKEN_REFRESH] ERROR: ") + *failure);
    co_return false;
}

void DioClient::_queueBackgroundSessionRefresh()
{
    QTimer::singleShot(0, this, [] {
        if (session.refreshAfterTokenRefresh)
            session.refreshAfterTokenRefresh();
    });
}

QCoro::Task<void> DioClient::_handleTokenExpiration(const QString& reason, const QString& path)
{
    if (isHandlingSessionExpiry)
        co_return;
    // A failure that arrives after the session already ended (no user, no tokens) ends nothing:
    // one sign-out, one navigation and one toast per session.
    if (!sessionHasUser()) {
        bool ended = false;
        try {
            const auto access = co_await SecureStore::instance().read(kAccessToken);
            const auto refresh = co_await SecureStore::instance().read(kRefreshToken);
            ended = !access && !refresh;
        } catch (...) {
        }
        if (ended || isHandlingSessionExpiry)
            co_return;
    }
    isHandlingSessionExpiry = true;
    ++_sessionExpiryCount;
    debugPrint(QStringLiteral("[DioClient] SESSION EXPIRED — reason=") + reason + QStringLiteral(" path=") + path);
    FileLogger::log(QStringLiteral("[LOGOUT] reason=") + reason + QStringLiteral(" path=") + path);

    // Without the session's own sign-out (none made yet) the tokens go as when it fails.
    bool signOutFailed = !session.signOut;
    if (session.signOut) {
        try {
            co_await session.signOut(QStringLiteral("dio_") + reason);
        } catch (...) {
            signOutFailed = true;
        }
    }
    if (signOutFailed) {
        std::exception_ptr fallbackError;
        try {
            co_await SecureStore::instance().remove(kAccessToken);
        } catch (...) {
            fallbackError = std::current_exception();
        }
        if (fallbackError) {
            isHandlingSessionExpiry = false;
            std::rethrow_exception(fallbackError);
        }
    }
    isHandlingSessionExpiry = false;

    if (contextMounted()) {
        try {
            if (UserFeedback::current().navigate(QStringLiteral("/login")))
                ++_loginNavigationCount;
        } catch (...) {
        }
        if (contextMounted()) {
            try {
                notifyUser(QStringLiteral("Session expired"), QStringLiteral("Please log in again."), ToastVariant::warning,
                           3000);
            } catch (...) {
            }
        }
    }
}
