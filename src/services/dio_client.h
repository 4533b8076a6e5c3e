#pragma once
// The one HTTP client of the process. Every backend REST call goes through DioClient::instance():
// base URL per backend role, time-outs, the bearer, client-type, brand and delegation headers,
// proactive and 401-driven token refresh (one in flight for the whole process), request logging
// with secrets masked, the failure toasts, the reconnect offer and the brand-mismatch dialog.
#include "config/env_config.h"
#include "models/json_reader.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// Lets the caller abandon a request: cancel() aborts it while it runs (the call then fails with
// DioExceptionType::cancel) and a request given an already cancelled token is not sent at all.
class DioCancelToken : public QObject {
    Q_OBJECT
public:
    void cancel()
    {
        if (_cancelled)
            return;
        _cancelled = true;
        emit cancelled();
    }
    bool isCancelled() const { return _cancelled; }
signals:
    void cancelled();

private:
    bool _cancelled = false;
};

// For tests: a request whose options carry one ends its stall windows when the test calls
// endWindow(), never by its timer, and tells here how much of its body it has read.
struct StallWindowsForTesting {
    qint64 bodyBytes = 0;             // of the answer's body read so far
    qint64 bytesAtWindowStart = -1;   // bodyBytes when the window in force began; -1 before the head
    std::function<void()> endWindow;  // set while the request is on the wire
};

// Per-request options. `extra` carries the request's extra options ("skipAuthInterceptor",
// "suppressErrorToast", and any other key a caller or handler reads).
struct RequestOptions {
    MicroserviceHost host = MicroserviceHost::api;
    QList<QPair<QString, QString>> query;   // appended as ?k=v&..., each value percent-encoded
    QHash<QByteArray, QByteArray> headers;  // caller headers; the client's own headers replace same-named ones
    int connectTimeoutMs = 120000;
    int sendTimeoutMs = 120000;
    int receiveTimeoutMs = 120000;
    QVariantMap extra;
    std::shared_ptr<DioCancelToken> cancelToken;
    // The longest body taken. Unset: kDefaultMaxResponseBytes for an answer held in memory (every
    // JSON answer), no limit for a download written to a file; 0: no limit. A longer one is
    // refused by its Content-Length before any of it is read, or as it streams once past the
    // limit (a length left out or understated), never held whole first; the call then fails with
    // DioException::responseTooLarge set. A caller whose answers may be larger sets its own.
    std::optional<qint64> maxResponseBytes;
    static constexpr qint64 kDefaultMaxResponseBytes = 8 * 1024 * 1024;
    // The limit of an answer its caller reads off the window's thread (a whole task list, a
    // conversation page): parsing it cannot freeze the window, so it may be larger.
    static constexpr qint64 kOffThreadMaxResponseBytes = 32 * 1024 * 1024;
    // A transfer that trickles ends. The time-outs above end a stretch with no progress at all,
    // and one byte now and then is progress; so, once the answer's head is in, every
    // stallWindowMs must also bring at least stallMinBytes of its body, or its end. Else the call
    // fails as a receive time-out. 0 in either: no such bound. Event streams (openStream), which
    // may rest between events, have none.
    int stallWindowMs = defaultStallWindowMs;
    qint64 stallMinBytes = defaultStallMinBytes;
    // The bound every request gets unless its caller sets one (tests shorten it).
    static inline int defaultStallWindowMs = 20000;
    static inline qint64 defaultStallMinBytes = 1024;
    std::shared_ptr<StallWindowsForTesting> stallWindowsForTesting;

    bool skipAuth() const { return extra.value(QStringLiteral("skipAuthInterceptor")).toBool(); }
    bool suppressToast() const { return extra.value(QStringLiteral("suppressErrorToast")).toBool(); }
    static RequestOptions on(MicroserviceHost h)
    {
        RequestOptions o;
        o.host = h;
        return o;
    }
    // A caller that tells the user of a failure itself (its error view, banner or own toast) keeps
    // the client's failure toast away, which would say it a second time: "suppressErrorToast".
    RequestOptions& setQuiet(bool when = true)
    {
        if (when)
            extra.insert(QStringLiteral("suppressErrorToast"), true);
        return *this;
    }
    static RequestOptions quiet(bool when = true, MicroserviceHost h = MicroserviceHost::api) { return on(h).setQuiet(when); }
};

