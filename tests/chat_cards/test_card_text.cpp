// The pure text rules of the transcript's cards: taking a content item's labelled lines apart,
// the one-line titles, the score chip, the date line, what a content card shows for its
// metadata, and the one-line status of a linked app record.
#include "models/content_item.h"
#include "models/entity_preview.h"
#include "test_main.h"
#include "zone_scope.h"
#include "utils/app_clock.h"

#include <QJsonDocument>
#include <ctime>

namespace {
// Text that does not parse, or whose top level is not an object, comes out as an empty map rather
// than an error. A typo in a row's JSON therefore makes the row test empty metadata.
QVariantMap mapOf(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).toVariant().toMap(); }
// Only an absent value becomes "-". A value that is present but empty stays an empty string, so
// the tables can tell the two apart.
QString orDash(const std::optional<QString>& v) { return v.value_or(QStringLiteral("-")); }

}  // namespace

// Most tests come in pairs: Qt Test runs the slot ending in _data first, then calls the slot of
// the plain name once for each row it added. Renaming one of a pair without the other leaves the
// test without its rows. In the expected columns "-" stands for no value, except in the content
// column of extraction, where it switches the check off.
class CardTextTest : public QObject {
    Q_OBJECT
private slots:
    void extraction_data()
    {
        // The column names and types have to match the QFETCH lines of the test slot, which looks
        // them up by name at run time. The values of each row follow in the order of these
        // columns.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("sourceName");
        QTest::addColumn<QString>("sourceUrl");
        QTest::addColumn<QString>("reason");
        // The outer blanks go while the line break inside stays, and with no labelled line all
        // three optional fields are absent.
        QTest::newRow("plain text stays whole") << "  Just a note.\nSecond line.  "
                                                << "Just a note.\nSecond line."
                                                << "-"
                                                << "-"
                                                << "-";
        // The bold header goes together with the blank line after it, so the body starts straight
        // at the text.
        QTest::newRow("header removed, source line leaves the body")
            << "**News Article Added**\n\nCity budget passes\n**Source**: Reuters"
            << "City budget passes"
            << "Reuters"
            << "-"
            << "-";
        // The label matches in any case, and the colon after it is optional.
        QTest::newRow("source in lower case without colon") << "Body\n**source** AP"
                                                            << "Body"
                                                            << "AP"
                                                            << "-"
                                                            << "-";
        // Both source lines leave the body, although only the last one gives the name.
        QTest::newRow("later source wins") << "**Source**: A\n**Source**: B\nBody"
                                           << "Body"
                                           << "B"
                                           << "-"
                                           << "-";
        // The handle fills the source name only while it is still unset: "A" stays and @bob is
        // dropped, yet the header line leaves the body all the same.
        QTest::newRow("tweet header does not replace a source") << "**Source**: A\n**Tweet from @bob**\nHi"
                                                                << "Hi"
                                                                << "A"
                                                                << "-"
                                                                << "-";
        // The handle keeps its @ and may hold digits, underscores and dots.
        QTest::newRow("tweet header alone names the handle") << "**Tweet from @bob_1.x**\nHi"
                                                             << "Hi"
                                                             << "@bob_1.x"
                                                             << "-"
                                                             << "-";
        // The lines of a reason are joined by one space. The blank line that ends the reason is
        // used up as well, so "Top" and "Body again" end up on neighbouring lines.
        QTest::newRow("why line continues until a blank line") << "Top\n**Why This Matters**: It is big\nand close\n\nBody again"
                                                               << "Top\nBody again"
                                                               << "-"
                                                               << "-"
                                                               << "It is big and close";
        // No blank line follows, so "Body" is taken into the reason. The "-" in the content column
        // means that the body is not compared in this row.
        QTest::newRow("context line is a reason too") << "**Context**: Background\nBody"
                                                      << "-"
                                                      << "-"
                                                      << "-"
                                                      << "Background Body";
        // Only the words after the dash become the reason. The score itself is not part of the
        // extracted fields checked here.
        QTest::newRow("relevance reason with a dash") << "Body\n**Relevance**: 8/10 - Local news"
                                                      << "Body"
                                                      << "-"
                                                      << "-"
                                                      << "Local news";
        // The first reason is kept, unlike the source name, where the last one wins. The row also
        // covers spaces around the slash and the long dash, and the relevance line still leaves
        // the body.
        QTest::newRow("relevance with an em dash after a why line adds nothing")
            << "**Why This Matters**: Why\n\n**Relevance**: 8 / 10 \u2014 Other\nBody"
            << "Body"
            << "-"
            << "-"
            << "Why";
        // A score without words after it is removed from the body but gives no reason, not even an
        // empty one.
        QTest::newRow("score only") << "Body\n**Relevance**: 7/10"
                                    << "Body"
                                    << "-"
                                    << "-"
                                    << "-";
        // Without the "n/10" form the line is not recognised as a relevance line, so it is left as
        // ordinary text and nothing is lost.
        QTest::newRow("score not over 10 stays in the body") << "**Relevance**: high"
                                                             << "**Relevance**: high"
                                                             << "-"
                                                             << "-"
                                                             << "-";
        // A line that is nothing but a URL counts as the source URL when it stands at the end, and
        // then it leaves the body.
        QTest::newRow("bare URL on the last line") << "Body\nhttps://a.example/x"
                                                   << "Body"
                                                   << "-"
                                                   << "https://a.example/x"
                                                   << "-";
        // The URL is the first of four lines, outside the last two, so it is neither taken as the
        // source nor removed.
        QTest::newRow("bare URL higher up stays") << "https://a.example/x\nOne\nTwo\nThree"
                                                  << "https://a.example/x\nOne\nTwo\nThree"
                                                  << "-"
                                                  << "-"
                                                  << "-";
        // Both URLs are within the last two lines, so both leave the body, but the first one found
        // is kept as the source URL.
        QTest::newRow("second bare URL among the last two is dropped") << "Body\nhttps://a.example/1\nhttps://a.example/2"
                                                                       << "Body"
                                                                       << "-"
                                                                       << "https://a.example/1"
                                                                       << "-";
        // A reason runs on until a blank line or another labelled line. Here the URL label stops
        // it at "Because", and "Body" stays in the body instead of joining the reason.
        QTest::newRow("a URL line ends a reason and sets the URL")
            << "**Why This Matters**: Because\n**URL**: https://a.example/u\nBody"
            << "Body"
            << "-"
            << "https://a.example/u"
            << "Because";
        // An empty source line names no source (the bare pattern would name it ":").
        QTest::newRow("empty source line") << "**Source**:\nBody"
                                           << "Body"
                                           << "-"
                                           << "-"
                                           << "-";
        // The following line is drawn into the reason, which leaves no body. The expected content
        // is the empty string, which is compared, unlike "-".
        QTest::newRow("empty why line keeps the colon as its reason") << "**Why This Matters**:\nmore"
                                                                      << ""
                                                                      << "-"
                                                                      << "-"
                                                                      << ": more";
        // Lines holding only spaces count as blank at the end of the body. The four leading spaces
        // of the inner line must survive, as they carry meaning in Markdown.
        QTest::newRow("trailing blank body lines go, indentation stays") << "Intro\n    indented\n\n   \n"
                                                                         << "Intro\n    indented"
                                                                         << "-"
                                                                         << "-"
                                                                         << "-";
    }
    void extraction()
    {
        QFETCH(QString, text);
        QFETCH(QString, content);
        QFETCH(QString, sourceName);
        QFETCH(QString, sourceUrl);
        QFETCH(QString, reason);
        const ExtractedContentData d = ContentItem::extractContentFromText(text);
        // The body is a plain string with no absent state, so "-" is free to mean "do not check"
        // here. The three fields below are optional, and for them "-" does demand absence.
        if (content != QLatin1String("-"))
            QCOMPARE(d.content, content);
        QCOMPARE(orDash(d.sourceName), sourceName);
        QCOMPARE(orDash(d.sourceUrl), sourceUrl);
        QCOMPARE(orDash(d.relevanceReason), reason);
    }

