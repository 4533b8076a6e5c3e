#include "models/json_reader.h"

#include "models/json_nesting.h"

namespace Json {

ordered_json parse(std::string_view text, QString* error)
{
    if (!JsonNesting::within(text, kMaxNesting)) {
        if (error)
            *error = QStringLiteral("JSON nested deeper than %1 levels").arg(kMaxNesting);
        return ordered_json(ordered_json::value_t::discarded);
    }
    // The parser takes a NUL byte for the end of the text and would accept what comes before
    // it; JSON holds no raw NUL anywhere, so such a text is refused whole.
    if (text.find('\0') != std::string_view::npos) {
        if (error)
            *error = QStringLiteral("parse error: NUL byte in JSON text");
        return ordered_json(ordered_json::value_t::discarded);
    }
    try {
        return ordered_json::parse(text.begin(), text.end());
    } catch (const ordered_json::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return ordered_json(ordered_json::value_t::discarded);
    }
}

}  // namespace Json