struct DioResponse {
    int statusCode = 0;
    QByteArray body;
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    QUrl url;
    QByteArray method;
    // The body parsed as JSON; a discarded value when it is not JSON.
    ordered_json json() const { return Json::parse(body); }
};

enum class DioExceptionType {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badResponse,
    cancel,
    connectionError,
    unknown,
    badCertificate
};
QString dioExceptionTypeName(DioExceptionType type);

// Every failure of a request: a transport failure, or a status outside 200..299 (with its response).
class DioException : public std::exception {
public:
    DioException(DioExceptionType type, QString message, std::optional<DioResponse> response = std::nullopt, QString path = {})
        : type(type), message(std::move(message)), response(std::move(response)), path(std::move(path)),
          _what(this->message.toStdString())
    {}
    const char* what() const noexcept override { return _what.c_str(); }
    int statusCode() const { return response ? response->statusCode : 0; }

    DioExceptionType type;
    QString message;
    std::optional<DioResponse> response;
    QString path;
    // The answer was refused for being longer than RequestOptions::maxResponseBytes.
    bool responseTooLarge = false;

private:
    std::string _what;
};

// The account signed in belongs to the other brand's app (a 403 with "brand_mismatch").
class BrandMismatchException : public std::exception {
public:
    BrandMismatchException(QString message, QString correctBrand)
        : message(std::move(message)), correctBrand(std::move(correctBrand)), _what(toString().toStdString())
    {}
    QString toString() const
    {
        return QStringLiteral("BrandMismatchException: ") + message + QStringLiteral(" (correct brand: ") + correctBrand +
               QLatin1Char(')');
    }
    const char* what() const noexcept override { return _what.c_str(); }
    QString message;
    QString correctBrand;

private:
    std::string _what;
};

// One part of a multipart form: a text field, or a file (from a path or from bytes).
struct MultipartField {
    QString name;
    QString value;         // text fields
    QString filePath;      // file from disk
    QByteArray fileBytes;  // or file from memory
    QString fileName;      // the file's name in the form
    QString contentType;   // optional MIME type of the file
    bool isFile() const { return !filePath.isEmpty() || !fileName.isEmpty(); }
};

using ProgressCallback = std::function<void(qint64 done, qint64 total)>;

class QNetworkReply;

// A response body read as it arrives (event streams). Handed out once a success status and the
// headers are in; next() gives the following chunk of bytes, none when the body has ended, and
// throws DioException when reading fails or no chunk arrives within the receive time-out.
// Destroying it releases the response: the connection is aborted.
class DioStream {
public:
    DioStream(QNetworkReply* reply, DioResponse head, int receiveTimeoutMs, QString path);
    ~DioStream();
    DioStream(const DioStream&) = delete;
    DioStream& operator=(const DioStream&) = delete;
    const DioResponse& head() const { return _head; }
    QCoro::Task<std::optional<QByteArray>> next();

private:
    QPointer<QNetworkReply> _reply;
    DioResponse _head;
    int _receiveTimeoutMs;
    QString _path;
};

// The "Wrong App" dialog: not dismissible by tapping outside, actions in this order.
struct DialogAction {
    QString label;
    std::function<void()> onPressed;  // closes the dialog, then runs
};
struct BrandMismatchDialog {
    QString title;  // "Wrong App" (shown after an orange alert icon)
    QString text;
    QString correctBrand;  // brand id
    QString brandName;     // its display name
    QString storeLink;
    QList<DialogAction> actions;  // "OK", "Get <name>"
};

struct SessionContext;

class DioClient : public QObject {
    Q_OBJECT
public:
    static DioClient& instance();

    QCoro::Task<void> init();
    bool isInitialized() const { return _initialized; }

    static constexpr MicroserviceHost defaultHost = MicroserviceHost::api;
    static QString baseUrlFor(MicroserviceHost host) { return EnvConfig::baseUrlFor(host); }
    // The URL of a request: absolute URLs unchanged (in their own letter case), else the path
    // (with a leading "/") on the host's base, one trailing "/" of the base dropped.
    static QString url(const QString& path, MicroserviceHost host = defaultHost);
    // Percent-encodes one path segment so that outside text (ids, names) never changes the path.
    static QString encodePathSegment(const QString& segment);
    // Joins segments with "/", each percent-encoded: path({"teams", id}) gives "/teams/<id>".
    static QString path(const QStringList& segments);