    void titles_data()
    {
        // The function column picks which of the two title functions the row runs through, so both
        // share one table.
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The leading blank line is skipped, then the heading marks, the bold marks and the
        // "Article:" label are all stripped from the first line with text. Nothing of the second
        // line is used.
        QTest::newRow("heading, bold and label") << "first"
                                                 << "\n## **Article: Big news**\nmore"
                                                 << "Big news";
        // With no line that holds text the result is absent, not an empty title.
        QTest::newRow("all blank") << "first"
                                   << "\n  \n\t"
                                   << "-";
        // Spaces before and after the colon are tolerated and do not reach the title.
        QTest::newRow("label in any case") << "first"
                                           << "VIDEO :  Launch day"
                                           << "Launch day";
        // What follows the handle on the header line, here "(reply)", is not part of the tweet.
        // The text after it is trimmed at its ends but keeps its inner line break.
        QTest::newRow("tweet with a note") << "tweet"
                                           << "**Tweet from @ana** (reply)\n\nHello\nthere  "
                                           << "Hello\nthere";
        // The text is taken only from the old form that opens with a tweet header, so plain
        // content is not mistaken for a tweet.
        QTest::newRow("no tweet header") << "tweet"
                                         << "Hello there"
                                         << "-";
        // Blanks after the header count as no text, which lets a caller go on to another source
        // for it.
        QTest::newRow("header with nothing after") << "tweet"
                                                   << "**Tweet from @ana**\n\n   "
                                                   << "-";
    }
    void titles()
    {
        QFETCH(QString, function);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Every value other than "first" runs the tweet function, so a misspelt name in a row
        // would quietly test the wrong one.
        const auto got = function == QLatin1String("first") ? ContentItem::firstMeaningfulLine(text)
                                                            : ContentItem::legacyTweetText(text);
        QCOMPARE(orDash(got), expected);
    }

