// Markdown of answers as block models: a table of inputs to blocks, the special lines, link rules,
// the streaming document that parses only its open last chunk, and the code colouring.
#include "models/markdown/code_highlighter.h"
#include "models/markdown/markdown_document.h"
#include "test_main.h"
#include "view_models/chat/answer_images.h"
#include "view_models/chat/chat_view_tools.h"
#include "view_models/chat/markdown_block_model.h"

#include <QRegularExpression>
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {
// A compact description of blocks: "kind[:detail]" joined with " | ".
QString describe(const QList<MarkdownBlock>& blocks)
{
    QStringList out;
    for (const auto& b : blocks) {
        QString d = MarkdownBlock::kindName(b.kind);
        switch (b.kind) {
        case MarkdownBlock::Kind::heading: d += QStringLiteral(":%1:%2").arg(b.level).arg(b.html); break;
        case MarkdownBlock::Kind::code: d += QStringLiteral(":%1:%2").arg(b.language, b.code); break;
        case MarkdownBlock::Kind::list: {
            QStringList items;
            for (const auto& i : b.items)
                items << QStringLiteral("%1%2 %3").arg(QString(i.depth, QLatin1Char('>')), i.marker, i.html);
            d += QLatin1Char(':') + items.join(QLatin1Char(','));
            break;
        }
        case MarkdownBlock::Kind::table: {
            d += QLatin1Char(':') + b.header.join(QLatin1Char('/'));
            for (const auto& r : b.rows)
                d += QLatin1Char(';') + r.join(QLatin1Char('/'));
            break;
        }
        case MarkdownBlock::Kind::rule: break;
        case MarkdownBlock::Kind::image:
        case MarkdownBlock::Kind::urlBox:
        case MarkdownBlock::Kind::linkCard: d += QStringLiteral(":%1:%2").arg(b.url, b.label); break;
        default: d += QLatin1Char(':') + b.html; break;
        }
        out << d;
    }
    return out.join(QStringLiteral(" | "));
}

// The text a rich-text fragment of the highlighter shows: its spans and entities undone.
QString shownText(QString html)
{
    static const QRegularExpression spans(QStringLiteral("<span style=\"[^\"]*\">|</span>"));
    html.remove(spans);
    html.replace(QLatin1String("<br/>"), QLatin1String("\n"));
    html.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    html.replace(QLatin1String("&lt;"), QLatin1String("<"));
    html.replace(QLatin1String("&gt;"), QLatin1String(">"));
    html.replace(QLatin1String("&quot;"), QLatin1String("\""));
    html.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return html;
}
}  // namespace