    QCoro::Task<DioResponse> get(const QString& path, RequestOptions options = {});
    QCoro::Task<DioResponse> post(const QString& path, std::optional<ordered_json> body = std::nullopt,
                                  RequestOptions options = {});
    QCoro::Task<DioResponse> put(const QString& path, std::optional<ordered_json> body = std::nullopt,
                                 RequestOptions options = {});
    QCoro::Task<DioResponse> patch(const QString& path, std::optional<ordered_json> body = std::nullopt,
                                   RequestOptions options = {});
    QCoro::Task<DioResponse> del(const QString& path, std::optional<ordered_json> body = std::nullopt,
                                 RequestOptions options = {});
    QCoro::Task<DioResponse> request(const QByteArray& method, const QString& path, std::optional<ordered_json> body,
                                     RequestOptions options);
    // A body given as text or bytes (JSON text, a form, anything else) with its content type.
    QCoro::Task<DioResponse> requestRaw(const QByteArray& method, const QString& path, QByteArray body, QByteArray contentType,
                                        RequestOptions options = {});
    // Multipart POST.
    QCoro::Task<DioResponse> upload(const QString& path, QList<MultipartField> fields, RequestOptions options = {},
                                    ProgressCallback onProgress = {});
    // GET streamed into `savePath`; a failed download leaves no file behind. The answer's body is empty.
    QCoro::Task<DioResponse> download(const QString& urlOrPath, const QString& savePath, RequestOptions options = {},
                                      ProgressCallback onProgress = {});

    // A request whose body is read as it arrives; fails like any request when the status is not a
    // success (with the usual logging, toasts and the one retry after a token refresh).
    QCoro::Task<std::unique_ptr<DioStream>> openStream(const QByteArray& method, const QString& path,
                                                       RequestOptions options = {});

    // True when the access token is valid or was refreshed now; false when a needed refresh failed.
    QCoro::Task<bool> ensureValidToken();
    // The expiry test: nothing stored or unreadable counts as expired; else now > expiry - 10 s.
    // Used by ensureValidToken and the request handler.
    QCoro::Task<bool> _isAccessTokenExpired();
    // The single-flight refresh: every caller while one runs shares its result. Never throws.
    // Public under this name because AuthService::refreshTokens calls it; the request handler and
    // the 401 rule use it too.
    QCoro::Task<bool> _attemptTokenRefresh();
    // Ends the session once at a time: sign-out, "/login", the "Session expired" toast.
    // Called by the 401 rule.
    QCoro::Task<void> _handleTokenExpiration(const QString& reason, const QString& path);

    QNetworkAccessManager& network() { return _nam; }

    // The UI context of the root view (its window), published on every build of the app shell;
    // toasts, dialogs and navigation from outside the view tree act only while it is alive.
    static inline QPointer<QObject> appContext;
    // The navigator whose context dialogs open on; the app context when unset.
    static inline QPointer<QObject> navigatorKey;

    // Who shows the "Wrong App" dialog (the dialog service); without one the request is only
    // announced through brandMismatchDialogRequested.
    static inline std::function<void(const BrandMismatchDialog&)> brandMismatchDialogPresenter;
    // The check before the reconnect flow starts (the linked-account guard); proceeds when unset.
    static inline std::function<QCoro::Task<bool>(QString provider)> reconnectGuard;
    // The reconnect flow itself (the provider's sign-in again), which sends through this client;
    // the app's wiring puts it in place. Its answer's "status" is "success" once reconnected.
    static inline std::function<QCoro::Task<QHash<QString, QString>>(QString provider)> reconnector;

    // What the client asks of the signed-in session. The authentication service owns the session
    // and sends through this client, so it puts its own answers in place when it is made; until
    // then there is no user and no context to act for, and an expiry removes only the access token.
    struct Session {
        std::function<bool()> hasUser;
        // A restored session running on what was kept because the service is out of reach.
        std::function<bool()> isOffline;
        // The session context held now, or nullptr.
        std::function<const SessionContext*()> context;
        std::function<QCoro::Task<void>(QString reason)> signOut;
        // Reads the session's context and subscription again after a token refresh.
        std::function<QCoro::Task<void>()> refreshAfterTokenRefresh;
    };
    static inline Session session;
    // Opens an external link (the store link); QDesktopServices when unset.
    static inline std::function<bool(const QUrl&)> externalUrlLauncher;

