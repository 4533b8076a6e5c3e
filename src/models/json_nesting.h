#pragma once
// How deep a JSON text nests, found in one pass over its bytes without building anything.
//
// nlohmann's parser builds values without recursion, but copying, comparing, dumping or walking a
// parsed value recurses once per level: a body nested a few thousand levels deep overflows the
// machine stack wherever such a value is touched. Every parse of outside JSON checks the depth
// with this scan first. Plain C++ with no Qt, so the local service uses the same scan.
#include <cstddef>
#include <string_view>

namespace JsonNesting {

// True when no array or object in `text` nests deeper than `limit` levels ("[]" is one level).
// Brackets inside strings do not count. Text that is not JSON passes or fails arbitrarily; the
// parser that runs after this scan rejects it either way.
inline bool within(std::string_view text, int limit)
{
    int depth = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < n && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;  // the escaped character, whatever it is
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace JsonNesting