class ChatMarkdownTest : public QObject {
    Q_OBJECT

private slots:
    void blocks_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("blocks");
        QTest::newRow("blank") << "  \n\t\n"
                               << "";
        QTest::newRow("paragraph with emphasis") << "Hello **bold** and *it* and ~~gone~~"
                                                 << "paragraph:Hello <b>bold</b> and <i>it</i> and <s>gone</s>";
        QTest::newRow("markup is text") << "<img src=x onerror=y> <b>hi</b>"
                                        << "paragraph:&lt;img src=x onerror=y&gt; &lt;b&gt;hi&lt;/b&gt;";
        QTest::newRow("entities") << "Tom &amp; Jerry &#169;"
                                  << "paragraph:Tom &amp; Jerry ©";
        QTest::newRow("headings") << "# One\n### Three"
                                  << "heading:1:One | heading:3:Three";
        QTest::newRow("fenced code") << "```python\nprint('<hi>')\n```"
                                     << "code:python:print('<hi>')";
        QTest::newRow("ordered list from 3") << "3. a\n4. b"
                                             << "list:3. a,4. b";
        QTest::newRow("nested list") << "- a\n  - b\n- c"
                                     << "list:• a,>• b,• c";
        QTest::newRow("task list") << "- [x] done\n- [ ] open"
                                   << "list:☑ done,☐ open";
        QTest::newRow("quote") << "> quoted **text**"
                               << "quote:quoted <b>text</b>";
        QTest::newRow("table with a short row") << "| A | B |\n|---|---|\n| 1 | 2 |\n| 3 |"
                                                << "table:A/B;1/2;3/";
        QTest::newRow("rule") << "a\n\n---\n\nb"
                              << "paragraph:a | rule | paragraph:b";
        QTest::newRow("web link is active")
            << "[site](https://example.com/a?b=1&c=2)"
            << "paragraph:<a href=\"https://example.com/a?b=1&amp;c=2\"><span "
               "style=\"color:#d97548;font-weight:500;text-decoration:underline\">site</span></a>";
        QTest::newRow("script link is text") << "[x](javascript:alert(1))"
                                             << "paragraph:x";
        QTest::newRow("file link is text") << "[x](file:///etc/passwd)"
                                           << "paragraph:x";
        QTest::newRow("in-app link is active")
            << "[task](/tasks/7)"
            << "paragraph:<a href=\"/tasks/7\"><span "
               "style=\"color:#d97548;font-weight:500;text-decoration:underline\">task</span></a>";
        QTest::newRow("web image") << "![chart](https://cdn.example.com/c.png)"
                                   << "image:https://cdn.example.com/c.png:chart";
        QTest::newRow("local image stays text") << "![chart](file:///c.png)"
                                                << "paragraph:chart";
    }
    void blocks()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, blocks);
        QCOMPARE(describe(Markdown::parseBlocks(markdown)), blocks);
    }

    void specialSections_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("blocks");
        QTest::addColumn<QStringList>("artifactUrls");
        QTest::newRow("none: one markdown text, zero-width characters kept")
            << "Plain\u200B text\n\nmore"
            << "paragraph:Plain\u200B text | paragraph:more" << QStringList{};
        QTest::newRow("relevance") << "Intro\n**Relevance**: 8/10"
                                   << "paragraph:Intro | relevance:<b>Relevance</b>: 8/10" << QStringList{};
        QTest::newRow("relevance word without number") << "**Relevance**: high"
                                                       << "paragraph:<b>Relevance</b>: high" << QStringList{};
        QTest::newRow("source line, any case") << "**source**: Reuters"
                                               << "relevance:<b>source</b>: Reuters" << QStringList{};
        QTest::newRow("why this matters takes its paragraph")
            << "**Why This Matters**: a\nb\nc\n\nafter"
            << "whyThisMatters:<b>Why This Matters</b>: a b c | paragraph:after" << QStringList{};
        QTest::newRow("two why lines")
            << "**Why This Matters** one\n**Why This Matters** two"
            << "whyThisMatters:<b>Why This Matters</b> one | whyThisMatters:<b>Why This Matters</b> two" << QStringList{};
        QTest::newRow("special lines inside a fence stay code") << "\u200B```\n**Relevance**: 9\nhttps://x.org\n```"
                                                                << "code::**Relevance**: 9\nhttps://x.org" << QStringList{};
        QTest::newRow("bare url box") << "See:\n\nhttps://example.com/page"
                                      << "paragraph:See: | urlBox:https://example.com/page:https://example.com/page"
                                      << QStringList{};
        QTest::newRow("web link alone is a url box") << "[Example](https://example.com)"
                                                     << "urlBox:https://example.com:https://example.com" << QStringList{};
        QTest::newRow("in-app link alone is a link row") << "Text\n\n[My task](/tasks/42)\n"
                                                         << "paragraph:Text | linkCard:/tasks/42:My task" << QStringList{};
        QTest::newRow("own artifact link stays inline")
            << "[report](https://cdn.x/r.pdf)"
            << "paragraph:<a href=\"https://cdn.x/r.pdf\"><span "
               "style=\"color:#d97548;font-weight:500;text-decoration:underline\">report</span></a>"
            << QStringList{"https://cdn.x/r.pdf"};
    }
    void specialSections()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, blocks);
        QFETCH(QStringList, artifactUrls);
        QCOMPARE(describe(MarkdownDocument::parseChunk(markdown, {}, QSet<QString>(artifactUrls.begin(), artifactUrls.end()))),
                 blocks);
    }

    void displayUrlShortensLongAddresses()
    {
        const QString u51 = QStringLiteral("https://example.com/") + QString(31, QLatin1Char('a'));
        QCOMPARE(u51.size(), 51);
        const QString shown = MarkdownDocument::formatDisplayUrl(u51);
        QCOMPARE(shown.size(), 50);
        QCOMPARE(shown, u51.left(27) + QStringLiteral("...") + u51.right(20));
        QCOMPARE(MarkdownDocument::formatDisplayUrl(u51.left(50)), u51.left(50));
    }

    // Streaming: the document gives the same blocks as a parse of the whole text at every step,
    // and chunks that are followed by another are parsed once.
    void streamingMatchesAWholeParse()
    {
        const QString answer = QStringLiteral(
            "# Plan\n\nFirst paragraph with **bold**.\n\n- one\n- two\n\n- loose three\n\n```js\nconst a = 1;\n\nconst b = "
            "2;\n```\n\n"
            "| A | B |\n|---|---|\n| 1 | 2 |\n\n**Why This Matters**: it does\n\n> quote\n\nLast line");
        MarkdownDocument doc;
        for (int cut = 0; cut <= answer.size(); cut += 3) {
            const QString part = answer.left(cut);
            doc.setText(part);
            QCOMPARE(describe(doc.blocks()), describe(MarkdownDocument::parseChunk(part, {}, {})));
        }
        doc.setText(answer);
        QCOMPARE(describe(doc.blocks()), describe(MarkdownDocument::parseChunk(answer, {}, {})));
        QVERIFY(doc.frozenBlockCount() >= 5);
        // A text that does not extend the last one starts over.
        doc.setText(QStringLiteral("Other"));
        QCOMPARE(describe(doc.blocks()), QStringLiteral("paragraph:Other"));
        QCOMPARE(doc.frozenBlockCount(), 0);
    }

    // Long text is laid out in chunks: no block holds more than a chunk's bound, a cut never
    // falls inside a surrogate pair, a code block cut into chunks stays code in every chunk, and
    // the chunks hold the text as given. Streamed a step at a time, the chunks are the same.
    void longTextInChunks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");      // what every block is
        QTest::addColumn<QString>("expected");  // the blocks' texts joined, line breaks and spaces dropped
        const QString word = QStringLiteral("abcdefghij").repeated(3000);
        QTest::newRow("one long word") << word << "paragraph" << word;
        // An odd start puts every bound between the halves of a pair if the cut does not avoid it.
        const QString emoji = QStringLiteral("a") + QStringLiteral("😀").repeated(15000);
        QTest::newRow("a word of surrogate pairs") << emoji << "paragraph" << emoji;
        QString words;
        for (int i = 0; words.size() < 30000; ++i)
            words += QStringLiteral("word%1 ").arg(i % 97);
        QTest::newRow("one long line of words") << words << "paragraph" << QString(words).remove(QLatin1Char(' '));
        QString paragraphs;
        while (paragraphs.size() < 30000)
            paragraphs += QStringLiteral("A line of a long paragraph that goes on\n");
        QTest::newRow("a paragraph of many lines")
            << paragraphs << "paragraph" << QString(paragraphs).remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
        QString code;
        for (int i = 0; code.size() < 30000; ++i)
            code += QStringLiteral("int v%1 = f(%1);\n").arg(i);
        QTest::newRow("a long code block") << QStringLiteral("```cpp\n") + code + QStringLiteral("```\n") << "code"
                                           << QString(code).remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
        QTest::newRow("a code block of one long line")
            << QStringLiteral("~~~~\n") + word + QStringLiteral("\n~~~~\n") << "code" << word;
        QTest::newRow("an unclosed code block")
            << QStringLiteral("```\n") + code << "code" << QString(code).remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
    }
    void longTextInChunks()
    {
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        MarkdownDocument whole;
        whole.setText(text);
        const QList<MarkdownBlock> blocks = whole.blocks();
        QVERIFY(blocks.size() > 3);
        QString joined;
        for (const auto& b : blocks) {
            QCOMPARE(MarkdownBlock::kindName(b.kind), kind);
            // The text of the block, without the marks that let a long run wrap.
            const QString shown = QString(b.kind == MarkdownBlock::Kind::code ? b.code : b.html).remove(QChar(0x200B));
            QVERIFY2(shown.size() <= MarkdownDocument::maxChunkChars + 1, qPrintable(QString::number(shown.size())));
            QVERIFY(!shown.front().isLowSurrogate());
            QVERIFY(!shown.back().isHighSurrogate());
            joined += shown;
        }
        QCOMPARE(joined.remove(QLatin1Char('\n')).remove(QLatin1Char(' ')), expected);
        // Streamed in steps that end anywhere, the text gives the same blocks.
        MarkdownDocument streamed;
        for (qsizetype at = 0; at < text.size(); at += 1237)
            streamed.setText(text.left(at));
        streamed.setText(text);
        QCOMPARE(describe(streamed.blocks()), describe(blocks));
    }

    // A long run without spaces gets a zero-width break mark every 100 characters so its text
    // item can wrap it cheaply; short runs and spaced text get none, and a mark never falls
    // inside a surrogate pair.
    void longRunsGetBreakMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("marks");
        QTest::newRow("a run of 200 in a short text") << QString(200, QLatin1Char('a')) << 0;
        QTest::newRow("a run of 201") << QString(201, QLatin1Char('a')) << 2;
        QTest::newRow("a run of 1000") << QString(1000, QLatin1Char('a')) << 9;
        QTest::newRow("spaced words") << QStringLiteral("abcdefghij ").repeated(100).trimmed() << 0;
        QTest::newRow("surrogate pairs") << QStringLiteral("b") + QStringLiteral("😀").repeated(300) << 5;
    }
    void longRunsGetBreakMarks()
    {
        QFETCH(QString, text);
        QFETCH(int, marks);
        const QList<MarkdownBlock> blocks = Markdown::parseBlocks(text);
        QCOMPARE(blocks.size(), 1);
        const QString html = blocks.first().html;
        QCOMPARE(int(html.count(QChar(0x200B))), marks);
        QCOMPARE(QString(html).remove(QChar(0x200B)), text);
        for (qsizetype i = html.indexOf(QChar(0x200B)); i >= 0; i = html.indexOf(QChar(0x200B), i + 1))
            QVERIFY(i + 1 >= html.size() || !html.at(i + 1).isLowSurrogate());
    }

    // Only the first `shownChars` characters are shown; the model still holds all of the text
    // and says when it shows less. The cap never splits a surrogate pair.
    void capOnShownText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("truncated");
        QTest::addColumn<qsizetype>("shown");
        const qsizetype cap = MarkdownDocument::shownChars;
        const QString word = QStringLiteral("abcdefghij").repeated(cap / 10);
        QTest::newRow("one under the cap") << word.left(cap - 1) << false << cap - 1;
        QTest::newRow("at the cap") << word << false << cap;
        QTest::newRow("one over the cap") << word + QLatin1Char('k') << true << cap;
        QTest::newRow("a pair across the cap") << word.left(cap - 1) + QStringLiteral("😀") << true << cap - 1;
        QTest::newRow("five times the cap") << word.repeated(5) << true << cap;
    }
    void capOnShownText()
    {
        QFETCH(QString, text);
        QFETCH(bool, truncated);
        QFETCH(qsizetype, shown);
        MarkdownBlockModel model;
        QSignalSpy truncation(&model, &MarkdownBlockModel::truncatedChanged);
        model.setText(text);
        QVERIFY(QTest::qWaitFor([&] { return model.complete(); }, 60000));
        QCOMPARE(model.truncated(), truncated);
        QCOMPARE(truncation.count(), truncated ? 1 : 0);
        QCOMPARE(model.text(), text);  // what a copy of the message takes
        qsizetype total = 0;
        for (const auto& b : model.blocks())
            total += QString(b.html).remove(QChar(0x200B)).size();
        QCOMPARE(total, shown);
        QVERIFY(!model.blocks().last().html.back().isHighSurrogate());
        // A short text after a long one shows in full again.
        model.setText(QStringLiteral("Short"));
        QVERIFY(QTest::qWaitFor([&] { return model.complete(); }, 10000));
        QVERIFY(!model.truncated());
    }

    // A long text reaches the rows over several turns of the event loop, a budget at a time, and
    // ends with the same blocks as a whole parse; a short one still applies at once.
    void modelParsesLongTextInTurns()
    {
        QString text;
        for (int i = 0; text.size() < 20 * MarkdownBlockModel::parseBudgetChars; ++i)
            text += QStringLiteral("Paragraph %1 of a long answer, with **bold** and `code`.\n\n").arg(i);
        MarkdownDocument reference;
        reference.setText(text);
        MarkdownBlockModel model;
        QSignalSpy applied(&model, &MarkdownBlockModel::applied);
        model.setText(text);
        QVERIFY(!model.complete());
        QVERIFY(model.count() > 0);
        QVERIFY(model.count() < reference.blocks().size() / 4);
        QVERIFY(QTest::qWaitFor([&] { return model.complete(); }, 30000));
        QVERIFY(applied.count() >= 10);
        QCOMPARE(describe(model.blocks()), describe(reference.blocks()));
        model.setText(QStringLiteral("Short answer."));
        QVERIFY(model.complete());
        QCOMPARE(model.count(), 1);
    }

    // While streaming, text changes reach the rows once per frame; earlier rows are not touched.
    void modelCoalescesAndTouchesOnlyTheLastRow()
    {
        MarkdownBlockModel model;
        model.setText(QStringLiteral("First.\n\nSecond"));
        QCOMPARE(model.count(), 2);
        model.setStreaming(true);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        const int before = model.applyCount();
        for (const char* more : {" grows", " and", " grows"})
            model.setText(model.text() + QLatin1String(more));
        // The first change after a quiet spell shows at once; the other two wait for the frame's end.
        QCOMPARE(model.applyCount(), before + 1);
        QCOMPARE(model.blocks().last().html, QStringLiteral("Second grows"));
        QVERIFY(QTest::qWaitFor([&] { return model.applyCount() == before + 2; }, 10000));
        QTest::qWait(3 * MarkdownBlockModel::frameMs);  // three frame periods, the model's own clock: a quiet one applies nothing
        QCOMPARE(model.applyCount(), before + 2);       // a quiet frame applies nothing
        QCOMPARE(changed.count(), 2);
        for (const auto& args : changed)
            QCOMPARE(args.at(0).toModelIndex().row(), 1);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(model.blocks().last().html, QStringLiteral("Second grows and grows"));
        model.setText(model.text() + QStringLiteral("\n\nThird"));
        model.setStreaming(false);  // the end of the stream applies at once
        QCOMPARE(model.count(), 3);
    }

    // With a source model the text is its row's content, read on each change of that row; the
    // row is followed when rows come in above it, and `text` is not used meanwhile.
    void modelReadsItsTextFromASourceRow()
    {
        QStandardItemModel source;
        source.setItemRoleNames({{Qt::UserRole + 1, "content"}});
        const auto row = [](const QString& text) {
            auto* item = new QStandardItem;
            item->setData(text, Qt::UserRole + 1);
            return item;
        };
        source.appendRow(row(QStringLiteral("Question")));
        source.appendRow(row(QStringLiteral("First.\n\nSecond")));
        MarkdownBlockModel model;
        model.setText(QStringLiteral("Ignored"));
        model.setSource(&source);
        model.setSourceRow(1);
        QCOMPARE(describe(model.blocks()), QStringLiteral("paragraph:First. | paragraph:Second"));
        model.setText(QStringLiteral("Ignored"));
        QCOMPARE(model.text(), QStringLiteral("First.\n\nSecond"));

        source.item(1)->setData(QStringLiteral("First.\n\nSecond grows"), Qt::UserRole + 1);
        QCOMPARE(model.blocks().last().html, QStringLiteral("Second grows"));
        source.item(0)->setData(QStringLiteral("Other question"), Qt::UserRole + 1);
        QCOMPARE(model.blocks().last().html, QStringLiteral("Second grows"));

        // An older row prepended: still the same answer, before and after the view renumbers.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        source.insertRow(0, row(QStringLiteral("Older")));
        QCOMPARE(model.text(), QStringLiteral("First.\n\nSecond grows"));
        model.setSourceRow(2);
        QCOMPARE(model.text(), QStringLiteral("First.\n\nSecond grows"));
        QCOMPARE(reset.count() + removed.count(), 0);

        // Without a source, `text` holds again.
        model.setSource(nullptr);
        model.setText(QStringLiteral("Plain"));
        QCOMPARE(describe(model.blocks()), QStringLiteral("paragraph:Plain"));
    }

    // The window's rows are exactly the blocks that touch it, in order, whatever moves: the
    // window, a block's shown height, the text growing at its end or shrinking; the space above
    // and below them adds up to the text's height. The model's signals stay consistent throughout.
    void blockWindowHoldsTheBlocksItTouches()
    {
        MarkdownBlockModel blocks;
        MarkdownBlockWindow window;
        QAbstractItemModelTester tester(&window, QAbstractItemModelTester::FailureReportingMode::QtTest);
        window.setSpacing(10);
        window.setWidth(400);
        window.setBlockModel(&blocks);
        const auto paragraphs = [](int from, int n) {
            QString text;
            for (int i = from; i < from + n; ++i)
                text += QStringLiteral("Paragraph %1 %2\n\n").arg(i).arg(QString(i % 7 * 30, QLatin1Char('w')));
            return text;
        };
        const auto check = [&](const char* step) {
            window.update();
            const int n = blocks.count();
            QList<int> expected, rows;
            for (int i = 0; i < n; ++i) {
                const qreal top = window.blockTop(i);
                if (top + window.blockHeight(i) >= window.windowTop() && top <= window.windowBottom())
                    expected << i;
            }
            for (int r = 0; r < window.rowCount(); ++r)
                rows << window.index(r).data(MarkdownBlockWindow::BlockIndexRole).toInt();
            QVERIFY2(rows == expected, step);
            QCOMPARE(window.index(0).data(MarkdownBlockModel::HtmlRole),
                     rows.isEmpty() ? QVariant() : blocks.index(rows.first()).data(MarkdownBlockModel::HtmlRole));
            qreal inside = 0;
            for (int i : rows)
                inside += window.blockHeight(i) + (i == rows.first() ? 0 : 10);
            const qreal total = n > 0 ? window.blockTop(n) - 10 : 0;
            QVERIFY2(qAbs(window.topSpace() + inside + window.bottomSpace() - total) < 0.01, step);
            if (!rows.isEmpty())
                QCOMPARE(window.topSpace(), window.blockTop(rows.first()));
        };

        blocks.setText(paragraphs(0, 200));
        blocks.flush();
        check("everything by default");
        QCOMPARE(window.rowCount(), 200);
        window.setWindowTop(1000);
        window.setWindowBottom(1600);
        check("a window in the middle");
        QVERIFY(window.rowCount() > 0 && window.rowCount() < 40);
        // The blocks in it measured taller than their estimates push the later ones out.
        for (int r = 0; r < window.rowCount(); ++r)
            window.setBlockHeight(window.first() + r, 120);
        check("taller blocks");
        window.setWindowTop(1300);
        window.setWindowBottom(1900);
        check("moved down, overlapping");
        window.setWindowTop(0);
        window.setWindowBottom(300);
        check("moved to the top, apart");
        window.setWindowTop(5000);
        window.setWindowBottom(5000.5);
        check("a window in the gap between blocks or on one");
        window.setWindowTop(1e9);
        window.setWindowBottom(2e9);
        check("below the end");
        QCOMPARE(window.rowCount(), 0);
        window.setWindowTop(qQNaN());
        check("an unknown top is ignored");

        // Streaming at the end: the text grows and shrinks there, the window at the end.
        window.setWindowTop(window.blockTop(blocks.count()) - 600);
        window.setWindowBottom(window.blockTop(blocks.count()) + 400);
        check("at the end");
        blocks.setText(paragraphs(0, 230));
        blocks.flush();
        check("grown at the end");
        blocks.setText(paragraphs(0, 195));
        blocks.flush();
        check("shrunk into the window");
        blocks.setText(paragraphs(0, 20));
        blocks.flush();
        check("shrunk above the window");
        // A block changed out of the window is counted at its estimate again.
        window.setWindowTop(-1e9);
        window.setWindowBottom(-1e8);
        window.setBlockHeight(3, 500);
        check("before the change");
        blocks.setText(paragraphs(0, 3) + QStringLiteral("Changed\n\n") + paragraphs(4, 16));
        blocks.flush();
        check("after the change");
        QVERIFY(window.blockHeight(3) < 500);
        blocks.setText(QString());
        blocks.flush();
        check("no text");
        QCOMPARE(window.topSpace() + window.bottomSpace(), 0);
    }

    // Moving the window or a height reported from an item takes effect in the next turn, once.
    void blockWindowUpdatesInTheNextTurn()
    {
        MarkdownBlockModel blocks;
        MarkdownBlockWindow window;
        window.setBlockModel(&blocks);
        QString text;
        for (int i = 0; i < 100; ++i)
            text += QStringLiteral("Paragraph %1\n\n").arg(i);
        blocks.setText(text);
        blocks.flush();
        QCOMPARE(window.rowCount(), 100);
        const int before = window.updateCount();
        window.setWindowTop(0);
        window.setWindowBottom(200);
        window.setBlockHeight(0, 150);
        QCOMPARE(window.rowCount(), 100);
        QVERIFY(QTest::qWaitFor([&] { return window.rowCount() < 100; }, 10000));
        QCOMPARE(window.updateCount(), before + 1);
    }

    // A window over a few huge blocks (a long word cut into runs) makes their items a part at a
    // time: the first turn makes the block at the window's middle and its neighbours up to about
    // 12,000 characters, the rest come in the frames that follow, until the window holds every
    // block it touches. Asked for at once, the window is whole at once.
    void blockWindowMakesHugeBlocksAPartATurn()
    {
        MarkdownBlockModel blocks;
        MarkdownBlockWindow window;
        window.setWidth(600);
        window.setBlockModel(&blocks);
        blocks.setText(QString(200'000, QLatin1Char('x')));
        blocks.flush();
        const int count = blocks.count();
        QVERIFY2(count >= 25, qPrintable(QString::number(count)));
        for (int i = 0; i < count; ++i)
            window.setBlockHeight(i, 100);
        window.setWindowTop(0);
        window.setWindowBottom(700);
        window.update();
        const auto wanted = [&](qreal top, qreal bottom) {
            int first = -1, last = -1;
            for (int i = 0; i < count; ++i)
                if (window.blockTop(i) + window.blockHeight(i) >= top && window.blockTop(i) <= bottom) {
                    first = first < 0 ? i : first;
                    last = i + 1;
                }
            return qMakePair(first, last);
        };
        const auto rows = [&] { return qMakePair(window.first(), window.first() + window.count()); };
        QCOMPARE(rows(), wanted(0, 700));
        // Moved further down: nothing of the old window stays.
        window.setWindowTop(1000);
        window.setWindowBottom(1700);
        const auto target = wanted(1000, 1700);
        QVERIFY(target.second - target.first > 3);
        QCoreApplication::processEvents();
        QVERIFY2(window.count() > 0 && window.count() < target.second - target.first,
                 qPrintable(QStringLiteral("%1 rows of %2").arg(window.count()).arg(target.second - target.first)));
        QVERIFY(window.first() <= 13 && window.first() + window.count() > 13);  // the middle block first
        QTRY_COMPARE(rows(), target);
        // Far away and asked for at once: whole at once.
        window.setWindowTop(2000);
        window.setWindowBottom(2400);
        window.update();
        QCOMPARE(rows(), wanted(2000, 2400));
    }

    // A text first parsed at no width (an item before its parent gave it one) estimates every
    // block a character wide. The space around the window follows the real width at once: a list
    // reads its row's height before the next turn and would place the row at the estimate of no
    // width, pages tall. Its rows still change in the next turn only.
    void blockWindowSpacesFollowTheWidthAtOnce()
    {
        MarkdownBlockModel blocks;
        MarkdownBlockWindow window;
        window.setSpacing(10);
        window.setWidth(0);
        window.setBlockModel(&blocks);
        // Below the text however it is measured: every block is space.
        window.setWindowTop(1e9);
        window.setWindowBottom(1e9 + 1000);
        QString text;
        for (int i = 0; i < 20; ++i)
            text += QStringLiteral("Paragraph %1 of a text that fills about half a line\n\n").arg(i);
        blocks.setText(text);
        blocks.flush();
        window.update();
        const qreal narrow = window.topSpace() + window.bottomSpace();
        const int updates = window.updateCount();
        window.setWidth(600);
        const qreal total = window.blockTop(blocks.count()) - 10;
        QVERIFY2(total < narrow / 10, qPrintable(QStringLiteral("%1 against %2").arg(total).arg(narrow)));
        QCOMPARE(window.topSpace() + window.bottomSpace(), total);
        QCOMPARE(window.updateCount(), updates);
        window.setSpacing(20);
        QCOMPARE(window.topSpace() + window.bottomSpace(), window.blockTop(blocks.count()) - 20);
    }

    void codeColouring()
    {
        const QString html = CodeHighlighter::toHtml(QStringLiteral("def run(x):  # go\n    return \"<a>\" + 42"),
                                                     QStringLiteral("python"));
        QVERIFY(html.contains(QStringLiteral("<span style=\"color:#7C3AED\">def</span>")));
        QVERIFY(html.contains(QStringLiteral("<span style=\"color:#2563EB\">run</span>")));
        QVERIFY(html.contains(QStringLiteral("<span style=\"color:#8A8F98;font-style:italic\"># go</span>")));
        QVERIFY(html.contains(QStringLiteral("<span style=\"color:#2E7D32\">&quot;&lt;a&gt;&quot;</span>")));
        QVERIFY(html.contains(QStringLiteral("<span style=\"color:#B7791F\">42</span>")));
        QVERIFY(!html.contains(QStringLiteral("<a>")));  // code never becomes markup
    }

    // Shown as rich text, coloured code keeps its lines, blank lines and indentation in every
    // language family, including breaks inside a comment or string span.
    void codeKeepsItsLayout_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("code");
        QTest::newRow("python") << "python"
                                << "def send(newsletter):\n    # one pass\n\n    return newsletter.deliver(\"all\", retries=3)";
        QTest::newRow("c-like block comment") << "cpp"
                                              << "/* two\n   lines */\nint main() {\n  return 0;\n}";
        QTest::newRow("template string") << "js"
                                         << "const a = `one\n  two`;\nlet b  =  2;";
        QTest::newRow("markup") << "html"
                                << "<ul>\n  <li class=\"x\">One</li>\n</ul>";
        QTest::newRow("no language") << ""
                                     << "a  b\n\n\n   c";
        QTest::newRow("windows breaks") << "sh"
                                        << "echo one\r\necho two";
    }
    void codeKeepsItsLayout()
    {
        QFETCH(QString, language);
        QFETCH(QString, code);
        QTextDocument doc;
        doc.setHtml(CodeHighlighter::toHtml(code, language));
        QString expected = code;
        expected.remove(QLatin1Char('\r'));
        QCOMPARE(doc.toPlainText(), expected);
    }

    // A code line wider than its block wraps between words, laid out as the block lays it out,
    // never inside a word that fits on a line of its own; indentation keeps its width.
    void codeWrapsBetweenWords_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("code");
        QTest::newRow("python") << "python"
                                << "    return len([t for t in tasks if not t.done]) + count_open(items, done=False)  # left";
        QTest::newRow("markup") << "html"
                                << "<a class=\"button primary\" href=\"/launch\">Read the launch notes</a>";
    }
    void codeWrapsBetweenWords()
    {
        QFETCH(QString, language);
        QFETCH(QString, code);
        const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        QTextDocument doc;
        doc.setDefaultFont(font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        doc.setDefaultTextOption(option);
        doc.setHtml(CodeHighlighter::toHtml(code, language));
        doc.setTextWidth(QFontMetricsF(font).horizontalAdvance(QLatin1Char('x')) * 24);
        QVERIFY(doc.size().height() > 0);  // laid out
        const QTextBlock block = doc.firstBlock();
        const QString text = block.text();
        QCOMPARE(QString(text).replace(QChar(QChar::Nbsp), QLatin1Char(' ')), code);
        const QTextLayout* layout = block.layout();
        QVERIFY2(layout->lineCount() > 2, qPrintable(QString::number(layout->lineCount())));
        const auto inWord = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
        for (int i = 1; i < layout->lineCount(); ++i) {
            const int start = layout->lineAt(i).textStart();
            QVERIFY2(!(inWord(text.at(start - 1)) && inWord(text.at(start))),
                     qPrintable(QStringLiteral("line %1 starts inside a word: \"%2|%3\"")
                                    .arg(i)
                                    .arg(text.mid(0, start).right(12), text.mid(start, 12))));
        }
    }

    // A hostile block finishes in every language the highlighter knows and shows exactly its
    // code. An "@" inside a tag once stopped the markup scan where it stood, for ever; at 200 KB
    // any scan that goes back over the text would not finish either.
    void hostileCodeFinishesInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QStringList names = CodeHighlighter::languages();
        names << QStringLiteral("cpp") << QString();
        for (const QString& name : names)
            QTest::newRow(name.isEmpty() ? "none" : qPrintable(name)) << name;
    }
    void hostileCodeFinishesInEveryLanguage()
    {
        QFETCH(QString, language);
        // Openings every scanner treats specially, most of them never closed.
        const QString fragment = QStringLiteral("<a @b <ana@example.org> @ <button @click=\"save\"> <!- -- # // /* \\ "
                                                "' ` 1.2e3x <x:y a-b=c $v @@ #include\n");
        QString code;
        while (code.size() < 200 * 1024)
            code += fragment;
        const QString html = CodeHighlighter::toHtml(code, language);
        QCOMPARE(shownText(html), code);
        if (QStringList{QStringLiteral("html"), QStringLiteral("xml"), QStringLiteral("svg"), QStringLiteral("vue")}.contains(
                language))
            QVERIFY(html.contains(QStringLiteral("<span style=\"color:#B7791F\">@click</span>")));
    }

    void linkRules_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("action");
        QTest::newRow("https") << "https://example.com"
                               << "external";
        QTest::newRow("http") << "http://example.com/x"
                              << "external";
        QTest::newRow("mailto") << "mailto:a@b.org"
                                << "external";
        QTest::newRow("in-app") << "/goals/3"
                                << "route";
        QTest::newRow("protocol-relative") << "//evil.org/x"
                                           << "none";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "none";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "none";
        QTest::newRow("custom scheme") << "slack://open"
                                       << "none";
    }
    void linkRules()
    {
        QFETCH(QString, url);
        QFETCH(QString, action);
        QCOMPARE(ChatViewTools::linkAction(url), action);
    }

    // The bearer token goes only to the API's own origin; a picture elsewhere is fetched plainly.
    void imageBearerRule_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("bearer");
        QTest::newRow("same origin") << "https://api.example.com/files/a.png" << true;
        QTest::newRow("default port spelled") << "https://api.example.com:443/a.png" << true;
        QTest::newRow("host case") << "https://API.example.com/a.png" << true;
        QTest::newRow("other host") << "https://cdn.example.com/a.png" << false;
        QTest::newRow("sub-domain of it") << "https://api.example.com.evil.org/a.png" << false;
        QTest::newRow("other port") << "https://api.example.com:8443/a.png" << false;
        QTest::newRow("plain http") << "http://api.example.com/a.png" << false;
        QTest::newRow("user info trick") << "https://api.example.com@evil.org/a.png" << false;
        QTest::newRow("no host") << "/files/a.png" << false;
    }
    void imageBearerRule()
    {
        QFETCH(QString, url);
        QFETCH(bool, bearer);
        QCOMPARE(AnswerImages::sendsBearer(QUrl(url), QUrl(QStringLiteral("https://api.example.com"))), bearer);
    }

    void imageSources()
    {
        const QString source = AnswerImages::imageSource(QStringLiteral("https://cdn.example.com/a b.png?x=1&y=2"));
        QVERIFY(source.startsWith(QStringLiteral("image://answer/")));
        // The whole URL is one path segment of the provider's id, so it comes back unchanged.
        const QString id = source.mid(QStringLiteral("image://answer/").size());
        QVERIFY(!id.contains(QLatin1Char('/')));
        QCOMPARE(QUrl::fromEncoded(QUrl::fromPercentEncoding(id.toLatin1()).toUtf8()).toString(),
                 QStringLiteral("https://cdn.example.com/a b.png?x=1&y=2"));
        for (const char* url : {"file:///etc/passwd", "data:image/png;base64,AAAA", "javascript:alert(1)", "/local.png", ""})
            QCOMPARE(AnswerImages::imageSource(QString::fromLatin1(url)), QString());
    }
};

APP_TEST_CLASS(ChatMarkdownTest)
#include "test_chat_markdown.moc"