    // Process-wide counters for diagnostics and tests.
    int refreshCount() const { return _refreshCount; }
    int sessionExpiryCount() const { return _sessionExpiryCount; }
    int loginNavigationCount() const { return _loginNavigationCount; }

    // Capping and masking used by the request log (public for the log's own tests).
    static QString maskedBodyText(const ordered_json& body);
    static QString maskedRawBodyText(const QByteArray& body, const QByteArray& contentType);
    static QString maskedUrl(const QUrl& url);
    static bool isCredentialKey(const QString& key);
    static QString capped(const QString& text, int limit);
    static constexpr int logBodyLimit = 200;
    static constexpr int errorBodyLimit = 500;
    static inline const QString mask = QStringLiteral("***");

signals:
    void brandMismatchDialogRequested(const QString& correctBrand, const QString& text);
    // `unanswered` is the DioExceptionType (as int) of a refresh the service never answered, else -1;
    // `serverFault` the status of a refresh the service failed with (a 5xx), else 0.
    void refreshFinished(bool result, int unanswered, int serverFault);

private:
    struct Call;
    DioClient();
    QCoro::Task<DioResponse> _fetch(std::shared_ptr<Call> call);
    // Sends the call as it stands (headers set) and gives its response; throws DioException.
    QCoro::Task<DioResponse> _send(std::shared_ptr<Call> call, const QUrl& target);
    // A streamed call: answers once the head of a success response is in, leaving the reply in
    // the call's stream slot; any other response is read whole and fails as _send fails.
    QCoro::Task<DioResponse> _sendStreamed(std::shared_ptr<Call> call, const QUrl& target);
    // Puts the call's body on the wire in its form (JSON, raw, multipart or none).
    QNetworkReply* _dispatch(Call& call, QNetworkRequest request);
    // The call sent on to `to` after `from` redirected there (another origin) with `status`:
    // without the session's headers, its method and body as the status asks.
    static std::shared_ptr<Call> _redirectedWithoutSession(const Call& call, const QUrl& from, const QUrl& to, int status);
    QCoro::Task<void> _onRequest(Call& call, const QUrl& target);
    // Whom the call acts for, from the session and the team chosen when it is decided.
    static void _decideDelegation(Call& call, const QUrl& target);
    QCoro::Task<std::optional<DioResponse>> _onError(std::shared_ptr<Call> call, const DioException& error);
    QCoro::Task<bool> _refresh();
    // How a single-flight refresh ended: renewed, or not, and then whether the service answered.
    struct RefreshOutcome {
        bool renewed = false;
        // The failure's kind when the refresh got no answer at all (no connection, a time-out).
        std::optional<DioExceptionType> unanswered;
        // The status when the service failed the refresh itself (a 5xx): it refused nothing.
        int serverFault = 0;
    };
    QCoro::Task<RefreshOutcome> _sharedRefresh();
    // The 401 rule, in its steps: an error code that ends the session, a permission problem (a
    // toast, the session stays), else one refresh and one retry, else the session ends.
    QCoro::Task<std::optional<DioResponse>> _apply401Rule(std::shared_ptr<Call> call, const DioException& error);
    // true when the body's error code ends the session by itself (it has then ended).
    QCoro::Task<bool> _endSessionForErrorCode(const QString& errorCode, const QString& path);
    QCoro::Task<std::optional<DioResponse>> _retryAfterRefresh(std::shared_ptr<Call> call);
    bool _offerReconnect(const DioException& error);
    void _showGenericToast(const Call& call, const DioException& error);
    void _checkBrandMismatch(const DioException& error);
    void _queueBackgroundSessionRefresh();

    // Whether this process's refreshes led from the access token `from` to `to`, one or more in turn.
    bool _refreshedInto(const QString& from, const QString& to) const;

    QNetworkAccessManager _nam;
    // The latest refreshes, each the access token it replaced and the one it stored.
    QList<QPair<QString, QString>> _refreshes;
    static constexpr qsizetype kRefreshesKept = 8;
    bool _initialized = false;
    bool _refreshInFlight = false;
    // Set by the refresh running now when its request got no answer from the service.
    std::optional<DioExceptionType> _refreshUnanswered;
    // Set by the refresh running now when the service answered it with a server fault (a 5xx).
    int _refreshServerFault = 0;
    bool isHandlingSessionExpiry = false;
    int _refreshCount = 0;
    int _sessionExpiryCount = 0;
    int _loginNavigationCount = 0;
};
