// An answer's Markdown as it streams in: the text arrives in pieces cut where the first byte says,
// each piece parsed as the document grows, then the whole text parsed at once; with the special
// lines' tests and the URL helpers on every line.
#include "models/markdown/markdown_document.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype step = 1 + data[0] % 64;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    MarkdownDocument streamed;
    for (qsizetype end = 0; end < text.size(); end += step)
        streamed.setText(text.left(end));
    streamed.setText(text);
    (void)MarkdownDocument::parseChunk(text, MarkdownStyle{}, {});
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        (void)MarkdownDocument::isCodeFenceDelimiter(line);
        (void)MarkdownDocument::isRelevanceRating(line);
        (void)MarkdownDocument::isWhyThisMatters(line);
        (void)MarkdownDocument::isStandaloneUrl(line.trimmed());
        (void)MarkdownDocument::formatDisplayUrl(MarkdownDocument::extractUrl(line));
    }
    return 0;
}
