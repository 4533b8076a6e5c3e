// Error translation, link classification and the request log's masking, as tables.
#include "hostile_json.h"
#include "services/dio_client.h"
#include "test_main.h"
#include "services/error_translator.h"
#include "utils/link_classifier.h"

namespace {
// Builds the exception for an answer that arrived with an error status. The text "bad" appears in
// no expected message, so a row that passes shows that its wording came from the status and the
// body, not from the exception's own message.
DioException reply(int status, const QByteArray& body)
{
    DioResponse r;
    r.statusCode = status;
    r.body = body;
    return DioException(DioExceptionType::badResponse, QStringLiteral("bad"), r);
}
}  // namespace

// Each test slot runs once per row of the `_data` slot that shares its name. The functions under
// test are called directly with values, so no server is needed. A QFETCH must name a column with
// the same type it was added with, or the test aborts.
class TranslationTest : public QObject {
    Q_OBJECT
private slots:
    // Values are streamed into a row in the order the columns are added, so a new column has to be
    // filled at the same position in every row. Enums travel as int, which spares them a metatype
    // registration.
    void translate_data()
    {
        // Any other value is a DioExceptionType cast to int; translate() then ignores the row's
        // status and body.
        QTest::addColumn<int>("kind");  // -1: not a request exception; -2: reply
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("cta");
        QTest::addColumn<QString>("provider");
        const int retry = int(FriendlyErrorCta::retry), reconnect = int(FriendlyErrorCta::reconnect),
                  signIn = int(FriendlyErrorCta::signIn), none = int(FriendlyErrorCta::none);
        QTest::newRow("plain error") << -1 << 0 << QByteArray() << "your tasks"
                                     << "I had trouble loading your tasks"
                                     << "Something went wrong on my end. Give it another try in a moment." << retry << "";
        QTest::newRow("receive timeout") << int(DioExceptionType::receiveTimeout) << 0 << QByteArray() << ""
                                         << "Something went wrong"
                                         << "That took too long to come back. Check your connection and try again." << retry
                                         << "";
        QTest::newRow("certificate") << int(DioExceptionType::badCertificate) << 0 << QByteArray() << ""
                                     << "Something went wrong"
                                     << "I couldn't make a safe connection just now. Try again in a moment." << retry << "";
        QTest::newRow("cancel") << int(DioExceptionType::cancel) << 0 << QByteArray() << ""
                                << "Something went wrong"
                                << "That got cancelled before it finished. Try again when you are ready." << retry << "";
        QTest::newRow("connection") << int(DioExceptionType::connectionError) << 0 << QByteArray() << ""
                                    << "Something went wrong"
                                    << "I couldn't get through just now. Check your connection and try again in a moment."
                                    << retry << "";
        // The server's own message replaces the default session text once its outer spaces are
        // trimmed; the title and the sign-in action still come from the 401.
        QTest::newRow("401 trimmed message") << -2 << 401 << QByteArray(R"({"message":"  Access revoked  "})") << ""
                                             << "Please sign in again"
                                             << "Access revoked" << signIn << "";
        // The expiry code wins over the status: the same 401 now asks to reconnect, not to sign
        // in. The provider is title-cased for the reader but returned raw, so a caller can still
        // use it as an id.
        QTest::newRow("401 oauth expiry") << -2 << 401 << QByteArray(R"({"code":"TOKEN_EXPIRED","provider":"google_business"})")
                                          << ""
                                          << "I lost my connection to Google Business"
                                          << "Reconnect Google Business and I'll pick up right where I left off." << reconnect
                                          << "google_business";
        // The code also counts with a 400. With no provider in the body the text says "that
        // account" and the provider stays unset.
        QTest::newRow("oauth no provider") << -2 << 400 << QByteArray(R"({"code":"OAUTH_EXPIRED"})") << ""
                                           << "I lost my connection to that account"
                                           << "Reconnect that account and I'll pick up right where I left off." << reconnect
                                           << "";
        // Codes are matched by exact case, so this one is unknown and the answer is treated as a
        // plain 401 with no message of its own.
        QTest::newRow("lower-case code") << -2 << 401 << QByteArray(R"({"code":"token_expired"})") << ""
                                         << "Please sign in again"
                                         << "Your session has timed out. Sign in again to pick up where you left off." << signIn
                                         << "";
        // Here the code decides, not the status: a 400 gets the same text as the 429 row.
        QTest::newRow("rate limited") << -2 << 400 << QByteArray(R"({"code":"RATE_LIMITED"})") << ""
                                      << "Something went wrong"
                                      << "We've hit a busy patch. Give it a moment and try again." << retry << "";
        QTest::newRow("403") << -2 << 403 << QByteArray("{}") << ""
                             << "You don't have access to this"
                             << "This isn't available on your account. If that seems wrong, let the team know." << none << "";
        // With a subject the title changes, but the message and the missing action still follow
        // from the 404.
        QTest::newRow("404") << -2 << 404 << QByteArray() << "notes"
                             << "I had trouble loading notes"
                             << "I couldn't find that. It may have been moved or removed." << none << "";
        // The text can come from the "error" key as well as from "message". A 409 offers no retry,
        // unlike the 400 with the same key further down.
        QTest::newRow("409 message") << -2 << 409 << QByteArray(R"({"error":"Name taken"})") << ""
                                     << "Something went wrong"
                                     << "Name taken" << none << "";
        QTest::newRow("429") << -2 << 429 << QByteArray() << ""
                             << "Something went wrong"
                             << "We've hit a busy patch. Give it a moment and try again." << retry << "";
        // For this status the body's message is dropped, since it can carry internals such as a
        // host name; compare the 400 row below, whose text is shown.
        QTest::newRow("503 hides server text")
            << -2 << 503 << QByteArray(R"({"message":"db down at host x"})") << ""
            << "Something went wrong"
            << "Something went wrong on my end. Give it a moment and try again." << retry << "";
        QTest::newRow("400 error text") << -2 << 400 << QByteArray(R"({"error":"Bad date"})") << ""
                                        << "Something went wrong"
                                        << "Bad date" << retry << "";
        QTest::newRow("400 empty") << -2 << 400 << QByteArray() << ""
                                   << "Something went wrong"
                                   << "Something went wrong. Please try again." << retry << "";
        // A hostile body: 15,000 levels deep with a second key at every level (copying such a
        // value overflows the stack); it reads as no body at all.
        QTest::newRow("deep body") << -2 << 400 << HostileJson::nestedObjects(15000) << ""
                                   << "Something went wrong"
                                   << "Something went wrong. Please try again." << retry << "";
        // The braces and quotes are well formed but the value's bytes are not UTF-8. The outcome
        // must equal that of an empty body, with no exception and no garbled text.
        QTest::newRow("invalid utf-8 body") << -2 << 400 << QByteArray("{\"error\":\"\xff\xfe\"}") << ""
                                            << "Something went wrong"
                                            << "Something went wrong. Please try again." << retry << "";
        // Valid JSON, but not an object. The word "message" is an element here, not a key, so
        // nothing is read from it.
        QTest::newRow("list body ignored") << -2 << 400 << QByteArray(R"(["message"])") << ""
                                           << "Something went wrong"
                                           << "Something went wrong. Please try again." << retry << "";
    }
    // Turns the row's kind into one of three inputs: a plain std exception, a reply with status
    // and body, or a request exception that has no response.
    void translate()
    {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, subject);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(int, cta);
        QFETCH(QString, provider);
        // The table can't hold an absent value, so an empty string stands for "no subject".
        const std::optional<QString> subj = subject.isEmpty() ? std::nullopt : std::optional<QString>(subject);
        FriendlyError got;
        // The exception's text must not reach the user: the expected message for this kind never
        // mentions "null pointer".
        if (kind == -1)
            got = translateError(std::runtime_error("null pointer"), subj);
        else if (kind == -2)
            got = translateError(reply(status, body), subj);
        else
            got = translateError(DioException(DioExceptionType(kind), QStringLiteral("x")), subj);
        QCOMPARE(got.title, title);
        QCOMPARE(got.message, message);
        QCOMPARE(int(got.cta), cta);
        // An unset provider and an empty one compare equal here.
        QCOMPARE(got.provider.value_or(QString()), provider);
        // Uses no column. An exception passed as a pointer must give the same sentence as the
        // "plain error" row, again without its own text.
        QCOMPARE(friendlyErrorMessage(std::make_exception_ptr(std::logic_error("x"))),
                 QStringLiteral("Something went wrong on my end. Give it another try in a moment."));
    }

    void titleCase_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("snake") << "google_business"
                               << "Google Business";
        // Only the first letter is raised; inner capitals of a brand name are not restored.
        QTest::newRow("one") << "linkedin"
                             << "Linkedin";
        QTest::newRow("x") << "x"
                           << "X";
        // With no word between the separators the input comes back unchanged, so a title never
        // ends up blank.
        QTest::newRow("dashes only") << "--"
                                     << "--";
        // Dashes and underscores both separate words, and a run of them yields a single space:
        // "meta-ads__x" becomes three words.
        QTest::newRow("mixed") << "meta-ads__x"
                               << "Meta Ads X";
    }
    void titleCase()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(providerTitleCase(in), out);
    }

    // In-app paths fill `entityId`, files fill `extension` and, where the path has one,
    // `fileName`. A link that fits neither is external and leaves all three empty.
    void classify_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("entityId");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("extension");
        const int ext = int(LinkKind::external);
        // The id ends at the query, so "abc123?tab=steps" yields "abc123".
        QTest::newRow("task") << "/tasks/abc123?tab=steps" << int(LinkKind::task) << "abc123"
                              << ""
                              << "";
        // The id is the segment after "/team/member/"; the trailing "/edit" is not part of it.
        QTest::newRow("team member") << "/team/member/u1/edit" << int(LinkKind::teamMember) << "u1"
                                     << ""
                                     << "";
        QTest::newRow("empty id") << "/tasks/" << ext << ""
                                  << ""
                                  << "";
        // The query is cut off before the id is judged, so "?x=1" can't pass for an id.
        QTest::newRow("empty id query") << "/tasks/?x=1" << ext << ""
                                        << ""
                                        << "";
        QTest::newRow("goal trimmed") << "  /goals/g9  " << int(LinkKind::goal) << "g9"
                                      << ""
                                      << "";
        QTest::newRow("fragment") << "/notes/n1#top" << int(LinkKind::note) << "n1"
                                  << ""
                                  << "";
        // Only a bare path names an entity. The same "/tasks/1" behind a scheme and host belongs
        // to another site and stays external.
        QTest::newRow("full url no entity") << "https://x.example/tasks/1" << ext << ""
                                            << ""
                                            << "";
        // The extension is taken from the path, before the query, and lower-cased; the file name
        // keeps its case.
        QTest::newRow("signed pdf ext") << "https://cdn.example/f/Report.PDF?sig=abc" << int(LinkKind::pdf) << ""
                                        << "Report.PDF"
                                        << "pdf";
        // The last segment has no dot, yet "pdf" counts as the type because the URL is signed
        // (`exp` together with `uid`). There is no file name to report.
        QTest::newRow("signed pdf segment") << "https://cdn.example/files/abc/pdf?exp=1&uid=2" << int(LinkKind::pdf) << ""
                                            << ""
                                            << "pdf";
        // The same address without `uid` is not signed, so its last segment is just a word and the
        // link is external.
        QTest::newRow("unsigned pdf segment") << "https://cdn.example/files/abc/pdf?exp=1" << ext << ""
                                              << ""
                                              << "";
        QTest::newRow("notes.md") << "notes.md" << int(LinkKind::doc) << ""
                                  << "notes.md"
                                  << "md";
        // Only the part after the last dot counts. As "gz" is no known type, the name and
        // extension stay empty too.
        QTest::newRow("tar.gz") << "archive.tar.gz" << ext << ""
                                << ""
                                << "";
        // The dot is in a folder name; a search that ignored the slash would take "b/readme" for
        // an extension.
        QTest::newRow("dot before slash") << "folder.b/readme" << ext << ""
                                          << ""
                                          << "";
        QTest::newRow("image") << "https://x.example/a/photo.JPEG" << int(LinkKind::image) << ""
                               << "photo.JPEG"
                               << "jpeg";
        QTest::newRow("sheet") << "data.csv" << int(LinkKind::spreadsheet) << ""
                               << "data.csv"
                               << "csv";
        // Blank text is trimmed to nothing and still gets a kind, not an error.
        QTest::newRow("empty") << "   " << ext << ""
                               << ""
                               << "";
    }
    // Optional fields are flattened to strings, so an empty column means "unset or empty".
    void classify()
    {
        QFETCH(QString, link);
        QFETCH(int, kind);
        QFETCH(QString, entityId);
        QFETCH(QString, fileName);
        QFETCH(QString, extension);
        const auto got = classifyLink(link);
        QCOMPARE(int(got.kind), kind);
        QCOMPARE(got.entityId.value_or(QString()), entityId);
        QCOMPARE(got.fileName.value_or(QString()), fileName);
        QCOMPARE(got.extension.value_or(QString()), extension);
    }

    // An expiry alone doesn't make a URL signed; `sig` does by itself, and `exp` does once `uid`
    // is there too. The two "pdf segment" rows of classify_data() rest on this rule.
    void signedUrl()
    {
        QVERIFY(!isSignedExpiringUrl(QStringLiteral("https://a.example/f?exp=1")));
        QVERIFY(isSignedExpiringUrl(QStringLiteral("https://a.example/f?sig=1")));
        QVERIFY(isSignedExpiringUrl(QStringLiteral("https://a.example/f?exp=1&uid=u")));
    }

    // Expected values for relative paths are built from EnvConfig, so the rows hold whatever base
    // URLs are in force.
    void urls_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("expected");
        // The missing slash is put in between base and path.
        QTest::newRow("api no slash") << "user/profile" << int(MicroserviceHost::api)
                                      << EnvConfig::apiBaseUrl() + "/user/profile";
        QTest::newRow("auth") << "/auth/login" << int(MicroserviceHost::auth) << EnvConfig::authBaseUrl() + "/auth/login";
        // The scheme is recognised in any case. An absolute address is returned untouched,
        // capitals included, and the host argument has no effect.
        QTest::newRow("absolute caps") << "HTTPS://Other.example/X" << int(MicroserviceHost::ai) << "HTTPS://Other.example/X";
        QTest::newRow("wss") << "wss://a.example/ws" << int(MicroserviceHost::api) << "wss://a.example/ws";
    }
    void urls()
    {
        QFETCH(QString, path);
        QFETCH(int, host);
        QFETCH(QString, expected);
        QCOMPARE(DioClient::url(path, MicroserviceHost(host)), expected);
    }

    // Segments are encoded one by one before they are joined. A slash inside an id becomes %2F and
    // can't add a path level, and "?" or "#" can't start a query or fragment. In "../x" the dots
    // stay, but the encoded slash keeps it a single segment.
    void pathSegmentsAreEncoded()
    {
        QCOMPARE(DioClient::path({QStringLiteral("teams"), QStringLiteral("a/b c?d#e")}),
                 QStringLiteral("/teams/a%2Fb%20c%3Fd%23e"));
        QCOMPARE(DioClient::encodePathSegment(QStringLiteral("../x")), QStringLiteral("..%2Fx"));
    }

    void masking_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("expected");
        // Values are masked by their key, so the email is printed and the password is not. Keys
        // keep the order they were sent in.
        QTest::newRow("map") << QByteArray(R"({"email":"a@b.c","password":"pw1","origin":"mobile"})")
                             << QByteArray("application/json") << "{email: a@b.c, password: ***, origin: mobile}";
        // Masking reaches into lists and inner objects, and matches snake case, camel case and
        // capitals. The content type is empty, so the body is recognised as JSON by itself.
        QTest::newRow("nested") << QByteArray(R"({"a":[{"refresh_token":"r"}],"b":{"apiKey":"k","OTP":"1"}})") << QByteArray()
                                << "{a: [{refresh_token: ***}], b: {apiKey: ***, OTP: ***}}";
        // JSON sent as plain text is still parsed and masked; trusting the header would leave the
        // choice to the sender.
        QTest::newRow("json text") << QByteArray(R"({"secret":"s"})") << QByteArray("text/plain") << "{secret: ***}";
        // The encoded ampersand belongs to the password. Decoding before splitting would turn
        // "p%26w" into an extra field "w" in the log.
        QTest::newRow("form") << QByteArray("user=ann&password=p%26w") << QByteArray("application/x-www-form-urlencoded")
                              << "{user: ann, password: ***}";
        // Free text has no keys to mask by, so only its size is logged: 8 + 1 + 2 + 1 + 7 = 19
        // bytes.
        QTest::newRow("text") << QByteArray("password is hunter2") << QByteArray("text/plain") << "<text, 19 bytes>";
        QTest::newRow("bytes") << QByteArray("\x01\x02", 2) << QByteArray("application/octet-stream") << "<bytes, 2>";
    }
    void masking()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, expected);
        QCOMPARE(DioClient::maskedRawBodyText(body, contentType), expected);
    }

    // The same idea for query parameters: the secret ones lose their value but keep their name and
    // place, and `q` stays readable.
    void queryMasking()
    {
        const QString got = DioClient::maskedUrl(QUrl(QStringLiteral("http://h/p?token=abc&q=1&sig=zz&apiKey=k")));
        QCOMPARE(got, QStringLiteral("http://h/p?token=***&q=1&sig=***&apiKey=***"));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
APP_TEST_CLASS(TranslationTest)
#include "test_translation.moc"
