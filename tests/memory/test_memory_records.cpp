// Reading the memory inventory and library documents from wire JSON (shapes, defaults, strict
// types), the capture approval bodies, the documents' display texts with a fixed clock, and the
// documents page's format choice and filters.
#include "models/document.h"
#include "models/memory_inventory.h"
#include "pages/documents/documents_page_view_model.h"
#include "services/dio_client.h"
#include "services/memory_api.h"
#include "services/pending_action_api.h"
#include "test_main.h"

#include <QtTest/QtTest>

namespace {
// A document of the library as the filters see it.
Document libraryDocument(const QString& name, const QString& description, const QString& summary, QStringList tags,
                         DocumentStatus status, const QDateTime& created)
{
    // Both fields take the name, so the filter tests can compare what is kept by fileName alone.
    Document d;
    d.id = name;
    d.fileName = name;
    // An empty argument assigns nothing, so the document looks like one that came without that
    // field, not one that carries an empty text.
    if (!description.isEmpty())
        d.description = description;
    if (!summary.isEmpty())
        d.summary = summary;
    d.tags = std::move(tags);
    d.status = status;
    d.createdAt = created;
    return d;
}
}  // namespace

// These tests need no running service: each hands JSON text or a hand-built Document to the
// reading code and compares the result. QtTest runs a slot once for each row of the slot named
// like it with _data, so a new case is usually one more newRow. Expected values are compared as
// plain text where possible, which keeps the failure output readable.
class MemoryRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // section counts as "pending/playbook/topic/daily"; the first note of the first non-empty
    // section as "id|title|content".
    void inventoryShapes_data()
    {
        // The data column holds what stands under "data" in a response, without the envelope; the
        // envelope has its own rows in inventoryFailures.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QString>("first");
        // Daily briefs hold b2 and b3, hence the final 2 in the counts. The first note is pa-1
        // because pending review is looked at before the other sections.
        QTest::newRow("four sections")
            << QByteArray(
                   R"({"pendingReview":{"items":[{"id":"pa-1","title":"T","content":"C"}],"total":1},)"
                   R"("playbook":{"items":[{"id":"n1","title":"R","content":""}]},"topicBriefs":{"items":[{"id":"b1","title":"x"}]},)"
                   R"("dailyBriefs":{"items":[{"id":"b2","title":"y"},{"id":"b3","title":"z"}]}})")
            << "1/1/1/2"
            << "pa-1|T|C";
        QTest::newRow("only playbook") << QByteArray(R"({"playbook":{"items":[{"id":"n1","title":"Rule","content":"Keep it"}]}})")
                                       << "0/1/0/0"
                                       << "n1|Rule|Keep it";
        // A section that is a list, null or a text, or whose "items" is not a list, reads as an
        // empty section and raises no error. A wrong type inside a note is stricter and fails the
        // read, see inventoryFailures.
        QTest::newRow("sections of the wrong kind are empty")
            << QByteArray(R"({"playbook":[1,2],"dailyBriefs":null,"topicBriefs":"x","pendingReview":{"items":"no"}})")
            << "0/0/0/0"
            << "";
        // The text is dropped and not counted, so n2 becomes items[0]. It has no content, which
        // reads as empty and leaves the closing bar with nothing after it.
        QTest::newRow("a string among the items is skipped")
            << QByteArray(R"({"playbook":{"items":["text",{"id":"n2","title":"Kept"}]}})") << "0/1/0/0"
            << "n2|Kept|";
        // Only the title is cleaned up: three blanks become the placeholder, while the content
        // keeps the blank on either side.
        QTest::newRow("blank title is untitled")
            << QByteArray(R"({"playbook":{"items":[{"id":"n3","title":"   ","content":" as is "}]}})") << "0/1/0/0"
            << "n3|(Untitled)| as is ";
        // Null counts as absent for these fields. The note still stays in the list, so the
        // playbook count is 1 although its id is empty.
        QTest::newRow("missing and null fields")
            << QByteArray(R"({"playbook":{"items":[{"id":null,"title":null,"content":null,"tags":null}]}})") << "0/1/0/0"
            << "|(Untitled)|";
        // The row also fills the optional fields with values of the right type, including an empty
        // list of playbookTags, to show that their presence does not fail the read.
        QTest::newRow("title trimmed")
            << QByteArray(R"({"playbook":{"items":[{"id":"n4","title":"  Word  ","tags":["a"],"playbookTags":[],"source":"s",)"
                          R"("subjectId":"x","updatedAt":"2026-12-01T00:00:00Z"}]}})")
            << "0/1/0/0"
            << "n4|Word|";
    }
    void inventoryShapes()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, counts);
        QFETCH(QString, first);
        const auto inv = MemoryInventory::fromJson(Json::parse(data));
        const QString got = QStringLiteral("%1/%2/%3/%4")
                                .arg(inv.pendingReview.items.size())
                                .arg(inv.playbook.items.size())
                                .arg(inv.topicBriefs.items.size())
                                .arg(inv.dailyBriefs.items.size());
        QCOMPARE(got, counts);
        // The expected emptiness is derived from the counts column, so a row needs no extra flag
        // and the two cannot disagree.
        QCOMPARE(inv.isEmpty(), counts == QLatin1String("0/0/0/0"));
        // The order of the list in the loop decides which section counts as first, and it matches
        // the order in counts. Once a note is found, seen holds at least its two bars, so the
        // isEmpty test stops later sections from replacing it even when the note's id is empty.
        QString seen;
        for (const auto* s : {&inv.pendingReview, &inv.playbook, &inv.topicBriefs, &inv.dailyBriefs})
            if (seen.isEmpty() && !s->items.isEmpty())
                seen = s->items[0].id + QLatin1Char('|') + s->items[0].title + QLatin1Char('|') + s->items[0].content;
        QCOMPARE(seen, first);
    }

    // A wrong type anywhere, or a body of the wrong shape, fails the whole read.
    void inventoryFailures_data()
    {
        // Unlike in inventoryShapes, this is the whole response body with its "data" envelope.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");  // empty: a type error
        // Anything but an object at the top level gets the shape message, even when it is valid
        // JSON such as a list or a text.
        QTest::newRow("a list") << QByteArray("[]") << "Unexpected memory inventory response shape";
        QTest::newRow("a text") << QByteArray(R"("ok")") << "Unexpected memory inventory response shape";
        // With an object at the top, an absent "data", a null one and one of another kind share
        // one message. The status beside it does not help: "success" without data still fails.
        QTest::newRow("no data") << QByteArray(R"({"status":"success"})") << "Memory inventory missing data field";
        QTest::newRow("data null") << QByteArray(R"({"data":null})") << "Memory inventory missing data field";
        QTest::newRow("data a list") << QByteArray(R"({"data":[]})") << "Memory inventory missing data field";
        QTest::newRow("data a text") << QByteArray(R"({"data":"x"})") << "Memory inventory missing data field";
        // The type errors are spread over the four sections, one each, so a section read with
        // looser rules would show up here. The id 7 is refused, not turned into the text "7".
        QTest::newRow("numeric id") << QByteArray(R"({"data":{"playbook":{"items":[{"id":7,"title":"x"}]}}})") << "";
        QTest::newRow("tags a text") << QByteArray(R"({"data":{"dailyBriefs":{"items":[{"id":"a","tags":"x"}]}}})") << "";
        QTest::newRow("updatedAt a number") << QByteArray(R"({"data":{"pendingReview":{"items":[{"id":"a","updatedAt":5}]}}})")
                                            << "";
        QTest::newRow("content a list") << QByteArray(R"({"data":{"topicBriefs":{"items":[{"id":"a","content":[]}]}}})") << "";
    }
    void inventoryFailures()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // Two kinds of failure are told apart: DioException for a wrong envelope,
        // Json::FormatError for a wrong type inside a note.
        try {
            MemoryApi::inventoryOf(Json::parse(body));
            // Reached only when the read returned normally. QFAIL records the failure and leaves
            // the slot.
            QFAIL("no failure");
        } catch (const DioException& e) {
            // In a type error row the message is empty, so a DioException that carries a text
            // fails the comparison here.
            QCOMPARE(e.message, message);
        } catch (const Json::FormatError&) {
            // A format error is accepted only where the row gave no message; in an envelope row it
            // is a failure.
            QVERIFY(message.isEmpty());
        }
    }

    void approveBodies_data()
    {
        // A QVariant can be invalid, which keeps "no edit was made" apart from an edit that is an
        // empty or blank text.
        QTest::addColumn<QVariant>("edited");  // invalid: none
        QTest::addColumn<QByteArray>("body");
        // No edit and an edit of nothing but white space give the same empty object, so approving
        // then leaves the payload out altogether.
        QTest::newRow("none") << QVariant() << QByteArray("{}");
        QTest::newRow("blank") << QVariant(QStringLiteral("  \n ")) << QByteArray("{}");
        // The blanks around the word are removed before it is wrapped as the single entry of
        // "captures".
        QTest::newRow("trimmed") << QVariant(QStringLiteral("  Thursdays  "))
                                 << QByteArray(R"({"editedPayload":{"captures":[{"content":"Thursdays"}]}})");
    }
    void approveBodies()
    {
        QFETCH(QVariant, edited);
        QFETCH(QByteArray, body);
        const auto text = edited.isValid() ? std::optional(edited.toString()) : std::nullopt;
        // The dumped bytes are compared, so the key names, the nesting and the compact spacing are
        // all part of what is checked.
        QCOMPARE(Json::dump(MemoryReviewApi::approveBody(text)), body);
    }

    // id, url, status and canSave as read.
    void documentFields_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("canSave");
        // A document without createdAt does not parse, as documentStrictTypes shows, so each row
        // needs one. It is spliced in last, which is why the row texts before it end in a comma.
        const QByteArray at = R"("createdAt":"2026-12-01T10:00:00Z")";
        // With no "id" and no "documentUrl", the reader falls back to "documentId" and "url". A
        // missing status reads as QUEUED and a missing canSave as false.
        QTest::newRow("documentId and url") << (R"({"documentId":"d1","url":"/d1",)" + at + "}") << "d1"
                                            << "/d1"
                                            << "QUEUED" << false;
        // When both spellings are present, "id" wins over "documentId" and "documentUrl" over
        // "url".
        QTest::newRow("id before documentId") << (R"({"id":"a","documentId":"b","documentUrl":"u","url":"v",)" + at + "}") << "a"
                                              << "u"
                                              << "QUEUED" << false;
        // The status is matched without regard to case, and wireName gives it back in capitals.
        QTest::newRow("ready in lower case") << (R"({"id":"a","status":"ready","canSave":true,)" + at + "}") << "a"
                                             << ""
                                             << "READY" << true;
        QTest::newRow("mixed case failed") << (R"({"id":"a","status":"Failed",)" + at + "}") << "a"
                                           << ""
                                           << "FAILED" << false;
        // A status the client does not know is no error and becomes QUEUED.
        QTest::newRow("archived is queued") << (R"({"id":"a","status":"ARCHIVED",)" + at + "}") << "a"
                                            << ""
                                            << "QUEUED" << false;
        // canSave is lenient in the cautious direction: the text "true" is not the boolean true,
        // so saving stays off, and the read does not fail. Size and the other fields in
        // documentStrictTypes throw instead.
        QTest::newRow("canSave as text") << (R"({"id":"a","status":"PROCESSING","canSave":"true",)" + at + "}") << "a"
                                         << ""
                                         << "PROCESSING" << false;
        QTest::newRow("nothing") << (QByteArray("{") + at + "}") << ""
                                 << ""
                                 << "QUEUED" << false;
    }
    void documentFields()
    {
        QFETCH(QByteArray, json);
        const Document d = Document::fromJson(Json::parse(json));
        QTEST(d.id, "id");
        // An unset address is compared as an empty text, which is what the rows with an empty url
        // expect.
        QTEST(d.documentUrl.value_or(QString()), "url");
        QTEST(DocumentStatuses::wireName(d.status), "status");
        QTEST(d.canSave, "canSave");
    }

    void documentStrictTypes_data()
    {
        QTest::addColumn<QByteArray>("json");
        // The first two rows break createdAt itself. The others carry a valid date, so the field
        // named in the row is what makes them fail.
        QTest::newRow("no createdAt") << QByteArray(R"({"id":"a"})");
        QTest::newRow("createdAt not a date") << QByteArray(R"({"id":"a","createdAt":"yesterday"})");
        QTest::newRow("size as text") << QByteArray(R"({"id":"a","size":"12","createdAt":"2026-12-01T10:00:00Z"})");
        // A size has to be a whole number; 1.5 is refused, not rounded.
        QTest::newRow("size a real") << QByteArray(R"({"id":"a","size":1.5,"createdAt":"2026-12-01T10:00:00Z"})");
        // Here the type is right and the range is wrong: -1 is a whole number, but a size below
        // zero is refused as well.
        QTest::newRow("size negative") << QByteArray(R"({"id":"a","size":-1,"createdAt":"2026-12-01T10:00:00Z"})");
        // One wrong element fails the whole document, although the "x" before it is fine. This
        // differs from the memory sections, where a stray text among the items is skipped.
        QTest::newRow("a tag not a text") << QByteArray(R"({"id":"a","tags":["x",1],"createdAt":"2026-12-01T10:00:00Z"})");
        QTest::newRow("fileName a number") << QByteArray(R"({"id":"a","fileName":3,"createdAt":"2026-12-01T10:00:00Z"})");
        QTest::newRow("uploadedBy a text") << QByteArray(R"({"id":"a","uploadedBy":"me","createdAt":"2026-12-01T10:00:00Z"})");
        QTest::newRow("totalEntries a text") << QByteArray(R"({"id":"a","totalEntries":"3","createdAt":"2026-12-01T10:00:00Z"})");
    }
    void documentStrictTypes()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, Document::fromJson(Json::parse(json)));
    }

    void documentTexts_data()
    {
        QTest::addColumn<QVariant>("size");  // invalid: none
        QTest::addColumn<QString>("sizeText");
        // Sizes step by 1024 and show one decimal. KB is used even below 1024 bytes: 512 / 1024 =
        // 0.5. At exactly 1024 KB the unit moves on, so 1048576 bytes are 1.0 MB, not 1024.0 KB.
        QTest::newRow("none") << QVariant() << "Unknown size";
        QTest::newRow("512 B") << QVariant(qint64(512)) << "0.5 KB";
        QTest::newRow("1536 B") << QVariant(qint64(1536)) << "1.5 KB";
        QTest::newRow("1 MiB") << QVariant(qint64(1048576)) << "1.0 MB";
        QTest::newRow("1 GiB") << QVariant(qint64(1073741824)) << "1.0 GB";
        // GB is the largest unit, so 3 TiB stay 3 * 1024 = 3072.0 GB. Starting from qint64(3)
        // makes the whole product 64 bits wide; in plain int it would overflow.
        QTest::newRow("3 TiB") << QVariant(qint64(3) * 1024 * 1024 * 1024 * 1024) << "3072.0 GB";
    }
    void documentTexts()
    {
        QFETCH(QVariant, size);
        Document d;
        if (size.isValid())
            d.size = size.toLongLong();
        QTEST(d.formattedSize(), "sizeText");
    }

    void documentAges_data()
    {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<QString>("text");
        // Ages are cut down to the whole unit, not rounded: 90 minutes are 1h, and three days and
        // 100 seconds are 3d.
        QTest::newRow("30 s") << 30 << "Just now";
        QTest::newRow("59 min") << 59 * 60 << "59m ago";
        QTest::newRow("90 min") << 90 * 60 << "1h ago";
        QTest::newRow("3 days") << 3 * 86400 + 100 << "3d ago";
    }
    void documentAges()
    {
        QFETCH(int, secondsAgo);
        // The clock is passed in as an argument, so the texts do not depend on when the test runs.
        const QDateTime now = QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);
        Document d;
        d.createdAt = now.addSecs(-secondsAgo);
        QTEST(d.formattedCreatedAt(now), "text");
    }

    void documentPreviews_data()
    {
        // The dash marks a field that was not set, because an empty description is a case of its
        // own in these rows.
        QTest::addColumn<QString>("description");  // "-" for none
        QTest::addColumn<QString>("summary");      // "-" for none
        QTest::addColumn<QString>("preview");
        const QString hundred(100, QLatin1Char('a'));
        // One hundred characters are the longest text shown whole. With 101, the first 100 are
        // kept and three dots are added, so the preview is 103 characters long.
        QTest::newRow("100 characters whole") << hundred << "-" << hundred;
        QTest::newRow("101 cut") << hundred + QLatin1Char('b') << "-" << hundred + QStringLiteral("...");
        // A description that is set but empty does not count as one, and the summary takes its
        // place.
        QTest::newRow("empty description, summary") << ""
                                                    << "The summary"
                                                    << "The summary";
        QTest::newRow("none") << "-"
                              << "-"
                              << "No description available";
    }
    void documentPreviews()
    {
        QFETCH(QString, description);
        QFETCH(QString, summary);
        Document d;
        if (description != QLatin1String("-"))
            d.description = description;
        if (summary != QLatin1String("-"))
            d.summary = summary;
        QTEST(d.descriptionPreview(), "preview");
    }

    void panelFormats_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QString>("format");  // empty: none
        // A known extension decides and the MIME type is not consulted, so plan.md stays Markdown
        // even when it is labelled as PDF.
        QTest::newRow("md whatever its type") << "plan.md"
                                              << "application/pdf"
                                              << "markdown";
        // The MIME type is used when the name has no extension. The next row shows that it is
        // matched without regard to case, and the one after it that plain text opens as Markdown.
        QTest::newRow("no extension, excel type") << "sheet"
                                                  << "application/vnd.ms-excel"
                                                  << "xlsx";
        QTest::newRow("no extension, csv type") << "data"
                                                << "Text/CSV"
                                                << "csv";
        QTest::newRow("no extension, plain text") << "readme"
                                                  << "text/plain"
                                                  << "markdown";
        // The extension is matched without regard to case too.
        QTest::newRow("picture by name") << "photo.PNG"
                                         << ""
                                         << "image";
        QTest::newRow("neither") << "mystery"
                                 << "application/octet-stream"
                                 << "";
        // Having an extension is not enough: one outside the known formats, with no MIME type to
        // fall back on, gives no format.
        QTest::newRow("unknown extension") << "archive.zip"
                                           << ""
                                           << "";
    }
    void panelFormats()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, mime);
        Document d;
        d.fileName = fileName;
        if (!mime.isEmpty())
            d.mimeType = mime;
        const auto format = DocumentsFilter::formatFor(d);
        // An absent format is compared as an empty text, matching the rows that expect none.
        QTEST(format ? DocumentFormats::kindText(*format) : QString(), "format");
    }

    // Which of a small library each filter keeps, by name.
    void libraryFilters_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("status");  // empty: any
        QTest::addColumn<bool>("recent");
        QTest::addColumn<QStringList>("kept");
        // The kept names are compared as a list, so they must also come in the order of the
        // library below.
        QTest::newRow("everything") << ""
                                    << "" << false << QStringList{"Plan.md", "Budget.xlsx", "Photo.png", "Old.pdf"};
        // The word stands in no name, description or summary of the library, so only the tag
        // "Finance" can bring up the budget.
        QTest::newRow("a tag only") << "finance"
                                    << "" << false << QStringList{"Budget.xlsx"};
        QTest::newRow("any case") << "PLAN"
                                  << "" << false << QStringList{"Plan.md"};
        QTest::newRow("description") << "spending"
                                     << "" << false << QStringList{"Budget.xlsx"};
        QTest::newRow("summary") << "rally"
                                 << "" << false << QStringList{"Photo.png", "Old.pdf"};
        // The blank at the end is part of the search. "The rally speech" contains "rally " and is
        // kept, while "At the rally" ends with the word and drops out.
        QTest::newRow("trailing blank") << "rally "
                                        << "" << false << QStringList{"Old.pdf"};
        QTest::newRow("status only") << ""
                                     << "FAILED" << false << QStringList{"Photo.png"};
        // Status and search must both hold: "rally" alone finds Photo.png and Old.pdf, and FAILED
        // leaves the photo.
        QTest::newRow("status and search") << "rally"
                                           << "FAILED" << false << QStringList{"Photo.png"};
        // The other three are a day, six days and one minute old, so the rows fix the limit only
        // as lying between six and eight days.
        QTest::newRow("recent drops eight days") << ""
                                                 << "" << true << QStringList{"Plan.md", "Budget.xlsx", "Photo.png"};
        // The search leaves Old.pdf alone, and its eight days then rule it out, so nothing is
        // kept.
        QTest::newRow("recent with a search") << "rally "
                                              << "" << true << QStringList{};
    }
    void libraryFilters()
    {
        QFETCH(QString, query);
        QFETCH(QString, status);
        QFETCH(bool, recent);
        const QDateTime now = QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);
        // The ages are set relative to the fixed now that also goes into the criteria, so "recent"
        // gives the same answer on any day.
        const QList<Document> library{
            libraryDocument("Plan.md", "The plan", "", {"q3"}, DocumentStatus::ready, now.addDays(-1)),
            libraryDocument("Budget.xlsx", "Spending by month", "", {"Finance"}, DocumentStatus::ready, now.addDays(-6)),
            libraryDocument("Photo.png", "", "At the rally", {}, DocumentStatus::failed, now.addSecs(-60)),
            libraryDocument("Old.pdf", "", "The rally speech", {}, DocumentStatus::queued, now.addDays(-8)),
        };
        // The query goes in already in lower case, while the documents keep their capitals;
        // matches has to fold the document's side for "finance" to find "Finance". The values are
        // given by position, so the order of the fields in Criteria matters here.
        DocumentsFilter::Criteria c{query.toLower(), std::nullopt, recent, now};
        // Left as nullopt, the status lets documents of any status through.
        if (!status.isEmpty())
            c.status = DocumentStatuses::parse(status);
        QStringList kept;
        for (const auto& d : library)
            if (DocumentsFilter::matches(d, c))
                kept << d.fileName;
        QTEST(kept, "kept");
    }

    void formatLabels()
    {
        // No choice means no restriction, a single choice shows its own label, and two show their
        // number.
        QCOMPARE(DocumentsFilter::formatLabel({}), QStringLiteral("All formats"));
        QCOMPARE(DocumentsFilter::formatLabel({"data"}), QStringLiteral("XLS/CSV"));
        QCOMPARE(DocumentsFilter::formatLabel({"images", "videos"}), QStringLiteral("2 formats"));
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the code moc generates for it is
// included below, where the class is already complete.
APP_TEST_CLASS(MemoryRecordsTest)
#include "test_memory_records.moc"