    void scoreChip_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("band");
        // Whole scores are shown without a decimal, others with exactly one. The band goes through
        // int so that the enum needs no registration with Qt's meta-type system.
        QTest::newRow("10") << 10.0 << "10 / 10" << int(ScoreBand::high);
        // The label is rounded to one decimal but keeps the zero: 8.04 gives "8.0", not "8", since
        // the score itself is not whole.
        QTest::newRow("8.04") << 8.04 << "8.0 / 10" << int(ScoreBand::high);
        QTest::newRow("7.26") << 7.26 << "7.3 / 10" << int(ScoreBand::medium);
        QTest::newRow("7.5") << 7.5 << "7.5 / 10" << int(ScoreBand::medium);
        // The lower edge of the medium band is inclusive: 5 is medium, while 4.9 in the next row
        // is low.
        QTest::newRow("5") << 5.0 << "5 / 10" << int(ScoreBand::medium);
        QTest::newRow("4.9") << 4.9 << "4.9 / 10" << int(ScoreBand::low);
    }
    void scoreChip()
    {
        QFETCH(double, score);
        QFETCH(QString, label);
        QFETCH(int, band);
        QCOMPARE(ContentItem::scoreLabel(score), label);
        QCOMPARE(int(ContentItem::scoreBand(score)), band);
    }

    void scoreColours()
    {
        const ScoreColors light = ContentItem::scoreColors(ScoreBand::high, false);
        // The constants are in Qt's order of alpha, red, green, blue, so the leading FF means
        // fully opaque.
        QCOMPARE(light.text.rgba(), 0xFFB91C1Cu);
        QCOMPARE(light.fill.rgba(), 0xFFFEE2E2u);
        // The border is the text colour at 15 percent opacity. rgb() ignores the alpha, so the hue
        // is compared here and the opacity on the next line, rounded because a colour stores its
        // alpha in integer steps.
        QCOMPARE(light.border.rgb(), light.text.rgb());
        QCOMPARE(qRound(light.border.alphaF() * 100), 15);
        QCOMPARE(ContentItem::scoreColors(ScoreBand::low, true).fill.rgba(), 0xFF052E16u);
    }

    // A published time with a zone marker is shown on the reader's clock.
    void publishedTimeIsLocal_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("expected");
        // Kolkata is 5 hours 30 minutes ahead of UTC, so 21:07 becomes 2:37 on the next day. This
        // catches a formatter that shifts the time but not the date.
        QTest::newRow("Z in Kolkata") << "Asia/Kolkata"
                                      << "2025-03-05T21:07:00Z"
                                      << "Mar 6, 2025, 2:37 AM";
        // Fractions of a second are accepted in the input and do not show in the output.
        QTest::newRow("Z in UTC") << "UTC"
                                  << "2025-03-05T21:07:00.000Z"
                                  << "Mar 5, 2025, 9:07 PM";
        // An explicit offset is honoured too: 12:00 at +02:00 is 10:00 in UTC.
        QTest::newRow("offset in UTC") << "UTC"
                                       << "2025-03-05T12:00:00+02:00"
                                       << "Mar 5, 2025, 10:00 AM";
        // Without a marker the time is taken as already local, so nothing is shifted even in
        // Kolkata. Five past midnight also checks that hour 0 is written as 12 AM.
        QTest::newRow("no zone stays as written") << "Asia/Kolkata"
                                                  << "2025-03-05T00:05:00"
                                                  << "Mar 5, 2025, 12:05 AM";
        // Text that does not parse gives an empty string rather than the raw input.
        QTest::newRow("not a date") << "UTC"
                                    << "yesterday"
                                    << "";
    }
    void publishedTimeIsLocal()
    {
        QFETCH(QString, zone);
        QFETCH(QString, iso);
        QFETCH(QString, expected);
        // The zone has to be in force before the formatting call, and the object must live until
        // that call is done. The byte array behind the pointer is a temporary that lasts only to
        // the end of this statement.
        ZoneScope scope(zone.toLatin1().constData());
        QCOMPARE(ContentItem::formatPublished(iso), expected);
    }

    void cardChoice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<bool>("card");
        QTest::newRow("plain answer") << "Hello"
                                      << "{}" << false;
        // A single fact is enough to turn an answer into a card. The rows below check that a blank
        // text or an empty list does not count as one.
        QTest::newRow("score only") << "Hello"
                                    << R"({"relevanceScore": 7.5})" << true;
        QTest::newRow("blank summary") << "Hello"
                                       << R"({"smartBrevitySummary": "  "})" << false;
        QTest::newRow("summary") << "Hello"
                                 << R"({"smartBrevitySummary": "Big"})" << true;
        QTest::newRow("empty mandate list") << "Hello"
                                            << R"({"matchedMandateIds": []})" << false;
        QTest::newRow("mandates") << "Hello"
                                  << R"({"matchedMandateIds": ["m1"]})" << true;
        // The metadata is empty here: the card comes from the source line alone, which extraction
        // finds in the text.
        QTest::newRow("source line in the text") << "Hello\n**Source**: AP"
                                                 << "{}" << true;
        QTest::newRow("empty source line in the text") << "Hello\n**Source**:"
                                                       << "{}" << false;
    }
    void cardChoice()
    {
        QFETCH(QString, text);
        QFETCH(QString, metadata);
        QFETCH(bool, card);
        const auto extracted = ContentItem::extractContentFromText(text);
        // The metadata is merged with the extracted fields first, as the card decision looks at
        // the merged map. Passing the raw map instead would leave the source found in the text out
        // of it.
        QCOMPARE(ContentItem::showsAsCard(extracted, ContentItem::cardMetadata(extracted, mapOf(metadata.toUtf8()))), card);
    }

    void cardMetadataPrefersTheMessage()
    {
        const auto extracted = ContentItem::extractContentFromText(QStringLiteral("Body\n**Source**: Text"));
        const QVariantMap m = ContentItem::cardMetadata(extracted, mapOf(R"({"sourceName": "Meta", "x": 1})"));
        // Both places name a source, and the message's own "Meta" beats "Text" from the body. Keys
        // that extraction knows nothing about, such as x, pass through unchanged.
        QCOMPARE(m.value("sourceName").toString(), QStringLiteral("Meta"));
        QCOMPARE(m.value("x").toInt(), 1);
    }

    void mandateRows_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QStringList>("rows");  // "title|detail"
        // The rows follow the order of the ids. The number 5 and the string "junk" are skipped for
        // having the wrong type. Two conditions name b and the later one wins, giving "Bus
        // routes", while its blank reasoning counts as absent. No condition names c, so the id
        // itself is the title.
        QTest::newRow("three ids, two conditions, one reasoning")
            << R"({"matchedMandateIds": ["a", 5, "b", "c"],
                   "matchedMandateConditions": [{"id": "a", "condition": "Mentions of Ward 4"}, {"id": "b", "condition": "Old"},
                                                {"id": "b", "condition": "Bus routes"}, "junk"],
                   "mandateReasonings": [{"id": "a", "reasoning": "  Names the ward  "}, {"id": "b", "reasoning": "  "}]})"
            << QStringList{"Mentions of Ward 4|Names the ward", "Bus routes|-", "c|-"};
        // An empty description falls back to the id, and the reasoning is trimmed.
        QTest::newRow("single rule with an empty description")
            << R"({"mandateId": "m-9", "mandateDescription": "", "mandateReasoning": " why "})" << QStringList{"m-9|why"};
        QTest::newRow("single rule") << R"({"mandateId": "m-9", "mandateDescription": "Council", "mandateReasoning": "  "})"
                                     << QStringList{"Council|-"};
        // An empty id makes no row at all, rather than a row with an empty title.
        QTest::newRow("none") << R"({"mandateId": ""})" << QStringList{};
    }
    void mandateRows()
    {
        QFETCH(QString, metadata);
        QFETCH(QStringList, rows);
        QStringList got;
        for (const auto& r : ContentItem::mandateRows(mapOf(metadata.toUtf8())))
            got << r.title + QLatin1Char('|') + orDash(r.detail);
        QCOMPARE(got, rows);
    }

    // What the card's header and body show for a metadata map.
    void facts_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("expected");  // key=value;... of the facts checked
        // A score sent as a string is converted. By itself it opens no zone in the card's body.
        QTest::newRow("score as text") << "Body"
                                       << R"({"relevanceScore": "8"})"
                                       << "score=8;zone=none;story=0";
        // A word must give no score. Reading it as 0 would put a low chip on the card.
        QTest::newRow("score not a number") << "Body"
                                            << R"({"relevanceScore": "high"})"
                                            << "score=-";
        // The tweet text alone makes the effective platform "tweet" and so picks the zone, but the
        // platform stays absent and with it the icon. The handle is read from a snake case key
        // here and gains its @.
        QTest::newRow("tweet without platform") << "Body"
                                                << R"({"tweetText": " Hello ", "tweet_author_username": "ana"})"
                                                << "platform=-;icon=;effective=tweet;zone=tweet;tweet=Hello;handle=@ana";
        // The blank text inside the tweet map is passed over for its story. A handle that already
        // starts with @ does not get a second one.
        QTest::newRow("tweet map story and handle with @")
            << "Body"
            << R"({"platform": "tweet", "tweet": {"text": " ", "story": "A story"}, "tweetAuthorHandle": "@bo"})"
            << "icon=assets/icons/x.svg;tweet=A story;handle=@bo";
        // The metadata names the platform but holds no text, so the tweet is read from the old
        // header form in the content.
        QTest::newRow("legacy tweet text") << "**Tweet from @x**\nOld form"
                                           << R"({"platform": "tweet"})"
                                           << "tweet=Old form";
        // "Body" has no tweet header, so no tweet text can be found. The zone then changes to
        // fallback and shows the first meaningful line of the summary without its heading marks.
        QTest::newRow("tweet without text falls back to the summary")
            << "Body"
            << R"({"platform": "tweet", "smartBrevitySummary": "## Quick take\nmore"})"
            << "zone=fallback;fallback=Quick take";
        // Linkedin counts as a story update even when there is nothing to show for it, so the flag
        // and the zone are independent.
        QTest::newRow("linkedin without summary shows nothing") << "Body"
                                                                << R"({"platform": "linkedin"})"
                                                                << "story=1;zone=none;icon=assets/icons/linkedin.svg";
        QTest::newRow("reddit is Markdown") << "Body"
                                            << R"({"platform": "reddit"})"
                                            << "story=0;zone=none;icon=";
        // consolidatedFrom stands in for a missing platform and selects the zone just as platform
        // would.
        QTest::newRow("consolidated platform") << "Body"
                                               << R"({"consolidatedFrom": "news", "articleHeadline": " Budget "})"
                                               << "platform=news;zone=news;headline=Budget";
        // Without articleHeadline the summary supplies the headline, cleaned of its bold marks and
        // its "News:" label.
        QTest::newRow("news headline from the summary") << "Body"
                                                        << R"({"platform": "news", "smartBrevitySummary": "**News: Rates up**"})"
                                                        << "zone=news;headline=Rates up";
        // A thumbnail is enough to make the effective platform youtube. The title then comes from
        // the first line of the content, and the URL is trimmed.
        QTest::newRow("video title from the content")
            << "# Launch video\nmore"
            << R"({"videoThumbnailUrl": " https://i.example/t.jpg "})"
            << "effective=youtube;zone=youtube;video=Launch video;thumb=https://i.example/t.jpg";
        // A synthesis of blanks counts as missing, so the relevance reason takes its place.
        QTest::newRow("synthesis falls back to the reason")
            << "Body"
            << R"({"personalSynthesis": "   ", "relevanceReason": "Matters locally"})"
            << "synthesis=Matters locally";
        // Of the five entries only the first is left: the type matches in any case, a video is not
        // an image, an entry without a URL or with an empty one is dropped, and so is the string
        // "x". The two adjacent raw strings form one JSON text.
        QTest::newRow("media images only")
            << "Body"
            << R"({"platform": "tweet", "tweetText": "t", "mediaItems": [{"type": "image", "url": "https://i.example/1.png"},)"
               R"({"type": "VIDEO", "url": "https://i.example/v.mp4"}, {"type": "IMAGE"}, {"type": "IMAGE", "url": ""}, "x"]})"
            << "images=https://i.example/1.png";
        QTest::newRow("reply context with author") << "Body"
                                                   << R"({"replyContext": {"author": "li", "body": "  Earlier post  "}})"
                                                   << "reply=@li:Earlier post";
        // An author without any text is not worth showing, so the whole reply context is absent.
        QTest::newRow("reply context of blanks") << "Body"
                                                 << R"({"replyContext": {"authorHandle": "@li", "text": "  "}})"
                                                 << "reply=-";
        QTest::newRow("reply author already with @") << "Body"
                                                     << R"({"replyContext": {"author_handle": "@li", "text": "t"}})"
                                                     << "reply=@li:t";
        // A number is not converted to text here, unlike the score above, which accepts a string.
        QTest::newRow("source name of another type is absent") << "Body"
                                                               << R"({"sourceName": 5})"
                                                               << "source=-";
    }
    void facts()
    {
        QFETCH(QString, content);
        QFETCH(QString, metadata);
        QFETCH(QString, expected);
        // The current time only fills the created-at argument. No key in the table below exposes
        // the date line, so the result does not depend on the clock.
        const ContentCardFacts f = ContentItem::facts(content, mapOf(metadata.toUtf8()), AppClock::now());
        // The names are looked up by the enum's numeric value, so their order has to follow the
        // enumerators. A zone added to the enum needs a name here too, or the lookup reads past
        // the array.
        static const char* const zones[] = {"none", "tweet", "news", "youtube", "fallback"};
        const QHash<QString, QString> got = {
            {"score", f.score ? ContentItem::scoreLabel(*f.score).section(' ', 0, 0) : "-"},
            {"zone", zones[int(f.zone)]},
            {"story", f.isStoryUpdate ? "1" : "0"},
            {"platform", orDash(f.platform)},
            {"icon", f.platformIcon},
            {"effective", orDash(f.effectivePlatform)},
            {"tweet", orDash(f.tweetText)},
            {"handle", orDash(f.tweetAuthorHandle)},
            {"fallback", orDash(f.fallbackText)},
            {"headline", orDash(f.articleHeadline)},
            {"video", orDash(f.videoTitle)},
            {"thumb", orDash(f.videoThumbnailUrl)},
            {"synthesis", orDash(f.personalSynthesis)},
            {"images", f.tweetImageUrls.join(',')},
            {"reply", f.replyContext ? f.replyContext->author + ':' + f.replyContext->text : "-"},
            {"source", orDash(f.sourceName)},
        };
        // A row checks only the keys it names, so a new fact can be added to the map without
        // touching the rows. An expected value cannot contain a semicolon.
        for (const QString& pair : expected.split(';')) {
            const QString key = pair.section('=', 0, 0);
            // QHash returns an empty string for an unknown key, so without this check a misspelt
            // key with an empty expected value, as in "icon=", would pass.
            QVERIFY2(got.contains(key), qPrintable(key));
            // Everything after the first equals sign is the value, so a URL with a query string
            // would stay whole.
            QCOMPARE(got.value(key), pair.section('=', 1));
        }
    }

    void dateLineFromCreatedAt()
    {
        ZoneScope scope("UTC");
        const QDateTime created(QDate(2025, 3, 5), QTime(9, 7), Qt::UTC);
        // With no published time in the metadata the line shows the created time.
        QCOMPARE(ContentItem::facts("x", {}, created).dateText, QStringLiteral("Mar 5, 2025, 9:07 AM"));
        // A published time that cannot be read leaves the line empty. It does not fall back to the
        // created time, which would pass off one date as the other.
        QCOMPARE(ContentItem::facts("x", mapOf(R"({"publishedAt": "garbage"})"), created).dateText, QString());
    }

    void entityDisplay_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");  // "title|subtitle" or "-"
        // The year is left out because it equals the 2026 that the test passes in as the current
        // year.
        QTest::newRow("task in progress, due this year")
            << int(LinkKind::task) << R"({"data": {"title": "Call", "status": "in_progress", "dueDate": "2026-03-05"}})"
            << "Call|Working on it - due 5 Mar";
        // The status matches in upper case as well as lower, and the due date may be a full
        // timestamp. The year shows because 2027 is not the current one.
        QTest::newRow("task due another year")
            << int(LinkKind::task) << R"({"data": {"title": "Call", "status": "PENDING", "dueDate": "2027-03-05T10:00:00Z"}})"
            << "Call|Pending - due 5 Mar 2027";
        // A status without wording of its own is shown with only its first letter in upper case.
        // The underscore stays, which tells this path from the known statuses.
        QTest::newRow("unknown task status") << int(LinkKind::task) << R"({"data": {"title": "T", "status": "ON_HOLD"}})"
                                             << "T|On_hold";
        // A reply that reports success but carries no data has no record to describe.
        QTest::newRow("task without data") << int(LinkKind::task) << R"({"status": "success"})"
                                           << "-";
        QTest::newRow("goal by a date") << int(LinkKind::goal)
                                        << R"({"data": {"name": "Grow", "status": "off_pace", "horizonEnd": "2026-06-30"}})"
                                        << "Grow|Off pace - by 30 Jun";
        QTest::newRow("decision triggered once")
            << int(LinkKind::decision)
            << R"({"status": "success", "data": {"description": "D", "status": "ACTIVE", "triggerCount": 1}})"
            << "D|Active - triggered once";
        // The count may arrive as a string and is still read as a number.
        QTest::newRow("decision triggered 3 times")
            << int(LinkKind::decision)
            << R"({"status": "success", "data": {"description": "D", "status": "PAUSED", "triggerCount": "3"}})"
            << "D|Paused - triggered 3 times";
        // With no count the trigger part is left out. The empty title is kept, so the result is
        // "|Active" and not the "-" of a record that cannot be described.
        QTest::newRow("decision never triggered")
            << int(LinkKind::decision) << R"({"status": "success", "data": {"description": "", "status": "ACTIVE"}})"
            << "|Active";
        // A decision needs the success status, whereas the task and goal rows above are described
        // without any status beside their data.
        QTest::newRow("decision without success") << int(LinkKind::decision) << R"({"status": "error", "data": {}})"
                                                  << "-";
        // Inside the raw string \n is two characters, which the JSON parser turns into a line
        // break. The first line is blank and is passed over, and the 100 characters of the second
        // are cut to 80 with three dots added.
        QTest::newRow("note with a long second line")
            << int(LinkKind::note)
            << (R"({"status": "success", "data": {"title": "N", "content": "   \n)" + QString(100, 'x') + R"("}})")
            << "N|" + QString(80, 'x') + "...";
        // With no content the update date fills the subtitle, and it shows its year because 2025
        // is not the current one.
        QTest::newRow("empty note")
            << int(LinkKind::note)
            << R"({"status": "success", "data": {"title": "N", "content": "", "updatedAt": "2025-11-02T10:00:00Z"}})"
            << "N|Updated 2 Nov 2025";
        // A tag starting with "playbook:" marks the note. The word then stands in for the empty
        // title and also leads the subtitle.
        QTest::newRow("playbook note")
            << int(LinkKind::note)
            << R"({"status": "success", "data": {"title": "", "content": "Rule one", "tags": ["x", "playbook:ops"]}})"
            << "Playbook|Playbook · Rule one";
        QTest::newRow("strategy") << int(LinkKind::strategy) << R"({"data": {"name": "Spring push", "status": "ACHIEVED"}})"
                                  << "Spring push|Reached the goal";
        // A report is accepted with its fields at the top level, without the data wrapper. The
        // next row has them inside data, so both shapes must keep working.
        QTest::newRow("weekly report alone") << int(LinkKind::report) << R"({"id": "r1", "title": "W", "period": "weekly"})"
                                             << "W|Weekly";
        // The anchor's name replaces the empty title and also comes before the period in the
        // subtitle.
        QTest::newRow("report with an anchor, in data")
            << int(LinkKind::report)
            << R"({"data": {"id": "r1", "title": "", "anchorSubjectName": "Ward 4", "period": "weekly"}})"
            << "Ward 4|Ward 4 - Weekly";
        // The ready-made label takes the place of the wording for the period.
        QTest::newRow("report with a period label")
            << int(LinkKind::report) << R"({"id": "r1", "title": "W", "period": "weekly", "periodLabel": "Week 49"})"
            << "W|Week 49";
        // An array is valid JSON but not a record, so the answer is nothing rather than a blank
        // entry.
        QTest::newRow("report of another shape") << int(LinkKind::report) << R"([1, 2])"
                                                 << "-";
        QTest::newRow("contact with title and organisation")
            << int(LinkKind::contact) << R"({"data": {"name": "Ana", "title": "Editor", "organization": "Gazette"}})"
            << "Ana|Editor at Gazette";
        QTest::newRow("contact with an e-mail only")
            << int(LinkKind::contact) << R"({"data": {"name": "Ana", "email": "ana@example.org"}})"
            << "Ana|ana@example.org";
        // The subtitle is never left empty for a contact: the plain word is the last resort after
        // the job and the e-mail.
        QTest::newRow("contact with nothing") << int(LinkKind::contact) << R"({"data": {"name": "Ana"}})"
                                              << "Ana|Contact";
        // Without any name the e-mail serves as the title, and without a role it is the subtitle
        // too.
        QTest::newRow("team member with an e-mail only")
            << int(LinkKind::teamMember) << R"({"status": "success", "data": {"email": "li@example.org"}})"
            << "li@example.org|li@example.org";
        QTest::newRow("team member with a role")
            << int(LinkKind::teamMember) << R"({"status": "success", "data": {"firstName": "Li", "role": "Editor"}})"
            << "Li|Editor";
        // A name of blanks counts as none, and with no e-mail to fall back on there is nothing to
        // show.
        QTest::newRow("team member without a name")
            << int(LinkKind::teamMember) << R"({"status": "success", "data": {"name": " "}})"
            << "-";
        // This kind gives nothing even for a body that would do for other kinds.
        QTest::newRow("subject has no fetch") << int(LinkKind::subject) << R"({"data": {"name": "S"}})"
                                              << "-";
    }
    void entityDisplay()
    {
        QFETCH(int, kind);
        QFETCH(QString, body);
        QFETCH(QString, expected);
        // The current year is passed in and fixed, so the rows with and without a year keep their
        // results whatever the real date is.
        const auto got = EntityPreview::describe(LinkKind(kind), Json::parse(body.toUtf8()), 2026);
        QCOMPARE(got ? got->title + QLatin1Char('|') + got->subtitle : QStringLiteral("-"), expected);
    }
};

// The moc include below is needed because a class with Q_OBJECT is defined in a .cpp file. It
// brings in the meta-object code through which Qt Test finds the private slots.
APP_TEST_CLASS(CardTextTest)
#include "test_card_text.moc"
